/*
 * Edits the user's built-in menu text set. The dialog loads a project file of screens and lists
 * them under an Info root in a tree. It paints the chosen screen into a fixed-size picture and
 * lets the user select and re-edit static texts by clicking that picture. Tree selection sets
 * shownScreen_, which redraw, pressAt and editText all read; pressAt records the dot that editText
 * and the context menu use later. Save writes the set with a language and version prefix, then
 * stores the user-menu option.
 */
#include "TFormImmanentres.h"

#include "ConfigFile.h"
#include "GbkCodec.h"
#include "IShellDialogs.h"
#include "PictureLibraryFile.h"
#include "ProjectFile.h"
#include "ScaleDialog.h"
#include "SystemProgram.h"
#include "TFormptyimmtext.h"
#include "TLCDBlockObj.h"
#include "TLanguage.h"
#include "TLcdText.h"
#include "TMenuTextRules.h"
#include "TProgramObj.h"
#include "TextSetFiles.h"
#include "Tpageobj.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Title = QStringLiteral("ZD740");
// Tree item role holding the screen number; the root holds 0, which the painting path never
// accepts.
constexpr int ScreenRole = Qt::UserRole + 1;

int versionByte(std::optional<int> version)
{
    // A missing version becomes 0, and any value is clamped to 0..255; for example, 300 gives 255.
    return std::clamp(version.value_or(0), 0, 255);
}

} // namespace

TFormImmanentres::TFormImmanentres(IShellDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), project_(std::make_unique<TProgramObj>())
{
    setObjectName(QStringLiteral("FormImmanentres"));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setMinimumWidth(160);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(TMenuTextRules::PictureWidth, TMenuTextRules::PictureHeight);
    // Mouse and context-menu events on the picture go through eventFilter.
    picture_->installEventFilter(this);
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    property_ = popup_->addAction(QString());
    property_->setObjectName(QStringLiteral("PopupMenuPTY"));
    hintBox_ = new QGroupBox(this);
    hintBox_->setObjectName(QStringLiteral("GroupBoxHint"));
    hint_ = new QPlainTextEdit(hintBox_);
    hint_->setObjectName(QStringLiteral("Memohint"));
    hint_->setReadOnly(true);
    hint_->setMaximumHeight(60);
    user_ = new QCheckBox(this);
    user_->setObjectName(QStringLiteral("CheckBoxuser"));
    default_ = new QPushButton(this);
    default_->setObjectName(QStringLiteral("Buttdefault"));
    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("ButtSave"));
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("BitBtnCANCEL"));

    (new QVBoxLayout(hintBox_))->addWidget(hint_);
    auto* right = new QVBoxLayout;
    right->addWidget(picture_);
    right->addWidget(hintBox_);
    auto* top = new QHBoxLayout;
    top->addWidget(tree_, 1);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(user_);
    buttons->addStretch(1);
    buttons->addWidget(default_);
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(tree_, &QTreeWidget::currentItemChanged, this, &TFormImmanentres::nodeSelected);
    // Both signals are wired so that clicking the item that is already current still refreshes the
    // picture and hint.
    connect(tree_, &QTreeWidget::itemClicked, this, &TFormImmanentres::nodeSelected);
    connect(property_, &QAction::triggered, this, &TFormImmanentres::editText);
    // The box is the download's option: it counts at once, without Save.
    connect(user_, &QCheckBox::clicked, this, [](bool ticked) {
        WriteConfigInt(QStringLiteral("USERMENU"), QStringLiteral("USER"), ticked ? 1 : 0);
    });
    // Default loads the language's set, which replaces unsaved edits when the file opens; nothing
    // is written until Save.
    connect(default_, &QPushButton::clicked, this, [this] { loadSet(false); });
    connect(save_, &QPushButton::clicked, this, &TFormImmanentres::save);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The first redraw paints only black, because the tree is still empty.
    readTexts();
    redraw();
}

TFormImmanentres::~TFormImmanentres() = default;

