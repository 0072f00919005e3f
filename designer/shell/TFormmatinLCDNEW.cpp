/*
 * Builds the designer's main window from the command table, then keeps the open project, the undo
 * stack and the state of every command in step. Each command spec becomes a QAction held by name
 * in actions_ and mapped back to its spec in specs_, and each menu is held by name in menus_. The
 * tool bars, popups and enable pass all look entries up by those names, so buildCommands must run
 * before buildToolBars and buildCentre. Opening, creating and closing a project go through
 * adoptProject or closeProject, which reset the undo stack, the screen number and the property
 * panel. Enable, check and hint state is recomputed in updateNow from a TWindowState snapshot,
 * either at once or through a zero-interval timer that merges a burst of requests into one pass.
 */
#include "TFormmatinLCDNEW.h"

#include "AppPaths.h"
#include "CanvasPicture.h"
#include "ConfigFile.h"
#include "GbkCodec.h"
#include "LanguageKeys.h"
#include "LogWriters.h"
#include "MainCommands.h"
#include "MarkerFiles.h"
#include "PictureLibraryFile.h"
#include "PlcStatusText.h"
#include "ProjectCommands.h"
#include "ProjectFile.h"
#include "ScaleDialog.h"
#include "ScreenCommands.h"
#include "ScreenPicture.h"
#include "SystemProgram.h"
#include "TAlarmCommands.h"
#include "TCanvasEditorBridge.h"
#include "TCanvasView.h"
#include "TCatalogueEditorCommand.h"
#include "TDownloadCommands.h"
#include "TFilePasswordCommands.h"
#include "TFormPanelSettings.h"
#include "TFormabout.h"
#include "THelpCommands.h"
#include "TLCDBlockObj.h"
#include "TLanguage.h"
#include "TMainStatusBar.h"
#include "TMenuTextCommands.h"
#include "TObjectPanel.h"
#include "TProgramObj.h"
#include "TPropertyPanels.h"
#include "TRecentFiles.h"
#include "TRunCommands.h"
#include "TWidgetDialogs.h"
#include "ToolIcons.h"
#include "Tpageobj.h"
#include "UndoCommandText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using namespace CommandFlag;

// The Edit entries whose shortcuts come and go with the canvas focus.
constexpr const char* EditShortcutCommands[] = {"MU_Cut", "MU_COPY", "MU_PASTE", "MU_DLEBLOCK"};

// Action properties: the hints of the language and the reason key shown with them.
constexpr const char* PlainToolTip = "zdPlainToolTip";
// The plain hints are stored on each action so applyReason can rebuild the tip from them whenever
// the reason for being greyed changes.
constexpr const char* PlainStatusTip = "zdPlainStatusTip";
// Caches the reason key last applied to an action, so applyReason rewrites the hints only when
// that key changes; 0 means no reason is shown.
constexpr const char* ReasonShown = "zdReasonShown";

// A caption as plain words: without its mnemonic ("(&F)" or "&") and
// without trailing dots, for hints and the property area.
QString plainCaption(QString text)
{
    // Removes a bracketed mnemonic in one piece, then any inline '&'. Example: "Save &As..."
    // becomes "Save As...", and the loop below trims it to "Save As".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    text.remove(mnemonic);
    text.remove(u'&');
    // Trailing dots and spaces both go, so "Open ..." ends as "Open".
    while (text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    return text.trimmed();
}

// A hint "short|long": the short part is the tool tip, the long one goes to
// status panel 0; a hint without "|" serves as both.
std::pair<QString, QString> splitHint(const QString& hint)
{
    // Splits at the first bar only; later bars stay in the long part. "Open|Open a project file"
    // gives {"Open", "Open a project file"}, and an empty hint gives two empty strings.
    const int bar = hint.indexOf(u'|');
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

int systemProgramVersion()
{
    const auto version = SystemProgramVersion();
    // A failed read gives 0; a read value is clamped to 0..255, so 300 becomes 255 and -1 becomes
    // 0, before writeProject puts it into the file prefix.
    return version.ok() ? std::clamp(version.value(), 0, 255) : 0;
}

} // namespace

TFormmatinLCDNEW::TFormmatinLCDNEW(QWidget* parent)
    : QMainWindow(parent), dialogs_(std::make_unique<TWidgetDialogs>())
{
    setObjectName(QStringLiteral("FormmatinLCDNEW"));
    setWindowTitle(Caption);
    // The stack is a child of the window and must exist before connectCommands, which connects its
    // signals and the undo and redo commands.
    undoStack_ = new QUndoStack(this);
    // Each step keeps only the records it changed; the limit still keeps a
    // long session from holding every state it ever had.
    undoStack_->setUndoLimit(UndoLimit);
    // Screen commands keep a reference to this window and are wired later, in connectCommands.
    screenCommands_ = std::make_unique<ScreenCommands>(*this);
    // The language is loaded before any text is applied; the system's default language ID is then
    // written under "Option" in the config.
    TLanguage::Load();
    WriteConfigInt(QStringLiteral("Option"), QStringLiteral("SystemDefaultLangID"),
                   TLanguage::SystemDefaultLangID());

    // Commands first: the tool bars, popups and later installers all look their actions up by name
    // in actions_.
    buildCommands();
    buildToolBars();
    // The centre places coolBar_, so it must come after buildToolBars.
    buildCentre();
    // The status bar must exist before applyLanguage, which writes the language name and the PLC
    // text into it.
    status_ = new TMainStatusBar(this);
    setStatusBar(status_);
    connectCommands();
    // Made before TRunCommands, which takes a reference to it.
    downloadCommands_ = new TDownloadCommands(*this);
    applyLanguage();
    // After the language: the Run command sets its own caption over the table's.
    new TRunCommands(*this, *downloadCommands_);
    // Help > Contents (F1) and F1 in every panel and dialog; after the language for its caption too.
    THelpCommands* help = THelpCommands::Install(*this, *action(QStringLiteral("HELP1")));
    connect(this, &TFormmatinLCDNEW::languageChanged, help, &THelpCommands::ApplyTexts);
    // The align bar starts hidden; MU_ASSIGNBAR shows it.
    alignBar_->hide();

    // A single-shot zero-interval timer: scheduleIdleUpdate starts it only when it is not already
    // running, so many requests in one event pass lead to one updateNow once the loop is idle.
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(0);
    connect(&idleTimer_, &QTimer::timeout, this, &TFormmatinLCDNEW::updateNow);
    // The key-state panel has no event of its own to follow.
    pollTimer_.setInterval(250);
    connect(&pollTimer_, &QTimer::timeout, this, &TFormmatinLCDNEW::updateNow);
    pollTimer_.start();
    // The application-wide filter sees key events for every widget, which tracks Delete and Caps
    // Lock for the key-state panel.
    qApp->installEventFilter(this);
    // The canvas focus decides whether the edit shortcuts are live, so each focus change triggers
    // a state pass.
    connect(qApp, &QApplication::focusChanged, this, &TFormmatinLCDNEW::scheduleIdleUpdate);

    // 550 pixels for the client area plus the menu bar's own height.
    resize(718, 550 + menuBar()->sizeHint().height());
    // First paint and state pass with no project open.
    redraw();
    updateNow();
}

TFormmatinLCDNEW::~TFormmatinLCDNEW()
{
    // The window base hides the window after this destructor has run, which
    // changes the focus: nothing may reach the members that are gone by then.
    qApp->removeEventFilter(this);
    // Drops every connection from the application to this window, including focusChanged, which
    // would otherwise fire while the window is hidden.
    disconnect(qApp, nullptr, this, nullptr);
    // A menu closing during teardown would emit aboutToHide and restart the idle timer.
    for (QMenu* m : std::as_const(menus_))
        m->disconnect(this);
    // The undo stack is a child: the window base deletes it, and its steps
    // with it, after the timers it would restart are gone.
    undoStack_->disconnect(this);
    // Hiding the canvas on the way out would reach the editor.
    canvas_->disconnect(canvasEditing_);
    // Both timers are stopped so no update runs against the members being destroyed.
    idleTimer_.stop();
    pollTimer_.stop();
}

// ---------------------------------------------------------------- building

void TFormmatinLCDNEW::buildCommands()
{
    // ExclusiveOptional: at most one tool is checked, but all may be unchecked.
    toolGroup_ = new QActionGroup(this);
    toolGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Table order matters: a parent menu must appear before its entries, since the parent is found
    // by name in menus_. When the parent is not found, a command goes onto the window itself, so
    // its shortcut still works, and a separator is dropped.
    for (const TCommandSpec& spec : MainCommands::all()) {
        QMenu* parentMenu = spec.parent ? menus_.value(QString::fromLatin1(spec.parent)) : nullptr;
        switch (spec.kind) {
        case TCommandKind::Menu: {
            // Titles start empty; applyCommandTexts fills them in the current language.
            QMenu* m = parentMenu ? parentMenu->addMenu(QString()) : menuBar()->addMenu(QString());
            m->setObjectName(QString::fromLatin1(spec.name));
            // menusOpen_ counts the menus open at once, nested ones included; the state pass runs
            // at once so entries are right before the menu appears.
            connect(m, &QMenu::aboutToShow, this, [this] {
                ++menusOpen_;
                updateNow();
            });
            connect(m, &QMenu::aboutToHide, this, [this] {
                // Clamped at zero so an unmatched hide cannot drive the count negative.
                menusOpen_ = std::max(0, menusOpen_ - 1);
                scheduleIdleUpdate();
            });
            menus_.insert(m->objectName(), m);
            break;
        }
        case TCommandKind::Command: {
            QAction* a = makeAction(spec);
            if (parentMenu)
                parentMenu->addAction(a);
            else
                addAction(a);
            break;
        }
        case TCommandKind::Separator:
            if (parentMenu)
                parentMenu->addSeparator();
            break;
        }
    }
    // These fill menus that the loop created, so they must come after it.
    buildLanguageMenu();
    buildRecentMenu();
}

QAction* TFormmatinLCDNEW::makeAction(const TCommandSpec& spec)
{
    // Owned by the window; the action's object name is the key used everywhere else.
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(spec.name));
    if (spec.shortcut)
        a->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
    a->setCheckable(spec.has(Checkable));
    a->setIcon(ToolIcon(a->objectName()));
    a->setIconVisibleInMenu(false);
    // A positive tool code puts the action into the exclusive tool group used by setCurrentTool.
    if (spec.toolCode > 0)
        toolGroup_->addAction(a);
    actions_.insert(a->objectName(), a);
    // specs_ keeps a pointer into the command table, so the table must outlive the window.
    specs_.insert(a, &spec);
    return a;
}

