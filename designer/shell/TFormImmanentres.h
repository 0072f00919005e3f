#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>

class IShellDialogs;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TFormptyimmtext;
class TProgramObj;

// The built-in menu dialog: the screens of the user's own text set as the
// panel draws them, the texts edited one by one (TFormptyimmtext), the
// language's set restored with "default", the set saved, and the "use user
// menu" box that decides whether downloads send the user's set.
class TFormImmanentres : public QDialog
{
    Q_OBJECT

public:
    // Runs the text dialog modally and answers its result (tests replace it).
    using TextDialogRunner = std::function<int(TFormptyimmtext&)>;

    TFormImmanentres(IShellDialogs& dialogs, QWidget* parent = nullptr);
    ~TFormImmanentres() override;

    // Before the dialog is shown.
    void setLanguage(int language) { language_ = language; }
    void setLibFolder(const QString& folder) { libFolder_ = folder; }
    void setUserMenu(bool ticked);
    void setTextDialogRunner(TextDialogRunner runner) { runner_ = std::move(runner); }

    // Loads the user's set (true) or the language's (false) into the tree;
    // a missing file keeps what the dialog holds, a damaged one leaves it
    // holding nothing (an empty tree, Save disabled).
    void loadSet(bool fromUserSet);
    // Writes the user's set (atomically), then the "use user menu" option.
    // False when nothing was written.
    bool save();
    // Shows screen screenNo (0: the root node).
    void selectScreen(int screenNo);
    // A press on the picture at pixel (any button) selects the text under it.
    void pressAt(const QPoint& pixel);
    // Opens the text dialog for the selected text at the last press.
    void editText();

    TProgramObj* project() const { return project_.get(); }
    int shownScreen() const { return shownScreen_; }
    QTreeWidget* tree() const { return tree_; }
    QLabel* picture() const { return picture_; }
    QPushButton* saveButton() const { return save_; }
    QCheckBox* userMenuBox() const { return user_; }
    QPlainTextEdit* hint() const { return hint_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readTexts();
    void rebuildTree();
    void nodeSelected();
    void redraw();
    void popup(const QPoint& globalPos);
    bool pressHitSelected() const;

    IShellDialogs& dialogs_;
    int language_ = 1;
    QString libFolder_;
    std::unique_ptr<TProgramObj> project_;
    int shownScreen_ = -1;
    QPoint pressDot_;
    QPoint foundDot_{-1, -1};
    bool loadedOnce_ = false;
    TextDialogRunner runner_;

    QTreeWidget* tree_ = nullptr;
    QLabel* picture_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* property_ = nullptr;
    QGroupBox* hintBox_ = nullptr;
    QPlainTextEdit* hint_ = nullptr;
    QCheckBox* user_ = nullptr;
    QPushButton* default_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
};