void TFormImmanentres::readTexts()
{
    setWindowTitle(TLanguage::caption(349, QStringLiteral("User menu")));
    property_->setText(TLanguage::caption(849, QStringLiteral("Property")));
    hintBox_->setTitle(QStringLiteral("Hint"));
    user_->setText(TLanguage::caption(345, QStringLiteral("User Menu")));
    default_->setText(TLanguage::caption(350, QStringLiteral("default")));
    save_->setText(TLanguage::caption(351, QStringLiteral("Save")));
    close_->setText(TLanguage::caption(167, QStringLiteral("Close")));
}

void TFormImmanentres::setUserMenu(bool ticked)
{
    user_->setChecked(ticked);
}

void TFormImmanentres::showEvent(QShowEvent* event)
{
    // The set loads on the first show only, so a language_ set after construction applies, and
    // later re-shows keep the edits.
    if (!loadedOnce_) {
        loadedOnce_ = true;
        loadSet(true);
        ScaleDialog(this);
    }
    QDialog::showEvent(event);
}

void TFormImmanentres::loadSet(bool fromUserSet)
{
    const QString path =
        fromUserSet ? TextSetFiles::UserSetPath() : TextSetFiles::Path(libFolder_, language_);
    // A missing file only warns; project_ keeps its previous content, though the tree is still
    // rebuilt.
    if (!QFileInfo(path).isFile()) {
        dialogs_.message(this, IShellDialogs::Icon::Warning, Title,
                         QStringLiteral("not found the file :") + path);
    } else {
        // The file is read with the dialog's language rather than the context's own.
        TObjectContext context = TLanguage::objectContext(0);
        context.language = language_;
        ProjectFile::Result opened = ProjectFile::open(path, context);
        if (opened.ok()) {
            project_ = std::move(opened.project);
        } else {
            // Half a set is no set: the dialog holds none and cannot save one.
            project_.reset();
            dialogs_.message(this, IShellDialogs::Icon::Error, Title, opened.message());
        }
    }
    rebuildTree();
}

void TFormImmanentres::rebuildTree()
{
    // Signals are blocked while the tree is cleared and refilled, so nodeSelected does not run on
    // half-built items; it is called once at the end.
    const QSignalBlocker blocker(tree_);
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, {TLanguage::caption(353, QStringLiteral("Info"))});
    root->setData(0, ScreenRole, 0);
    if (project_) {
        for (const auto& screen : project_->Screens) {
            auto* node = new QTreeWidgetItem(root, {GbkCodec::toUnicode(screen->Description)});
            node->setData(0, ScreenRole, screen->ScreenNo);
        }
    }
    root->setExpanded(true);
    save_->setEnabled(project_ != nullptr);
    shownScreen_ = -1;
    tree_->setCurrentItem(root);
    nodeSelected();
    tree_->setFocus();
}

void TFormImmanentres::selectScreen(int screenNo)
{
    // An unknown screen number leaves the root chosen; if several children share the number, the
    // last one wins.
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    QTreeWidgetItem* chosen = root;
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->data(0, ScreenRole).toInt() == screenNo)
            chosen = root->child(i);
    tree_->setCurrentItem(chosen);
    nodeSelected();
}

void TFormImmanentres::nodeSelected()
{
    hint_->clear();
    const QTreeWidgetItem* item = tree_->currentItem();
    // Only a child node, with a set loaded, shows a screen; the root, or no set, shows the item's
    // caption instead.
    if (item && item->parent() && project_) {
        shownScreen_ = item->data(0, ScreenRole).toInt();
        // For example, screen 5 gives the hint " [0][5]".
        hint_->appendPlainText(QStringLiteral(" [%1][%2]").arg(0).arg(shownScreen_));
    } else {
        shownScreen_ = -1;
    }
    redraw();
}