void TFormmatinLCDNEW::buildLanguageMenu()
{
    // The entries go into the MU_Language menu that buildCommands created from the table.
    QMenu* m = menus_.value(QStringLiteral("MU_Language"));
    languageGroup_ = new QActionGroup(this);
    languageGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const TLanguageEntry& entry : MainCommands::languages()) {
        auto* a = m->addAction(QString::fromLatin1(entry.builtIn));
        a->setObjectName(QString::fromLatin1(entry.name));
        a->setCheckable(true);
        languageGroup_->addAction(a);
        // languageNumbers_ lets applyLanguageMenu find each action's language number when it
        // redoes texts and ticks.
        languageNumbers_.insert(a, entry.number);
        actions_.insert(a->objectName(), a);
        // The number is copied into the lambda, so each entry switches to its own language.
        const int number = entry.number;
        connect(a, &QAction::triggered, this, [this, number] { switchLanguage(number); });
    }
}

void TFormmatinLCDNEW::buildRecentMenu()
{
    QMenu* m = menus_.value(QStringLiteral("menu_reopenfile"));
    // The first call creates a fixed set of slots; later calls, after each open or save and on the
    // first show, only rewrite them.
    if (!recentActions_[0]) {
        for (int i = 0; i < int(recentActions_.size()); ++i) {
            auto* a = m->addAction(QString());
            a->setObjectName(QStringLiteral("menu_reopen_sub%1").arg(i + 1));
            connect(a, &QAction::triggered, this, [this, i] { openRecent(i); });
            recentActions_[i] = a;
            actions_.insert(a->objectName(), a);
        }
    }
    // Asks for at most as many paths as there are slots.
    const QStringList paths = TRecentFiles::Paths(int(recentActions_.size()));
    for (int i = 0; i < int(recentActions_.size()); ++i) {
        QAction* a = recentActions_[i];
        const QString path = i < paths.size() ? paths[i] : QString();
        QString shown = path;
        // Ampersands in the path are doubled so they show as written, and the slot number becomes
        // the mnemonic: "a&b.lzd" in the first slot reads "&1 a&&b.lzd".
        a->setText(path.isEmpty() ? QString()
                                  : QStringLiteral("&%1 %2").arg(i + 1).arg(shown.replace(u'&', "&&")));
        // The raw path goes into the data, where openRecent reads it; slots without a path are
        // hidden.
        a->setData(path);
        a->setVisible(!path.isEmpty());
    }
}

void TFormmatinLCDNEW::buildToolBars()
{
    toolBar1_ = makeToolBar(QStringLiteral("ToolBar1"), MainCommands::toolBar1());
    toolBar2_ = makeToolBar(QStringLiteral("ToolBar2"), MainCommands::toolBar2());
    alignBar_ = makeToolBar(QStringLiteral("ToolBar_align"), MainCommands::toolBarAlign());

    // coolBar_ holds both tool rows, so toggleCoolBar hides or shows them together, the align bar
    // included.
    coolBar_ = new QWidget(this);
    coolBar_->setObjectName(QStringLiteral("CoolBar1"));
    auto* rows = new QVBoxLayout(coolBar_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* first = new QHBoxLayout;
    first->addWidget(toolBar1_);
    first->addWidget(toolBar2_);
    first->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(alignBar_);
    second->addStretch();
    rows->addLayout(first);
    rows->addLayout(second);
}

QToolBar* TFormmatinLCDNEW::makeToolBar(const QString& name, std::span<const char* const> commands)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A null entry in the list marks a separator.
    for (const char* command : commands) {
        if (!command) {
            bar->addSeparator();
            continue;
        }
        // Every name in the list must already be in actions_, which buildCommands filled.
        QAction* a = actions_.value(QString::fromLatin1(command));
        bar->addAction(a);
        const TCommandSpec* spec = specs_.value(a);
        // When the spec names a button, the tool button made for the action takes that object
        // name.
        if (QWidget* button = bar->widgetForAction(a); button && spec && spec->button)
            button->setObjectName(QString::fromLatin1(spec->button));
    }
    return bar;
}

