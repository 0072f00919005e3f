#pragma once

#include <QList>
#include <QString>
#include <QTreeWidget>

// The catalogue editor's tree. Every node is addressed by its path: the
// 1-based positions of the node and its ancestors joined by ".", root first
// ("2.5.3" is the third child of the fifth child of the second root node).
class TCtrlTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TCtrlTree(QWidget* parent = nullptr);

    // The path of node; empty for null.
    QString PathOf(const QTreeWidgetItem* node) const;
    // The node a path names, null when the path is malformed or names no node.
    QTreeWidgetItem* NodeAt(const QString& path) const;
    // The node a path names; positions beyond the existing nodes are filled
    // with new nodes captioned "Temp". Null only for a malformed path.
    QTreeWidgetItem* LocatOrGenerateNode(const QString& path);
    // A new node with caption as the last child of parent (a root node when
    // parent is null), or just before node.
    QTreeWidgetItem* InsertAsFinalChild(QTreeWidgetItem* parent, const QString& caption);
    QTreeWidgetItem* InsertAsPreviousSibling(QTreeWidgetItem* node, const QString& caption);

    // The numbers of a path, empty when it is not a list of positive numbers.
    static QList<int> Numbers(const QString& path);

private:
    int ChildCount(const QTreeWidgetItem* parent) const;
    QTreeWidgetItem* Child(QTreeWidgetItem* parent, int position) const; // 1-based
};
