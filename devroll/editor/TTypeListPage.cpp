/*
 * Lists the names of a record's bit or word types and uses signals to ask for a name to be added
 * or a row removed. The editor carries out the change and then calls Append or RemoveRow, so the
 * list follows the record. Store writes nothing because the list only mirrors the record.
 */
#include "TTypeListPage.h"

#include "EditorWidgets.h"
#include "GbkCodec.h"
#include "TZd740drive.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TTypeListPage::TTypeListPage(QWidget* parent)
    : TEditorPage(QStringLiteral("GroupBoxpty4_0"), QStringLiteral("变显名列表"), parent)
{
    auto* row = new QHBoxLayout(this);
    names_ = new QListWidget(this);
    names_->setObjectName(QStringLiteral("ListBoxTypeNames"));
    names_->setMinimumSize(220, 260);
    names_->setMaximumWidth(300);
    row->addWidget(names_);
    auto* side = new QVBoxLayout;
    row->addLayout(side);
    name_ = EditorWidgets::Line(this, QStringLiteral("EditTypeName"), 200);
    side->addWidget(name_);
    auto* add = new QPushButton(QStringLiteral("新增"), this);
    add->setObjectName(QStringLiteral("ButtonTypeAdd"));
    auto* remove = new QPushButton(QStringLiteral("删除"), this);
    remove->setObjectName(QStringLiteral("ButtonTypeDel"));
    side->addWidget(add);
    side->addWidget(remove);
    side->addStretch();
    row->addStretch();
    // The name is sent trimmed but otherwise unchecked; the receiver can test for a duplicate
    // through Lists.
    connect(add, &QPushButton::clicked, this, [this] { emit addRequested(TypedName()); });
    connect(remove, &QPushButton::clicked, this, [this] {
        // When no row is current, currentRow gives -1 and no removal is requested.
        if (SelectedRow() >= 0)
            emit removeRequested(SelectedRow());
    });
}

void TTypeListPage::Load(const TZd740drive& record, int item)
{
    names_->clear();
    name_->clear();
    // Any item other than 5 shows the word types.
    if (item == 5)
        for (const TdrivevalueL& type : record.BitTypes)
            names_->addItem(GbkCodec::toUnicode(type.Name));
    else
        for (const TdrivevalueD& type : record.WordTypes)
            names_->addItem(GbkCodec::toUnicode(type.Name));
    // Selects the last name; on an empty list this is row -1, which means no selection.
    names_->setCurrentRow(names_->count() - 1);
}

QString TTypeListPage::Store(TZd740drive& /*record*/, int /*item*/)
{
    return {};
}

QString TTypeListPage::TypedName() const
{
    return name_->text().trimmed();
}

void TTypeListPage::FocusName()
{
    name_->setFocus();
}

int TTypeListPage::SelectedRow() const
{
    return names_->currentRow();
}

bool TTypeListPage::Lists(const QString& name) const
{
    // The match is exact and case-sensitive against the displayed text.
    return !names_->findItems(name, Qt::MatchExactly).isEmpty();
}

void TTypeListPage::Append(const QString& name)
{
    names_->addItem(name);
    names_->setCurrentRow(names_->count() - 1);
}

void TTypeListPage::RemoveRow(int row)
{
    // takeItem returns null for a row out of range, and deleting null does nothing.
    delete names_->takeItem(row);
}