void TFormmatinLCDNEW::buildCentre()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(coolBar_);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter1"));

    // Two columns, screen number and description, with one row per screen.
    pageList_ = new QTableWidget(0, 2, splitter);
    pageList_->setObjectName(QStringLiteral("pty_pageListView0"));
    pageList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pageList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    pageList_->setSelectionMode(QAbstractItemView::SingleSelection);
    pageList_->setShowGrid(true);
    pageList_->verticalHeader()->hide();
    pageList_->horizontalHeader()->setStretchLastSection(true);
    pageList_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pageList_->setColumnWidth(0, 60);
    pageList_->setColumnWidth(1, 200);
    pageList_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A new selection in the list makes that screen the current one, unless the list is being
    // refilled.
    connect(pageList_, &QTableWidget::itemSelectionChanged, this,
            &TFormmatinLCDNEW::screenListSelectionChanged);
    auto* listPopup = new QMenu(this);
    listPopup->setObjectName(QStringLiteral("PopupMenu_page"));
    listPopup->addAction(actions_.value(QStringLiteral("MU_CHANGEPAGENO")));
    // The point is mapped from the viewport to the screen so the popup opens at the cursor.
    connect(pageList_, &QWidget::customContextMenuRequested, this, [this, listPopup](const QPoint& at) {
        listPopup->popup(pageList_->viewport()->mapToGlobal(at));
    });

    auto* right = new QWidget(splitter);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    canvasBox_ = new QGroupBox(right);
    canvasBox_->setObjectName(QStringLiteral("GroupBox1"));
    auto* boxLayout = new QVBoxLayout(canvasBox_);
    // The canvas grows with the zoom and scrolls when it is larger than the box.
    auto* panel = new QScrollArea(canvasBox_);
    panel->setObjectName(QStringLiteral("Panel_lcd"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setBackgroundRole(QPalette::Dark);
    // The canvas sits in a scroll area, so a zoomed canvas larger than the box scrolls.
    canvas_ = new TCanvasView(panel);
    panel->setWidget(canvas_);
    // The minimum height fits the canvas's height at this point plus the frame on both sides.
    panel->setMinimumHeight(canvas_->height() + 2 * panel->frameWidth());
    boxLayout->addWidget(panel, 1);
    // Panel 2 shows the dot under the mouse, for example "[12,7]".
    connect(canvas_, &TCanvasView::mouseDot, this, [this](QPoint dot) {
        status_->setPanelText(2, QStringLiteral("[%1,%2]").arg(dot.x()).arg(dot.y()));
    });
    auto* canvasPopup = new QMenu(this);
    canvasPopup->setObjectName(QStringLiteral("PopupMenu_edit"));
    for (const char* command : MainCommands::canvasPopup()) {
        if (command)
            canvasPopup->addAction(actions_.value(QString::fromLatin1(command)));
        else
            canvasPopup->addSeparator();
    }
    // The popups count as open menus too, so the state pass treats them like the menu bar's menus.
    for (QMenu* popup : {listPopup, canvasPopup}) {
        connect(popup, &QMenu::aboutToShow, this, [this] {
            ++menusOpen_;
            updateNow();
        });
        connect(popup, &QMenu::aboutToHide, this, [this] {
            menusOpen_ = std::max(0, menusOpen_ - 1);
            scheduleIdleUpdate();
        });
    }
    canvas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas_, &QWidget::customContextMenuRequested, this, [this, canvasPopup](const QPoint& at) {
        // Without a project the canvas popup is not shown.
        if (project_)
            canvasPopup->popup(canvas_->mapToGlobal(at));
    });

    propertyArea_ = new QScrollArea(right);
    propertyArea_->setObjectName(QStringLiteral("Panelparent"));
    propertyArea_->setWidgetResizable(true);
    // A placeholder label; the property panels receive the area and this label and show their own
    // contents in it.
    propertyLabel_ = new QLabel(propertyArea_);
    propertyLabel_->setObjectName(QStringLiteral("PropertyPlaceholder"));
    propertyLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    propertyLabel_->setMargin(6);
    propertyLabel_->setTextFormat(Qt::PlainText);
    propertyArea_->setWidget(propertyLabel_);

    // The canvas and the property area share the height; both grow with the window.
    auto* canvasSplitter = new QSplitter(Qt::Vertical, right);
    canvasSplitter->setObjectName(QStringLiteral("Splitter_canvas"));
    canvasSplitter->setChildrenCollapsible(false);
    canvasSplitter->addWidget(canvasBox_);
    canvasSplitter->addWidget(propertyArea_);
    // The box and the property area share the extra height in a 2:3 ratio.
    canvasSplitter->setStretchFactor(0, 2);
    canvasSplitter->setStretchFactor(1, 3);
    rightColumn->addWidget(canvasSplitter, 1);
    splitter->addWidget(pageList_);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // Initial widths for the list and the right-hand side.
    splitter->setSizes({270, 460});
    column->addWidget(splitter, 1);
    setCentralWidget(central);
}

void TFormmatinLCDNEW::connectCommand(const char* name, void (TFormmatinLCDNEW::*handler)())
{
    // A name that is not in actions_ connects nothing and reports nothing.
    if (QAction* a = actions_.value(QString::fromLatin1(name)))
        connect(a, &QAction::triggered, this, handler);
}