void TFormImmanentres::redraw()
{
    QImage image(TMenuTextRules::PictureWidth, TMenuTextRules::PictureHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Screen numbers above 0 are painted by the project; otherwise the current item's text is
    // drawn centred in red, such as the Info caption for the root.
    if (shownScreen_ > 0 && project_) {
        project_->Paint(shownScreen_, painter);
    } else if (const QTreeWidgetItem* item = tree_->currentItem()) {
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(image.rect(), Qt::AlignCenter, item->text(0));
    }
    painter.end();
    picture_->setPixmap(QPixmap::fromImage(image));
}

void TFormImmanentres::pressAt(const QPoint& pixel)
{
    // The press becomes a panel dot; each press clears the selection on the shown screen, then
    // selects at most the one object under that dot.
    pressDot_ = TMenuTextRules::DotAt(pixel);
    foundDot_ = {-1, -1};
    if (project_ && shownScreen_ > 0) {
        project_->SelectAll(shownScreen_, false);
        if (TLCDBlockObj* object = project_->ObjectAt(shownScreen_, {pressDot_.x(), pressDot_.y()})) {
            object->Selected = true;
            // foundDot_ stays at (-1,-1) when nothing was hit, which pressHitSelected reads as no
            // hit.
            foundDot_ = pressDot_;
        }
    }
    redraw();
}

bool TFormImmanentres::pressHitSelected() const
{
    // Decides whether Property is enabled: the object at the last hit dot must still be selected.
    if (!project_ || shownScreen_ <= 0 || foundDot_.x() < 0)
        return false;
    const TLCDBlockObj* object = project_->ObjectAt(shownScreen_, {foundDot_.x(), foundDot_.y()});
    return object && object->Selected;
}

void TFormImmanentres::editText()
{
    if (!project_ || shownScreen_ <= 0)
        return;
    TLCDBlockObj* object = project_->ObjectAt(shownScreen_, {pressDot_.x(), pressDot_.y()});
    auto* text = dynamic_cast<TLcdText*>(object);
    // Anything other than a selected static text returns at once and leaves the selection as it
    // is.
    if (!text || object->TypeCode != TObjectKind::StaticText || !object->Selected)
        return;
    TFormptyimmtext dialog(this);
    dialog.setLanguage(language_);
    dialog.setTextNo(text->SpareInt);
    dialog.setValues(text->X, text->Y, text->DoubleSize, text->Reverse, GbkCodec::toUnicode(text->Text));
    const int result = runner_ ? runner_(dialog) : dialogs_.execDialog(dialog);
    if (result == QDialog::Accepted) {
        // A blank text is refused with a warning, and the object keeps its old values.
        if (dialog.text().trimmed().isEmpty()) {
            dialogs_.message(this, IShellDialogs::Icon::Warning, Title, QStringLiteral("不能为空"));
        } else {
            text->X = dialog.x();
            text->Y = dialog.y();
            text->DoubleSize = dialog.doubleSize();
            text->Reverse = dialog.reverse();
            // The text goes back GBK-encoded; UpdateStaticSize then runs with the new text and the
            // double-size flag already in place.
            text->SetText(GbkCodec::fromUnicode(dialog.text()));
            text->UpdateStaticSize();
            text->SpareInt = dialog.textNo();
            project_->Modified = true;
        }
    }
    // Accepted or not, the text is deselected, so Property stays disabled until a new press hits
    // something.
    object->Selected = false;
    redraw();
}

bool TFormImmanentres::save()
{
    if (!project_)
        return false;
    const QString path = TextSetFiles::UserSetPath();
    // The folder is created first, so saving works when it does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const TLinkResult<int> system = SystemProgramVersion();
    // The prefix records language_, the system program version and the library version, each as a
    // byte; a failed system version query writes 0.
    const QByteArray prefix = ProjectFile::makePrefix(
        language_, system.ok() ? versionByte(system.value()) : 0, versionByte(ReadLibraryVersion()));
    const ProjectFile::Result saved = ProjectFile::save(*project_, path, prefix);
    if (!saved.ok()) {
        dialogs_.message(this, IShellDialogs::Icon::Error, Title, saved.message());
        return false;
    }
    // Only a set that was written may be chosen for the downloads.
    WriteConfigInt(QStringLiteral("USERMENU"), QStringLiteral("USER"), user_->isChecked() ? 1 : 0);
    return true;
}

void TFormImmanentres::popup(const QPoint& globalPos)
{
    property_->setEnabled(pressHitSelected());
    popup_->popup(globalPos);
}

bool TFormImmanentres::eventFilter(QObject* watched, QEvent* event)
{
    // Only the picture's events are taken over; all other events go to QDialog.
    if (watched != picture_)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    // A double-click arrives after the press of its first click; it selects again and opens the
    // text dialog at once.
    case QEvent::MouseButtonDblClick:
        pressAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        editText();
        return true;
    case QEvent::ContextMenu:
        // Returning true keeps these events from reaching the label itself.
        popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}
