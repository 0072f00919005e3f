/*
 * Maps between tree nodes and their dotted paths of 1-based positions, and builds nodes at a path.
 * ChildCount and Child treat a null parent as the tree's top level. The lookups walk down one
 * number at a time.
 */
#include "TCtrlTree.h"

#include <QHeaderView>

TCtrlTree::TCtrlTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // captions follow the records only
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QString TCtrlTree::PathOf(const QTreeWidgetItem* node) const
{
    QStringList parts;
    // Walks up from node, prepending each 1-based position, so a null node gives an empty list and
    // an empty path.
    for (const QTreeWidgetItem* n = node; n; n = n->parent()) {
        const int position = n->parent() ? n->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(n))
                                         : indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(n));
        parts.prepend(QString::number(position + 1));
    }
    return parts.join(u'.');
}

QList<int> TCtrlTree::Numbers(const QString& path)
{
    QList<int> numbers;
    for (const QString& part : path.split(u'.')) {
        bool ok = false;
        const int n = part.toInt(&ok);
        // An empty part fails toInt and 0 or a negative fails the check, so "", "2..3" and "2.0"
        // all give an empty list.
        if (!ok || n < 1)
            return {};
        numbers << n;
    }
    return numbers;
}

QTreeWidgetItem* TCtrlTree::NodeAt(const QString& path) const
{
    QTreeWidgetItem* node = nullptr;
    for (const int n : Numbers(path)) {
        // A position past the last child ends the search, and an empty or malformed path names no
        // node.
        if (n > ChildCount(node))
            return nullptr;
        node = Child(node, n);
    }
    return node;
}

QTreeWidgetItem* TCtrlTree::LocatOrGenerateNode(const QString& path)
{
    QTreeWidgetItem* node = nullptr;
    for (const int n : Numbers(path)) {
        // Example: "2.3" on an empty tree adds two roots, then three children under the second
        // root, and answers the third.
        while (ChildCount(node) < n)
            InsertAsFinalChild(node, QStringLiteral("Temp"));
        node = Child(node, n);
    }
    return node;
}

QTreeWidgetItem* TCtrlTree::InsertAsFinalChild(QTreeWidgetItem* parent, const QString& caption)
{
    auto* item = new QTreeWidgetItem({caption});
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* TCtrlTree::InsertAsPreviousSibling(QTreeWidgetItem* node, const QString& caption)
{
    if (!node)
        return nullptr;
    auto* item = new QTreeWidgetItem({caption});
    if (QTreeWidgetItem* parent = node->parent())
        parent->insertChild(parent->indexOfChild(node), item);
    else
        insertTopLevelItem(indexOfTopLevelItem(node), item);
    return item;
}

int TCtrlTree::ChildCount(const QTreeWidgetItem* parent) const
{
    return parent ? parent->childCount() : topLevelItemCount();
}

QTreeWidgetItem* TCtrlTree::Child(QTreeWidgetItem* parent, int position) const
{
    return parent ? parent->child(position - 1) : topLevelItem(position - 1);
}