void TFormmatinLCDNEW::connectCommands()
{
    connectCommand("MU_OPEN", &TFormmatinLCDNEW::openCommand);
    ProjectCommands::install(*this); // MU_NEW, MU_DEVROLL
    // After undo and redo the canvas has the keyboard: Del and the clipboard
    // keys act on the selection the step put back.
    connect(action(QStringLiteral("MU_UNDO")), &QAction::triggered, this, [this] {
        // The step is undone first, then the canvas takes the keyboard.
        undoStack_->undo();
        canvas_->setFocus(Qt::OtherFocusReason);
    });
    connect(action(QStringLiteral("MU_REDO")), &QAction::triggered, this, [this] {
        undoStack_->redo();
        canvas_->setFocus(Qt::OtherFocusReason);
    });
    // Qt calls these three slots in the order they are connected: the state pass is scheduled, the
    // captions are renamed, then the modified mark is set.
    connect(undoStack_, &QUndoStack::indexChanged, this, &TFormmatinLCDNEW::scheduleIdleUpdate);
    connect(undoStack_, &QUndoStack::indexChanged, this, &TFormmatinLCDNEW::applyUndoTexts);
    // Every step, undo and redo moves the stack towards or away from the
    // saved state; the mark follows at once, not at the next idle update.
    connect(undoStack_, &QUndoStack::indexChanged, this, &TFormmatinLCDNEW::followModified);
    connectCommand("MU_SAVE", &TFormmatinLCDNEW::saveCommand);
    connectCommand("MU_SAVEAS", &TFormmatinLCDNEW::saveAsCommand);
    connectCommand("MU_CLOSEPRO", &TFormmatinLCDNEW::closeCommand);
    connectCommand("MU_Exit", &TFormmatinLCDNEW::exitCommand);
    connectCommand("SavetoClipboad1", &TFormmatinLCDNEW::screenToClipboard);
    connectCommand("Savetofile1", &TFormmatinLCDNEW::screenToFile);
    connectCommand("MU_Showbackdian", &TFormmatinLCDNEW::toggleGrid);
    connectCommand("MU_TOOLBAR", &TFormmatinLCDNEW::toggleCoolBar);
    connectCommand("MU_ASSIGNBAR", &TFormmatinLCDNEW::toggleAlignBar);
    connectCommand("MU_STATEBAR", &TFormmatinLCDNEW::toggleStatusBar);
    connectCommand("MU_HELP_ABOUT", &TFormmatinLCDNEW::aboutCommand);
    connect(action(QStringLiteral("MenuSysPlcfile")), &QAction::triggered, this,
            [this] { TCatalogueEditorCommand::Run(*this); });
    TFilePasswordCommands::install(*this); // Menu_Protectfile and the password question of every open
    TMenuTextCommands::install(*this);     // MENU_Immanentresource
    screenCommands_->connectCommands();
    // The bridge takes the window, and the destructor disconnects the canvas from it.
    canvasEditing_ = new TCanvasEditorBridge(*this);
    connect(action(QStringLiteral("MU_SETPARAMETER")), &QAction::triggered, this,
            [this] { RunPanelSettings(*this); });
    TAlarmCommands::install(*this); // MU_SETWARNINGLIST, JumptoScreenlist1, JumptoScreenlistM1
    // Commands whose work comes later are disabled; should one be triggered
    // anyway (a shortcut, a script), it says so instead of doing nothing.
    for (auto it = specs_.cbegin(); it != specs_.cend(); ++it) {
        if (!it.value()->has(Later))
            continue;
        const QString name = it.key()->objectName();
        connect(it.key(), &QAction::triggered, this, [this, name] { notAvailable(name); });
    }
}

// ---------------------------------------------------------------- language

void TFormmatinLCDNEW::switchLanguage(int number)
{
    // When the switch fails, the ticks are redrawn, so the entry just clicked does not stay
    // checked.
    if (!TLanguage::Switch(number)) {
        applyLanguageMenu();
        return;
    }
    applyLanguage();
    // The open project stays as it is; its panels only take the new captions.
    for (TObjectPanel* panel : findChildren<TObjectPanel*>())
        panel->applyTexts();
    // The property editor is shown again so it is rebuilt with the new captions.
    if (project_)
        showPropertyEditor(propertyType_);
    emit languageChanged(number);
    updateNow();
}

void TFormmatinLCDNEW::applyLanguage()
{
    ScaleDialog(this);
    applyCommandTexts();
    applyUndoTexts();
    applyLanguageMenu();
    // Column titles come from keys 147 and 148, with English fallbacks.
    pageList_->setHorizontalHeaderLabels({TLanguage::caption(147, QStringLiteral("No.")),
                                          TLanguage::caption(148, QStringLiteral("Description"))});
    canvasBox_->setTitle(TLanguage::caption(139, QStringLiteral("Screen edit")));
    // The list is refilled and the property line recomputed so they take the new texts.
    refreshScreenList();
    propertyLabel_->setText(propertyText());
    if (project_) {
        // The PLC description depends on the language, so it is built again with the current
        // number.
        project_->PlcDescription = PlcStatusText(plcCode_, TLanguage::number());
        status_->setPanelText(1, project_->PlcDescription);
    }
}

void TFormmatinLCDNEW::applyCommandTexts()
{
    const QString unavailable = notAvailableText();
    for (const TCommandSpec& spec : MainCommands::all()) {
        // Table entries without a name carry no caption and are skipped.
        if (!spec.name)
            continue;
        const QString name = QString::fromLatin1(spec.name);
        const QString builtIn = QString::fromUtf8(spec.builtIn);
        // The language key supplies the caption, with the built-in text as fallback; the hint
        // falls back to the built-in caption in its plain form.
        const QString caption = spec.captionKey ? TLanguage::caption(spec.captionKey, builtIn) : builtIn;
        const QString hint =
            spec.hintKey ? TLanguage::caption(spec.hintKey, plainCaption(builtIn)) : QString();
        auto [shortHint, longHint] = splitHint(hint);
        // A menu takes only its title and the long hint as its status tip.
        if (spec.kind == TCommandKind::Menu) {
            QMenu* m = menus_.value(name);
            m->setTitle(caption);
            m->menuAction()->setStatusTip(longHint);
            continue;
        }
        QAction* a = actions_.value(name);
        a->setText(caption);
        // With no hint, the tool tip is the caption as plain words.
        if (shortHint.isEmpty())
            shortHint = plainCaption(caption);
        // Commands not yet built say so in both hints. Example: caption "&Print..." with no hint
        // gives the tip "Print (not available yet)" and the status text "Print - not available
        // yet".
        if (spec.has(Later)) {
            shortHint += QStringLiteral(" (") + unavailable + u')';
            longHint =
                (longHint.isEmpty() ? plainCaption(caption) : longHint) + QStringLiteral(" - ") + unavailable;
        }
        a->setToolTip(shortHint);
        a->setStatusTip(longHint);
        // The hints without a reason for being greyed, which the enable state adds.
        a->setProperty(PlainToolTip, shortHint);
        a->setProperty(PlainStatusTip, longHint);
        // Resetting the cached reason to 0 matches the plain hints just set, so the next enable
        // pass adds its reason again on top of the new texts.
        a->setProperty(ReasonShown, 0);
    }
}

void TFormmatinLCDNEW::applyLanguageMenu()
{
    QString chosen;
    for (auto it = languageNumbers_.cbegin(); it != languageNumbers_.cend(); ++it) {
        QAction* a = it.key();
        const int number = it.value();
        const TLanguageEntry* entry = nullptr;
        // The built-in name for this action is found by its object name in the language table.
        for (const TLanguageEntry& e : MainCommands::languages())
            if (a->objectName() == QLatin1String(e.name))
                entry = &e;
        // With a language file, each entry's name comes from key LanguageNameBase plus its number;
        // without one, the built-in name is used.
        a->setText(TLanguage::fileExists()
                       ? TLanguage::text(LanguageKeys::LanguageNameBase + number, QString())
                       : QString::fromLatin1(entry->builtIn));
        // Number 0 is never ticked; only the entry matching the current language is.
        const bool ticked = number > 0 && number == TLanguage::number();
        a->setChecked(ticked);
        if (ticked)
            chosen = a->text();
    }
    // The status bar shows the ticked language's name, or nothing when none is ticked.
    status_->setLanguageName(plainCaption(chosen));
}

QString TFormmatinLCDNEW::notAvailableText() const
{
    return TLanguage::caption(LanguageKeys::NotAvailable, QStringLiteral("not available yet"));
}

