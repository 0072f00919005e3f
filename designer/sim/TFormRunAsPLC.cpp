/*
 * Lets the PC act as a free-protocol PLC on a serial line and shows what passes. Chunks from
 * TPlcSerialLine go to TRunAsPlcController::Receive; each resulting exchange is logged, its answer
 * is written back to the line, and the shown screen is redrawn when any exchange wrote to the
 * stores. running_ gates both the handling and the logging, and a lost line clears it. Start runs
 * on first show: it fills the screen tree, which selects and draws the first screen, then opens
 * the line and runs only if that worked. The find dialog searches the log and marks hits red until
 * the next OpenFind.
 */
#include "TFormRunAsPLC.h"

#include "GbkCodec.h"
#include "RunPicture.h"
#include "TFlowIndicator.h"
#include "TFormFindtxtdlg.h"
#include "TFormRunPaintBox.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each tree item stores its screen number under this role, and screenChosen reads it back to find
// the screen.
constexpr int ScreenNoRole = Qt::UserRole;

} // namespace

// showRunState runs last because the run button is created without text; this gives it its Run
// caption and icon.
TFormRunAsPLC::TFormRunAsPLC(TProgramObj& project, const Settings& settings, QWidget* parent)
    : QDialog(parent), project_(project), settings_(settings), controller_(&project, settings.language)
{
    setObjectName(QStringLiteral("FormRunAsPLC"));
    setWindowTitle(caption(735, "自由协议 DEMO"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildWidgets();
    buildStatusBar();
    layOut();
    connect(&line_, &TPlcSerialLine::chunkReceived, this, &TFormRunAsPLC::chunkReceived);
    connect(&line_, &TPlcSerialLine::lineMessage, this, &TFormRunAsPLC::addLogLine);
    connect(&line_, &TPlcSerialLine::lost, this, [this] { SetRunning(false); });
    showRunState();
}

TFormRunAsPLC::~TFormRunAsPLC()
{
    // The line is closed explicitly before the members are destroyed.
    line_.Close();
}

QString TFormRunAsPLC::caption(int key, const char* builtIn) const
{
    // Each caption passes a numeric key together with its built-in text, decoded from UTF-8, to
    // TLanguage.
    return TLanguage::caption(key, QString::fromUtf8(builtIn));
}

void TFormRunAsPLC::buildWidgets()
{
    gBoxPagesCaption_ = new QGroupBox(caption(750, "画面列表"), this);
    gBoxPagesCaption_->setObjectName(QStringLiteral("GBoxpagescaption"));
    treeView_ = new QTreeWidget(gBoxPagesCaption_);
    treeView_->setObjectName(QStringLiteral("TreeView"));
    treeView_->setHeaderHidden(true);
    treeView_->setRootIsDecorated(false);
    connect(treeView_, &QTreeWidget::itemClicked, this, &TFormRunAsPLC::screenChosen);
    // Both signals lead to screenChosen, so a click redraws even an item that is already current.
    // currentItemChanged can deliver null when the tree is cleared, and screenChosen ignores that.
    connect(treeView_, &QTreeWidget::currentItemChanged, this, &TFormRunAsPLC::screenChosen);

    paintbox_ = new TFormRunPaintBox(this);
    paintbox_->setObjectName(QStringLiteral("paintbox"));

    groupBox_ = new QGroupBox(caption(736, "数据"), this);
    groupBox_->setObjectName(QStringLiteral("GroupBox"));
    richEdit_ = new QTextEdit(groupBox_);
    richEdit_->setObjectName(QStringLiteral("RichEdit"));
    richEdit_->setReadOnly(true);
    richEdit_->setAcceptRichText(false);
    richEdit_->setLineWrapMode(QTextEdit::NoWrap);
    richEdit_->setFont(QFont(QStringLiteral("Monospace"), 9));
    // The log's context menu holds only Copy, placed at the click point mapped from the viewport
    // to global coordinates.
    richEdit_->setContextMenuPolicy(Qt::CustomContextMenu);
    logMenu_ = new QMenu(richEdit_);
    QAction* copy = logMenu_->addAction(caption(20, "复制(&C)"));
    copy->setObjectName(QStringLiteral("Menuitemcopy"));
    connect(copy, &QAction::triggered, richEdit_, &QTextEdit::copy);
    connect(richEdit_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { logMenu_->popup(richEdit_->viewport()->mapToGlobal(at)); });

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btnRun_ = button("BtnRun", QString());
    btnSearch_ = button("BtnSearch", caption(740, "查找"));
    btnClear_ = button("Btnclear", caption(749, "清除"));
    btnExit_ = button("Btnexit", caption(741, "退出"));
    btnSearch_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnClear_->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    btnExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    showMsgCheck_ = new QCheckBox(caption(737, "是否显示信息"), this);
    showMsgCheck_->setObjectName(QStringLiteral("showmsgcheck"));
    // Logging is on by default.
    showMsgCheck_->setChecked(true);
    connect(btnRun_, &QPushButton::clicked, this, [this] { SetRunning(!running_); });
    connect(btnSearch_, &QPushButton::clicked, this, &TFormRunAsPLC::OpenFind);
    connect(btnClear_, &QPushButton::clicked, this, &TFormRunAsPLC::clearLog);
    // Exit only accepts the dialog; the line is closed later by the destructor.
    connect(btnExit_, &QPushButton::clicked, this, &QDialog::accept);

    // The find dialog is created once and reused; its findNext signal drives FindNext.
    findDialog_ = new TFormFindtxtdlg(this);
    connect(findDialog_, &TFormFindtxtdlg::findNext, this, &TFormRunAsPLC::FindNext);
}

void TFormRunAsPLC::buildStatusBar()
{
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    // Every panel except the last is at least 100 px wide and does not stretch; the last one takes
    // the remaining width.
    for (int i = 0; i < StatusPanels; ++i) {
        panels_[std::size_t(i)] = new QLabel(statusBar_);
        panels_[std::size_t(i)]->setMinimumWidth(i == StatusPanels - 1 ? 0 : 100);
        statusBar_->addWidget(panels_[std::size_t(i)], i == StatusPanels - 1 ? 1 : 0);
    }
    // "%3.2f" of 1.0 gives "1.00", so the panel reads "ver1.00".
    panels_[VersionPanel]->setText(QString::asprintf("ver%3.2f", 1.0));
    // The flow indicator fills the second panel.
    auto* flowLayout = new QHBoxLayout(panels_[FlowPanel]);
    flowLayout->setContentsMargins(2, 1, 2, 1);
    pipe_ = new TFlowIndicator(panels_[FlowPanel]);
    pipe_->setObjectName(QStringLiteral("iPipe1"));
    flowLayout->addWidget(pipe_);
}

void TFormRunAsPLC::layOut()
{
    auto* treeLayout = new QVBoxLayout(gBoxPagesCaption_);
    treeLayout->addWidget(treeView_);
    gBoxPagesCaption_->setFixedWidth(200);

    auto* logLayout = new QVBoxLayout(groupBox_);
    logLayout->addWidget(richEdit_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRun_);
    buttons->addWidget(btnSearch_);
    buttons->addWidget(btnClear_);
    buttons->addWidget(showMsgCheck_);
    buttons->addStretch(1);
    buttons->addWidget(btnExit_);

    auto* picture = new QHBoxLayout;
    picture->addWidget(paintbox_);
    picture->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(picture);
    right->addLayout(buttons);
    right->addWidget(groupBox_, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(gBoxPagesCaption_);
    body->addLayout(right, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar_);
    resize(900, 600);
}

void TFormRunAsPLC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Start runs directly inside the show event; Start's own guard keeps later shows from
    // repeating it.
    if (!started_)
        Start();
}

void TFormRunAsPLC::Start()
{
    if (started_)
        return;
    started_ = true;
    raise();
    activateWindow();
    fillScreenTree();
    openLine();
    // A line that failed to open leaves the window paused, with no message box.
    SetRunning(line_.isOpen());
}

void TFormRunAsPLC::fillScreenTree()
{
    treeView_->clear();
    for (const auto& screen : project_.Screens) {
        auto* item = new QTreeWidgetItem(treeView_);
        // For example, screen 3 gets the text "[3]" followed by its description; the description
        // is converted from GBK so that "%s" receives UTF-8.
        item->setText(0, QString::asprintf("[%d]%s", screen->ScreenNo,
                                           GbkCodec::toUnicode(screen->Description).toUtf8().constData()));
        item->setData(0, ScreenNoRole, screen->ScreenNo);
    }
    // Making the first item current fires currentItemChanged, which draws that screen. With no
    // screens, redraw clears the paint box, since screen_ is still null.
    if (treeView_->topLevelItemCount() > 0)
        treeView_->setCurrentItem(treeView_->topLevelItem(0));
    else
        redraw();
}

void TFormRunAsPLC::openLine()
{
    // Baud rate, data bits, stop bits and parity come from the project's link block; only the
    // device comes from the window's settings.
    const TLinkBlock& link = project_.Link;
    TPlcSerialLine::Settings settings;
    settings.device = settings_.device;
    settings.baud = link.BaudRate;
    settings.dataBits = link.DataBits;
    settings.stopBits = link.StopBits;
    settings.parity = link.Parity;
    // A port that cannot be opened leaves the window idle: no message box.
    line_.Open(settings);
}

void TFormRunAsPLC::screenChosen(QTreeWidgetItem* item)
{
    if (item)
        ShowScreen(item->data(0, ScreenNoRole).toInt());
}

void TFormRunAsPLC::ShowScreen(int screenNo)
{
    screen_ = project_.FindScreen(screenNo);
    // When no screen matches, screen_ is null and redraw clears the picture.
    redraw();
}

int TFormRunAsPLC::shownScreenNo() const
{
    // 0 means that no screen is shown.
    return screen_ ? screen_->ScreenNo : 0;
}

void TFormRunAsPLC::redraw()
{
    if (screen_)
        paintbox_->setPicture(RunPicture(*screen_));
    else
        paintbox_->clear();
}

void TFormRunAsPLC::SetRunning(bool running)
{
    running_ = running;
    showRunState();
}

void TFormRunAsPLC::showRunState()
{
    pipe_->setFlowing(running_);
    btnRun_->setText(running_ ? caption(739, "暂停") : caption(738, "运行"));
    btnRun_->setIcon(style()->standardIcon(running_ ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void TFormRunAsPLC::chunkReceived(const QByteArray& chunk)
{
    // While paused what arrives is read and forgotten: the port stays open.
    if (!running_)
        return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk.constData());
    bool wrote = false;
    // The exchanges are answered in the order Receive returns them. The redraw happens once per
    // chunk, and only if at least one exchange wrote a bit or bytes.
    for (const auto& exchange : controller_.Receive({bytes, std::size_t(chunk.size())})) {
        answer(exchange);
        wrote = wrote || exchange.report.bitWritten || exchange.report.bytesWritten;
    }
    if (wrote)
        redraw();
    // The signal is emitted even when the chunk produced no exchange, but never while paused.
    emit chunkHandled();
}

void TFormRunAsPLC::answer(const TRunAsPlcController::Exchange& exchange)
{
    // The received frame is logged even when there is nothing to answer.
    addLogLine(exchange.receivedLine);
    const auto& answer = exchange.report.answer;
    if (answer.empty())
        return;
    if (!line_.isOpen()) {
        addLogLine(QStringLiteral("Port not open !"));
        return;
    }
    // The sent frame is logged only after Write reports success.
    if (line_.Write(QByteArray(reinterpret_cast<const char*>(answer.data()), qsizetype(answer.size()))))
        addLogLine(exchange.sentLine);
}

void TFormRunAsPLC::addLogLine(const QString& text)
{
    // While the find dialog is visible, new lines are dropped, so the text being searched does not
    // change under it.
    if (!running_ || findDialog_->isVisible() || !showMsgCheck_->isChecked())
        return;
    // The log is emptied at the call that finds 801 lines. The line counter is kept, so numbering
    // simply continues.
    if (logLines_ > LogLineLimit) {
        richEdit_->clear();
        logLines_ = 0;
    }
    richEdit_->append(QStringLiteral("%1:   %2").arg(lineCounter_).arg(text));
    ++logLines_;
    lineCounter_ = lineCounter_ >= LastLineNumber ? 0 : lineCounter_ + 1;
    // The new line comes into view.
    richEdit_->verticalScrollBar()->setValue(richEdit_->verticalScrollBar()->maximum());
}

void TFormRunAsPLC::clearLog()
{
    richEdit_->clear();
    logLines_ = 0;
    // Unlike the overflow clear, a user clear also restarts the numbering at 0.
    lineCounter_ = 0;
}

void TFormRunAsPLC::removeHighlighting()
{
    // The whole document gets its foreground reset to the palette's text colour, which removes the
    // red of earlier hits.
    QTextCursor all(richEdit_->document());
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setForeground(richEdit_->palette().text());
    all.mergeCharFormat(plain);
}

void TFormRunAsPLC::OpenFind()
{
    removeHighlighting();
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    // With the cursor at the start, the first search covers the whole log.
    richEdit_->moveCursor(QTextCursor::Start);
}

bool TFormRunAsPLC::FindNext(const QString& text)
{
    const QTextCursor from = richEdit_->textCursor();
    // The search begins after the current selection's end, so each call moves past the hit it
    // selected before.
    QTextCursor hit = richEdit_->document()->find(text, from.selectionEnd());
    if (text.isEmpty() || hit.isNull()) {
        // An empty text counts as not found. After a miss the cursor sits at the end, so further
        // calls miss until OpenFind moves it back to the start.
        richEdit_->moveCursor(QTextCursor::End);
        findDialog_->showResult(caption(747, "没有找到") + QStringLiteral(": ") + text);
        return false;
    }
    QTextCharFormat red;
    red.setForeground(Qt::red);
    // The hit keeps its red until removeHighlighting runs on the next OpenFind.
    hit.mergeCharFormat(red);
    richEdit_->setTextCursor(hit);
    findDialog_->showResult(QStringLiteral("%1 %2").arg(caption(748, "查找到"), text));
    return true;
}

QString TFormRunAsPLC::panelText(int panel) const
{
    // As in the run window, an index out of range gives an empty string.
    return panel >= 0 && panel < StatusPanels ? panels_[std::size_t(panel)]->text() : QString();
}
