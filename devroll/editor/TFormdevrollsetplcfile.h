#pragma once

#include "EditorPrompts.h"

#include <QDialog>
#include <QImage>
#include <QList>

class Catalogue;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidgetItem;
class TCtrlTree;
class TEditorPage;
class TIdPage;
class TTypeListPage;
class TZd740drive;

// "ZD740驱动工具": the catalogue editor. Models are added, deleted and edited
// page by page in the catalogue list itself; "保存" (and closing the window)
// checks the list and writes every changed model to the catalogue folder.
//
// The tree holds one root node per record, in list order, with six nodes
// under it: ID, driver file, communication, station, bit types (one child per
// type) and word types. The selected node's path picks the record and page.
class TFormdevrollsetplcfile : public QDialog
{
    Q_OBJECT

public:
    TFormdevrollsetplcfile(Catalogue& catalogue, const QString& folder, QWidget* parent = nullptr);

    void SetPrompts(EditorPrompts prompts) { prompts_ = std::move(prompts); }
    // Designer's language number; kept for the window's texts, which are Chinese.
    void SetLang(int lang) { lang_ = lang; }
    int Lang() const { return lang_; }

    TCtrlTree* Tree() const { return tree_; }
    // Selects the node of path as a click would; false when there is none.
    bool SelectPath(const QString& path);
    QString SelectedPath() const { return path_; }
    TEditorPage* CurrentPage() const;
    QPlainTextEdit* Output() const { return output_; }

    // "增加": asks with TFormplcadd, then adds the model.
    void AddModel();
    void AddModel(int id, const QString& name, const QString& driveFile);
    // "删除" of the selected root node.
    void DeleteModel();
    // "保存".
    void SaveChanged();
    // "打印": the report of the selected record (null image when none).
    QImage Report() const;
    void PrintReport();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildBar();
    QWidget* BuildPages();
    void Fill();
    void AddNodes(const TZd740drive& record);
    void RefreshCaptions(int r);
    void RefreshUsedIds();
    void NodeSelected();
    void ShowPage(TEditorPage* page, int item);
    void ApplyPage(TEditorPage* page);
    void AddType(const QString& name);
    void RemoveType(int row);
    void Tell(const QString& text) const;
    void Print(const QStringList& lines);
    // The record of root position r (1-based), null when none.
    TZd740drive* Record(int r) const;
    QList<int> Numbers() const;

    Catalogue& catalogue_;
    QString folder_;
    EditorPrompts prompts_;
    int lang_ = 1;
    bool filled_ = false;
    QString path_;
    TCtrlTree* tree_ = nullptr;
    QPushButton* delete_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QList<TEditorPage*> pages_; // device, ID, file, comm, station, type list, bit, word
    TIdPage* idPage_ = nullptr;
    TTypeListPage* listPage_ = nullptr;
};