// ---------------------------------------------------------------- project

bool TFormmatinLCDNEW::openProject(const QString& path)
{
    return confirmClose() && loadProjectFile(path);
}

bool TFormmatinLCDNEW::loadProjectFile(const QString& path)
{
    // Text 391 is used only for the title of the newer-version warning, and only when a language
    // file exists.
    const QString caption = TLanguage::fileExists() ? TLanguage::text(391) : Caption;
    // Every open (menu, recent files, command line) comes here: a protected
    // file is asked for once, before it is read.
    auto* password = findChild<TFilePasswordCommands*>();
    auto result = ProjectFile::open(path, TLanguage::objectContext(0), [password](const QByteArray& stored) {
        return password && password->askToOpen(stored);
    });
    // Cancelled at the password: the user knows, nothing to report.
    if (result.error == ProjectFile::Error::PasswordRefused)
        return false;
    // The message is built from language keys; without a language file those texts are empty
    // strings.
    if (!result.ok()) {
        const auto text = [](int key) {
            return TLanguage::fileExists() ? TLanguage::text(key) : QString();
        };
        const QString message = result.message(text);
        const bool newer = result.error == ProjectFile::Error::NewerVersion;
        dialogs_->message(this, IShellDialogs::Icon::Warning, newer ? caption : Caption, message);
        return false;
    }
    // The path joins the recent list before the project is adopted, and the menu is rebuilt
    // afterwards.
    TRecentFiles::Append(path);
    adoptProject(std::move(result.project));
    buildRecentMenu();
    return true;
}

void TFormmatinLCDNEW::adoptNewProject(std::unique_ptr<TProgramObj> project)
{
    adoptProject(std::move(project));
}

void TFormmatinLCDNEW::adoptProject(std::unique_ptr<TProgramObj> project)
{
    // Assigning the pointer destroys any previous project.
    project_ = std::move(project);
    // Opened from a file it is unmodified; made by New project it is not in
    // any file yet, which no undo step can take back.
    changedOutsideUndo_ = project_->Modified;
    // The jump list flag follows whether a per-PLC file exists in the library folder; PLC code 12,
    // for example, looks for "jumptopage12.zdl".
    plcCode_ = project_->PlcCode;
    project_->PlcDescription = PlcStatusText(plcCode_, TLanguage::number());
    status_->setPanelText(1, project_->PlcDescription);
    jumpListFlag_ = QFileInfo::exists(
        AppPaths::resolveName(AppPaths::libFolder(), QStringLiteral("jumptopage%1.zdl").arg(plcCode_)));
    pasteAllowed_ = false;
    currentTool_ = SelectTool;
    // Clearing the stack also marks it clean, so from here isModified rests on changedOutsideUndo_
    // alone, and no step from the previous project can be undone into this one.
    undoStack_->clear();
    // The first screen of the project becomes the current one.
    currentScreenNo_ = project_->FirstScreenNo();
    showPropertyEditor(ScreenEditor);
    refreshScreenList();
    redraw();
    updateNow();
}

bool TFormmatinLCDNEW::confirmClose()
{
    if (!isModified())
        return true;
    QString question = TLanguage::texts().saveQuestion;
    // Without a language file the question would be an empty box.
    if (question.isEmpty())
        question = QStringLiteral("Save the current document?");
    switch (dialogs_->askYesNoCancel(this, Caption, question)) {
    case IShellDialogs::Answer::Yes:
        // A save that did not happen (dialog cancelled, write failed) keeps
        // the project: closing must never drop unsaved work unasked.
        return saveProject();
    case IShellDialogs::Answer::No:
        return true;
    case IShellDialogs::Answer::Cancel:
        return false;
    }
    return false;
}

bool TFormmatinLCDNEW::closeProject()
{
    if (!project_)
        return true;
    if (!confirmClose())
        return false;
    // Everything tied to the project goes back to the state with no project open, and the undo
    // stack is cleared before the project is destroyed.
    currentScreenNo_ = 0;
    propertyType_ = NoEditor;
    undoStack_->clear();
    project_.reset();
    changedOutsideUndo_ = false;
    plcCode_ = 0;
    jumpListFlag_ = false;
    pasteAllowed_ = false;
    currentTool_ = SelectTool;
    propertyLabel_->clear();
    showPropertyEditor(NoEditor);
    status_->setPanelText(1, QString());
    refreshScreenList();
    redraw();
    updateNow();
    return true;
}

bool TFormmatinLCDNEW::saveProject()
{
    if (!project_)
        return false;
    QString path = project_->FilePath;
    // Saving in place happens only when FilePath is set and equals FileName, ignoring case;
    // otherwise Save behaves like Save As, with the current file name offered.
    const bool named = !path.isEmpty() && path.compare(project_->FileName, Qt::CaseInsensitive) == 0;
    if (!named) {
        path = dialogs_->saveFileName(this, TLanguage::projectFileFilter(), AppPaths::projectsFolder(),
                                      QFileInfo(project_->FilePath).fileName(), QStringLiteral("lzd"));
        if (path.isEmpty())
            return false;
        // The overwrite question is asked only for a path taken from the dialog, not when saving
        // in place.
        if (QFileInfo::exists(path) && !askOverwrite(path))
            return false;
    }
    if (!writeProject(path))
        return false;
    // The recent list changes only when a new path was chosen.
    if (!named) {
        TRecentFiles::Append(path);
        buildRecentMenu();
    }
    return true;
}

bool TFormmatinLCDNEW::saveProjectAs()
{
    if (!project_)
        return false;
    QString path = dialogs_
                       ->saveFileName(this, TLanguage::projectFileFilter(), AppPaths::projectsFolder(),
                                      QString(), QStringLiteral("lzd"))
                       .trimmed();
    if (path.isEmpty())
        return false;
    const QFileInfo chosen(path);
    // The extension is always replaced with ".lzd": "C:/p/demo.txt" becomes "C:/p/demo.lzd", and
    // "a.b.c" becomes "a.b.lzd".
    path = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral(".lzd"));
    if (QFileInfo::exists(path) && !askOverwrite(path))
        return false;
    if (!writeProject(path))
        return false;
    TRecentFiles::Append(path);
    buildRecentMenu();
    return true;
}

bool TFormmatinLCDNEW::askOverwrite(const QString& path)
{
    // The question must say what it asks even without a language file.
    const QString text = TLanguage::text(283, QStringLiteral("The file ")) + path +
                         TLanguage::text(284, QStringLiteral(" already exists. Replace it?"));
    return dialogs_->askYesNo(this, Caption, text);
}

bool TFormmatinLCDNEW::writeProject(const QString& path)
{
    // The file prefix carries the language number, the system program version clamped to 0..255,
    // and the library version, or 0 when it cannot be read.
    const QByteArray prefix = ProjectFile::makePrefix(TLanguage::number(), systemProgramVersion(),
                                                      ReadLibraryVersion().value_or(0));
    const auto result = ProjectFile::save(*project_, path, prefix);
    // Only a successful write clears the modified mark; updateNow runs either way, so the title
    // shows the outcome.
    if (result.ok())
        markSaved();
    updateNow();
    if (!result.ok()) {
        dialogs_->message(this, IShellDialogs::Icon::Error, Caption, result.message());
        return false;
    }
    return true;
}

