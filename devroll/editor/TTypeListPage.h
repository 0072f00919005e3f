#pragma once

#include "TEditorPage.h"

class QLineEdit;
class QListWidget;

// "变显名列表": the names of the record's bit types (group 5) or word types
// (group 6), with "新增" and "删除". The editor does the adding and
// removing, so the tree, the list and the record change together.
class TTypeListPage : public TEditorPage
{
    Q_OBJECT

public:
    explicit TTypeListPage(QWidget* parent);
    // item: 5 shows the bit types, 6 the word types.
    void Load(const TZd740drive& record, int item) override;
    QString Store(TZd740drive& record, int item) override;

    QString TypedName() const;
    void FocusName();
    int SelectedRow() const;
    bool Lists(const QString& name) const;
    void Append(const QString& name);
    void RemoveRow(int row);

signals:
    void addRequested(const QString& name);
    void removeRequested(int row);

private:
    QListWidget* names_ = nullptr;
    QLineEdit* name_ = nullptr;
};