Tpageobj* TFormmatinLCDNEW::currentScreen() const
{
    // Null without a project, or when the current number matches no screen.
    return project_ ? project_->FindScreen(currentScreenNo_) : nullptr;
}

// ---------------------------------------------------------------- commands

void TFormmatinLCDNEW::openCommand()
{
    // The close question comes before the file dialog, which is why loadProjectFile is called
    // below rather than openProject.
    if (!confirmClose())
        return;
    const QString path =
        dialogs_->openFileName(this, TLanguage::projectFileFilter(), AppPaths::projectsFolder());
    if (path.isEmpty())
        return;
    // The close question was answered above.
    loadProjectFile(path);
}

void TFormmatinLCDNEW::openRecent(int index)
{
    // Hidden slots have an empty path, so a stray trigger does nothing.
    const QString path = recentActions_[index]->data().toString();
    if (!path.isEmpty())
        openProject(path);
}

void TFormmatinLCDNEW::screenToClipboard()
{
    CopyScreenPicture(currentScreen());
}

void TFormmatinLCDNEW::screenToFile()
{
    Tpageobj* screen = currentScreen();
    if (!screen)
        return;
    const QString path = dialogs_->saveFileName(this, QStringLiteral("Bitmap file(*.bmp)"),
                                                AppPaths::projectsFolder(), QString(), QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    QString error;
    // The error text from the picture writer follows the path in the message.
    if (!SaveScreenPicture(screen, path, &error))
        dialogs_->message(this, IShellDialogs::Icon::Error, Caption, path + QStringLiteral(": ") + error);
}

void TFormmatinLCDNEW::toggleGrid()
{
    // The grid is drawn into the canvas picture, so the screen must be redrawn.
    gridOn_ = !gridOn_;
    redraw();
    updateNow();
}

void TFormmatinLCDNEW::toggleCoolBar()
{
    // Flips visibility; hiding the cool bar hides both tool rows and the align bar inside it.
    coolBar_->setVisible(coolBar_->isHidden());
    updateNow();
}

void TFormmatinLCDNEW::toggleAlignBar()
{
    // The align bar hides only when it is actually visible; otherwise the cool bar is shown as
    // well, since the align bar lives inside it.
    if (!coolBar_->isHidden() && !alignBar_->isHidden()) {
        alignBar_->hide();
    } else {
        alignBar_->show();
        coolBar_->show();
    }
    updateNow();
}

void TFormmatinLCDNEW::toggleStatusBar()
{
    status_->setVisible(status_->isHidden());
    updateNow();
}

void TFormmatinLCDNEW::aboutCommand()
{
    TFormabout about(this);
    dialogs_->execDialog(about);
}

void TFormmatinLCDNEW::notAvailable(const QString& name)
{
    const QAction* a = actions_.value(name);
    // Panel 0 shows, for example, "Print: not available yet"; the command's name stands in when no
    // action has it.
    status_->setPanelText(0, plainCaption(a ? a->text() : name) + QStringLiteral(": ") + notAvailableText());
}

// ---------------------------------------------------------------- messages

void TFormmatinLCDNEW::redraw()
{
    // Debug log entries bracket each redraw.
    AppendDebugLog(QStringLiteral("重绘刷新<"));
    try {
        // The picture is built from the current screen, which is null without a project, and from
        // the grid switch.
        canvas_->setPicture(CanvasPicture(currentScreen(), gridOn_));
    } catch (const std::exception&) {
        // The canvas keeps its last picture.
        dialogs_->message(this, IShellDialogs::Icon::Error, Caption, TLanguage::text(296));
    }
    AppendDebugLog(QStringLiteral("重绘刷新>"));
}

void TFormmatinLCDNEW::downloadStep(int step, int argument)
{
    emit downloadStepRequested(step, argument);
}

void TFormmatinLCDNEW::setScreenNo()
{
    screenCommands_->setScreenNo();
}

void TFormmatinLCDNEW::propertyChanged(int typeCode, int redrawFlag)
{
    AppendDebugLog(QStringLiteral("属性修改<"));
    // Without a project the notice is ignored, apart from the log entries.
    if (project_) {
        if (redrawFlag > 0)
            redraw();
        // A change in the screen's own properties updates that screen's description in the list in
        // place, found by the number stored in each row.
        if (typeCode == ScreenEditor) {
            if (const Tpageobj* screen = currentScreen()) {
                for (int row = 0; row < pageList_->rowCount(); ++row)
                    if (pageList_->item(row, 0)->data(Qt::UserRole).toInt() == currentScreenNo_)
                        pageList_->item(row, 1)->setText(GbkCodec::toUnicode(screen->Description));
            }
        }
        propertyLabel_->setText(propertyText());
        scheduleIdleUpdate();
    }
    AppendDebugLog(QStringLiteral("属性修改>"));
}

void TFormmatinLCDNEW::progress(int value, int action)
{
    // While the download window is active, progress goes to it; otherwise it goes to the status
    // bar.
    if (downloadWindowActive_)
        emit downloadProgress(value, action);
    else
        status_->progress(value, action);
}

// ---------------------------------------------------------------- screens and properties

void TFormmatinLCDNEW::showPropertyEditor(int typeCode)
{
    // The type is stored first because propertyText reads it.
    propertyType_ = typeCode;
    propertyLabel_->setText(propertyText());
    // Both panel sources receive the area, the placeholder label and the type code.
    screenCommands_->showProperty(*propertyArea_, propertyLabel_, typeCode);
    TPropertyPanels::of(*this).show(*propertyArea_, propertyLabel_, typeCode);
    // The property area scrolls back to the top left for each new editor.
    propertyArea_->horizontalScrollBar()->setValue(0);
    propertyArea_->verticalScrollBar()->setValue(0);
}

QString TFormmatinLCDNEW::propertyText() const
{
    const Tpageobj* screen = currentScreen();
    if (!screen || propertyType_ == NoEditor)
        return {};
    // For a screen the line reads, for example, "Screen 3  Main".
    if (propertyType_ == ScreenEditor)
        return plainCaption(TLanguage::caption(73, QStringLiteral("Screen"))) + u' ' +
               QString::number(screen->ScreenNo) + QStringLiteral("  ") +
               GbkCodec::toUnicode(screen->Description);
    // The type's number is the fallback; the loop keeps the caption of the last spec whose tool
    // code matches.
    QString type = QString::number(propertyType_);
    for (const TCommandSpec& spec : MainCommands::all())
        if (spec.toolCode == propertyType_)
            type = plainCaption(TLanguage::caption(spec.captionKey, QString::fromUtf8(spec.builtIn)));
    const TLCDBlockObj* object = screen->FirstSelected();
    // The position and size are added only when the first selected object is of the shown type,
    // for example "Text  [10,20]  40 x 12".
    if (!object || object->TypeCode != propertyType_)
        return type;
    return type + QStringLiteral("  [%1,%2]  %3 x %4")
                      .arg(object->X)
                      .arg(object->Y)
                      .arg(object->Width)
                      .arg(object->Height);
}

void TFormmatinLCDNEW::refreshScreenList()
{
    // refillingList_ keeps the selection handler from switching screens while rows are removed and
    // selected.
    refillingList_ = true;
    pageList_->setRowCount(0);
    if (project_) {
        for (const auto& screen : project_->Screens) {
            const int row = pageList_->rowCount();
            pageList_->insertRow(row);
            auto* number = new QTableWidgetItem(QString::number(screen->ScreenNo));
            // The screen number is kept in the item's data, and readers use that value rather than
            // the cell text.
            number->setData(Qt::UserRole, screen->ScreenNo);
            pageList_->setItem(row, 0, number);
            pageList_->setItem(row, 1, new QTableWidgetItem(GbkCodec::toUnicode(screen->Description)));
            if (screen->ScreenNo == currentScreenNo_)
                pageList_->selectRow(row);
        }
        // The list takes the focus, which also turns the canvas edit shortcuts off in the next
        // pass.
        pageList_->setFocus();
    }
    refillingList_ = false;
}

void TFormmatinLCDNEW::screenListSelectionChanged()
{
    if (refillingList_ || !project_)
        return;
    const QList<QTableWidgetItem*> selected = pageList_->selectedItems();
    if (selected.isEmpty())
        return;
    // The number is always read from column 0 of the selected row, whichever cell was clicked.
    const int number = pageList_->item(selected.first()->row(), 0)->data(Qt::UserRole).toInt();
    // Selecting the screen that is already current does nothing.
    if (number != currentScreenNo_)
        setCurrentScreen(number);
}

void TFormmatinLCDNEW::setCurrentTool(int tool)
{
    currentTool_ = tool;
    // Only the action with the matching tool code is checked; a tool that matches no action leaves
    // them all unchecked.
    for (QAction* a : toolGroup_->actions())
        a->setChecked(toolCodeOf(a) == tool);
    scheduleIdleUpdate();
}

void TFormmatinLCDNEW::setPasteAllowed(bool allowed)
{
    pasteAllowed_ = allowed;
    scheduleIdleUpdate();
}

int TFormmatinLCDNEW::toolCodeOf(QAction* action) const
{
    const TCommandSpec* spec = specs_.value(action);
    return spec ? spec->toolCode : 0;
}

void TFormmatinLCDNEW::projectRestored(int screenNo)
{
    if (!project_)
        return;
    // A step may have changed the PLC model and removed or renumbered screens.
    if (project_->PlcCode != plcCode_) {
        plcCode_ = project_->PlcCode;
        project_->PlcDescription = PlcStatusText(plcCode_, TLanguage::number());
        status_->setPanelText(1, project_->PlcDescription);
        jumpListFlag_ = QFileInfo::exists(
            AppPaths::resolveName(AppPaths::libFolder(), QStringLiteral("jumptopage%1.zdl").arg(plcCode_)));
    }
    // A step may have removed the screen, in which case the first screen becomes current.
    currentScreenNo_ = project_->FindScreen(screenNo) ? screenNo : project_->FirstScreenNo();
    showPropertyEditor(ScreenEditor);
    // A step of one screen leaves the list as it was: refilling hundreds of
    // rows would make every undo cost the size of the project.
    if (screenListMatches())
        selectScreenRow();
    else
        refreshScreenList();
    redraw();
    updateNow();
}

bool TFormmatinLCDNEW::screenListMatches() const
{
    // The list matches only when the row count and every row's number and description agree, in
    // the same order as the project's screens.
    if (pageList_->rowCount() != project_->ScreenCount())
        return false;
    for (int row = 0; row < pageList_->rowCount(); ++row) {
        const Tpageobj& screen = *project_->Screens[std::size_t(row)];
        if (pageList_->item(row, 0)->data(Qt::UserRole).toInt() != screen.ScreenNo ||
            pageList_->item(row, 1)->text() != GbkCodec::toUnicode(screen.Description))
            return false;
    }
    return true;
}

void TFormmatinLCDNEW::selectScreenRow()
{
    // The guard keeps the selection handler from treating this as a user choice.
    refillingList_ = true;
    for (int row = 0; row < pageList_->rowCount(); ++row)
        if (pageList_->item(row, 0)->data(Qt::UserRole).toInt() == currentScreenNo_)
            pageList_->selectRow(row);
    refillingList_ = false;
}

void TFormmatinLCDNEW::objectRestored(int screenNo, int objectIndex)
{
    Tpageobj* screen = project_ ? project_->FindScreen(screenNo) : nullptr;
    // A missing screen or an index out of range falls back to restoring the whole project.
    if (!screen || objectIndex < 0 || objectIndex >= int(screen->Objects.size())) {
        projectRestored(screenNo);
        return;
    }
    // Straight to the object's panel: going through the screen's panel would
    // build and drop a panel at every undo of a keystroke.
    currentScreenNo_ = screenNo;
    // Only the restored object is left selected, so the property panel and the canvas show that
    // object.
    screen->SelectAll(false);
    TLCDBlockObj* object = screen->Objects[std::size_t(objectIndex)].get();
    object->Selected = true;
    showPropertyEditor(object->TypeCode);
    if (screenListMatches())
        selectScreenRow();
    else
        refreshScreenList();
    redraw();
    updateNow();
}

void TFormmatinLCDNEW::setCurrentScreen(int screenNo)
{
    // The old screen's selection is cleared before the switch, so no selection stays behind on a
    // screen that is not shown.
    if (Tpageobj* screen = currentScreen())
        screen->SelectAll(false);
    currentScreenNo_ = screenNo;
    showPropertyEditor(ScreenEditor);
    redraw();
    updateNow();
}

// ---------------------------------------------------------------- idle update

TWindowState TFormmatinLCDNEW::windowState() const
{
    // Gathers the window's state into one value for ComputeEnableState.
    TWindowState s;
    const Tpageobj* screen = currentScreen();
    s.projectOpen = project_ != nullptr;
    s.plcCode = plcCode_;
    s.jumpListFlag = jumpListFlag_;
    s.objectsOnScreen = screen ? screen->CountByType(-1) : 0;
    s.selectedCount = screen ? screen->CountSelected() : 0;
    s.pasteAllowed = pasteAllowed_;
    s.currentTool = currentTool_;
    s.gridOn = gridOn_;
    s.coolBarVisible = !coolBar_->isHidden();
    s.alignBarVisible = !alignBar_->isHidden();
    s.statusBarVisible = !status_->isHidden();
    s.canvasFocused = canvas_->hasFocus();
    s.menuOpen = menusOpen_ > 0;
    s.maintenance = MarkerFiles::flags().maintenance;
    s.canUndo = undoStack_->canUndo();
    s.canRedo = undoStack_->canRedo();
    return s;
}

void TFormmatinLCDNEW::scheduleIdleUpdate()
{
    // A request while the timer is running is already covered by the pending pass.
    if (!idleTimer_.isActive())
        idleTimer_.start();
}

void TFormmatinLCDNEW::updateNow()
{
    updateCaption();
    enableState_ = ComputeEnableState(windowState());
    applyEnableState();

    const QString warning = TLanguage::texts().overlapWarning;
    const Tpageobj* screen = currentScreen();
    // The overlap warning stays up while the screen has overlaps; it is cleared only when panel 0
    // still shows that same text, so another hint is not wiped.
    if (screen && screen->HasOverlaps() && !warning.isEmpty())
        status_->showWarning(warning);
    else if (!warning.isEmpty() && status_->panelText(0) == warning)
        status_->setPanelText(0, QString());

    // Panel 3 shows the objects on this screen and in the whole project, for example
    // "Block[5/42]".
    status_->setPanelText(3, QStringLiteral("Block[%1/%2]")
                                 .arg(screen ? screen->CountByType(-1) : 0)
                                 .arg(project_ ? project_->TotalObjectCount() : 0));
    updateKeyStates();
}

void TFormmatinLCDNEW::updateCaption()
{
    // "[*]" is where the window system shows the modified mark.
    const QString title =
        project_ ? Caption + QStringLiteral("- ") + project_->FilePath + QStringLiteral("[*]") : Caption;
    if (windowTitle() != title)
        setWindowTitle(title);
    // A command that touched the project but left it as it was pushes no
    // step; its mark goes here.
    followModified();
}

bool TFormmatinLCDNEW::isModified() const
{
    // Modified when a change was made outside the stack, or when the stack has moved away from its
    // clean index.
    return project_ && (changedOutsideUndo_ || !undoStack_->isClean());
}

void TFormmatinLCDNEW::followModified()
{
    // An undo step puts records back and marks the project changed; whether
    // it is changed against its file only the stack knows.
    if (project_)
        project_->Modified = isModified();
    setWindowModified(isModified());
}

void TFormmatinLCDNEW::markSaved()
{
    changedOutsideUndo_ = false;
    // setClean makes the current index the clean one, so undoing past it marks the project
    // modified again.
    undoStack_->setClean();
    followModified();
}

void TFormmatinLCDNEW::applyUndoTexts()
{
    for (const auto& [name, text] :
         {std::pair{"MU_UNDO", undoStack_->undoText()}, std::pair{"MU_REDO", undoStack_->redoText()}}) {
        QAction* a = actions_.value(QString::fromLatin1(name));
        const TCommandSpec* spec = a ? specs_.value(a) : nullptr;
        if (!spec)
            continue;
        // The caption of Undo and Redo is combined with the text of the step they would act on.
        a->setText(
            UndoCommandText(TLanguage::caption(spec->captionKey, QString::fromUtf8(spec->builtIn)), text));
    }
}

void TFormmatinLCDNEW::applyEnableState()
{
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        // Actions with no entry in the state keep what they have.
        const auto found = enableState_.actions.constFind(it.key());
        if (found == enableState_.actions.cend())
            continue;
        QAction* a = it.value();
        const TCommandSpec* spec = specs_.value(a);
        // Commands flagged Later stay disabled whatever the state says.
        a->setEnabled(found->enabled && !(spec && spec->has(Later)));
        a->setVisible(found->visible);
        // A check state is set only when the state gives one and the action is checkable.
        if (found->checked && a->isCheckable())
            a->setChecked(*found->checked);
        // An enabled action passes reason 0, which puts the plain hints back.
        applyReason(a, found->enabled ? 0 : found->reasonKey);
    }
    for (auto it = menus_.cbegin(); it != menus_.cend(); ++it) {
        const auto found = enableState_.actions.constFind(it.key());
        if (found == enableState_.actions.cend())
            continue;
        it.value()->menuAction()->setEnabled(found->enabled);
        it.value()->menuAction()->setVisible(found->visible);
    }
    // When editShortcuts is false, these actions lose their shortcuts so the keys reach the
    // focused widget; when true, the table's shortcut is restored, and it is set only when it
    // differs.
    for (const char* name : EditShortcutCommands) {
        QAction* a = actions_.value(QString::fromLatin1(name));
        const QKeySequence keys(QString::fromLatin1(specs_.value(a)->shortcut));
        const QKeySequence wanted = enableState_.editShortcuts ? keys : QKeySequence();
        if (a->shortcut() != wanted)
            a->setShortcut(wanted);
    }
}

void TFormmatinLCDNEW::applyReason(QAction* action, int reasonKey)
{
    // Same reason as last time: the hints already match.
    if (action->property(ReasonShown).toInt() == reasonKey)
        return;
    action->setProperty(ReasonShown, reasonKey);
    const QString tip = action->property(PlainToolTip).toString();
    const QString status = action->property(PlainStatusTip).toString();
    // A reason key with no language text falls back to its default text.
    const QString reason =
        reasonKey ? TLanguage::caption(reasonKey, LanguageKeys::defaultText(reasonKey)) : QString();
    // A greyed tool says why on its button and in the status bar.
    action->setToolTip(reason.isEmpty() ? tip : tip + u'\n' + reason);
    action->setStatusTip(reason.isEmpty() ? status : status + QStringLiteral(" - ") + reason);
}

void TFormmatinLCDNEW::updateKeyStates()
{
    // Modifiers are read from the system at each pass, which the 250 ms poll relies on; Caps Lock
    // and Delete come from the key filter.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    QString keys;
    if (capsLock_.on())
        keys += QStringLiteral("CapsLock ");
    if (held & Qt::ShiftModifier)
        keys += QStringLiteral("  Shift ");
    if (held & Qt::ControlModifier)
        keys += QStringLiteral("  Ctrl ");
    if (deleteHeld_)
        keys += QStringLiteral("  Del ");
    status_->setPanelText(4, keys);
}

// ---------------------------------------------------------------- events

bool TFormmatinLCDNEW::event(QEvent* event)
{
    // The long part of every hint goes to status panel 0.
    if (event->type() == QEvent::StatusTip) {
        // Every status tip is taken here and put into panel 0, and the event is consumed.
        status_->setPanelText(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TFormmatinLCDNEW::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat is ignored, so holding Delete keeps it marked until the real release.
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat())
            deleteHeld_ = event->type() == QEvent::KeyPress;
        capsLock_.observe(*key);
        scheduleIdleUpdate();
    }
    // Key events are only watched, never consumed.
    return QMainWindow::eventFilter(watched, event);
}

void TFormmatinLCDNEW::closeEvent(QCloseEvent* event)
{
    // The window closes only when the save question allows it; a cancel or a failed save keeps it
    // open.
    if (confirmClose())
        event->accept();
    else
        event->ignore();
}

void TFormmatinLCDNEW::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // ScaleDialog runs again after each resize, once the base class has handled it.
    ScaleDialog(this);
}

void TFormmatinLCDNEW::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show centres the window on its screen's available area, then redraws and
    // fills the recent menu.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (QScreen* where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
    redraw();
    buildRecentMenu();
    updateNow();
}

void TFormmatinLCDNEW::setDialogs(std::unique_ptr<IShellDialogs> dialogs)
{
    // A null argument brings back the widget dialogs, so dialogs_ is never null.
    dialogs_ = dialogs ? std::move(dialogs) : std::make_unique<TWidgetDialogs>();
}
