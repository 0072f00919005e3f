// The free-protocol demo window against a panel played by the test over a
// pseudo-terminal pair: the answers, the lamp and register that follow the
// panel's writes on the screen, the log with its counter and restart, run
// and pause, and the find dialog. Pictures of the window in Chinese and
// English go to the artefacts for review.
#include "Artefacts.h"
#include "PtyPair.h"
#include "ShellTestFolder.h"
#include "TFlowIndicator.h"
#include "TFormFindtxtdlg.h"
#include "TFormRunAsPLC.h"
#include "TFormRunPaintBox.h"
#include "TLcdFText.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <numeric>

// Lets googletest print QString values as quoted text when an expectation on them fails, instead
// of as raw bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Bytes = PanelEnd::Bytes;
// Upper bound on waiting for one answer from the window; the wait ends as soon as the bytes are
// there, so a large value only costs time on failure.
constexpr int WaitMs = 20000;

// Builds a 17-byte frame from its leading bytes: zero-pads the rest, then sets the last byte to
// the low eight bits of the sum of the first 16. For the head of WriteWord100 the sum is
// 0x55+0x55+1+'E'+100+0x12+0x34 = 410 = 0x19A, so the last byte is 0x9A, as the log expects.
Bytes frame(std::initializer_list<std::uint8_t> head)
{
    Bytes bytes(head);
    bytes.resize(17, 0);
    bytes.back() = std::uint8_t(std::accumulate(bytes.begin(), bytes.end() - 1, 0u));
    return bytes;
}

// Written out byte by byte rather than through frame(); its last byte is taken as it stands.
const Bytes WriteBit10 = {0x55, 0x55, 0x01, 0x41, 0, 0, 0, 0, 0, 0, 0x0A, 0xFF, 0, 0, 0, 0, 0};
// The last byte follows the same sum rule as frame(): 0x55+0x55+0xFF+0x01+0x41+0x0A = 0x1F5, kept
// as 0xF5.
const Bytes WriteBit10Answer = {0x55, 0x55, 0xFF, 0x01, 0x41, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0xF5};
const Bytes WriteWord100 = frame({0x55, 0x55, 1, 'E', 0, 0, 0, 0, 0, 100, 0x12, 0x34});
const Bytes ReadWord100 = frame({0x55, 0x55, 1, 'D', 0, 0, 0, 0, 0, 100});

// The project of the example: a lamp on bit 10 and a one-register register
// on word 100 of station 1, and a second screen.
struct DemoProject
{
    TProgramObj project;
    // Point at the objects appended to the first screen, so tests can read the state the window
    // writes into them.
    TLcdLight* lamp = nullptr;
    TLcdFText* reg = nullptr;

    DemoProject()
    {
        // The window is built over this project, so the code set here is what it is shown.
        project.PlcCode = 19;
        Tpageobj* first = project.FirstScreen();
        first->Description = "main";
        // The static_cast relies on CreateObject returning a TLcdLight for code 411 and a
        // TLcdFText for 415; RunCommandTest also casts type code 411 to TLcdLight.
        lamp = static_cast<TLcdLight*>(first->AppendObject(CreateObject(411, project.objectContext())));
        lamp->X = 8;
        lamp->Y = 8;
        lamp->StationNo = 1;
        lamp->Addr1 = 10;
        reg = static_cast<TLcdFText*>(first->AppendObject(CreateObject(415, project.objectContext())));
        reg->X = 60;
        reg->Y = 8;
        reg->StationNo = 1;
        reg->AddrType = 1;
        reg->RegCount = 1;
        reg->Addr1 = 100;
        project.AddScreen(2, "second", 0, 0);
        // Marks every object on both screens as simulating, the run state the lamp and register
        // need to show live values.
        for (const auto& screen : project.Screens)
            for (const auto& object : screen->Objects)
                object->Simulating = true;
    }
};

class RunAsPlcWindow : public ::testing::Test
{
protected:
    // Skips rather than fails where socat is absent; the temporary folder must be valid before the
    // pair is made in it, and the test's panel end is opened before any window opens the other
    // end.
    void SetUp() override
    {
        if (!PtyPair::available())
            GTEST_SKIP() << "socat is missing (tools/setup-debian.sh installs it)";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pair.start(dir.path()));
        ASSERT_TRUE(panel.open(pair.panel));
    }
    void open(int language)
    {
        // One program folder at a time: a folder's end resets the program's.
        form.reset();
        // The old folder is destroyed before the new one is made.
        folder.reset();
        folder = std::make_unique<ShellTestFolder>(QStringList{"Lang001.dat", "Lang003.dat"});
        folder->setLanguage(language);
        // Loaded after setLanguage so the window's texts come from the chosen language file.
        TLanguage::Load();
        // The window takes the pair's PC end while the test plays the panel on the other.
        form = std::make_unique<TFormRunAsPLC>(demo.project, TFormRunAsPLC::Settings{pair.pc, language});
        form->resize(1000, 640);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The window opens its port and starts running on its own, with no click on Run.
        ASSERT_TRUE(form->running());
    }
    // Sends a request and returns the answer of the given length, letting
    // the window work meanwhile.
    Bytes ask(const Bytes& request, std::size_t answerLength = 17)
    {
        EXPECT_TRUE(panel.send(request));
        // The window reads its port on this thread, so events are processed while waiting; without
        // that no answer would ever come.
        const Bytes got = panel.receive(answerLength, WaitMs, [] { QCoreApplication::processEvents(); });
        // One more pass so screen and log updates queued by the last answer are done before the
        // caller checks them.
        QCoreApplication::processEvents();
        return got;
    }
    // SkipEmptyParts drops the empty entry a trailing newline would leave.
    QStringList logLines() const { return form->log()->toPlainText().split(u'\n', Qt::SkipEmptyParts); }

    // Members are destroyed in reverse order: the window closes its port first and the pair and
    // folder go after it.
    QTemporaryDir dir;
    PtyPair pair;
    PanelEnd panel;
    DemoProject demo;
    std::unique_ptr<ShellTestFolder> folder;
    std::unique_ptr<TFormRunAsPLC> form;
};

} // namespace

TEST_F(RunAsPlcWindow, TheExampleLampAndRegisterShowWhatThePanelWrote)
{
    open(1);
    // One tree item per screen, shown as "[number]description".
    ASSERT_EQ(form->screenTree()->topLevelItemCount(), 2);
    EXPECT_EQ(form->screenTree()->topLevelItem(0)->text(0), "[1]main");
    EXPECT_EQ(form->screenTree()->topLevelItem(1)->text(0), "[2]second");
    EXPECT_EQ(form->shownScreenNo(), 1);
    EXPECT_EQ(form->panelText(TFormRunAsPLC::VersionPanel), "ver1.00");
    EXPECT_TRUE(form->flowIndicator()->flowing());
    // copy() takes a deep snapshot so later painting cannot change what is compared.
    const QImage before = form->paintBox()->picture().copy();

    EXPECT_EQ(ask(WriteBit10), WriteBit10Answer);
    EXPECT_TRUE(demo.lamp->LiveState);
    const QImage lit = form->paintBox()->picture().copy();
    EXPECT_NE(lit, before) << "the lamp is drawn lit";

    // The answer echoes the request's head with 0xFF inserted after 0x55 0x55, and the rest shifts
    // one place; the checksum is recomputed.
    EXPECT_EQ(ask(WriteWord100), frame({0x55, 0x55, 0xFF, 1, 'E', 0, 0, 0, 0, 0, 100}));
    // 0x12 then 0x34, high byte first, give 0x1234 = 4660.
    EXPECT_EQ(form->controller().liveValue(*demo.reg), 4660);
    EXPECT_NE(form->paintBox()->picture(), lit) << "the register shows 4660";
    EXPECT_EQ(ask(ReadWord100), frame({0x55, 0x55, 0xFF, 1, 'D', 0x12, 0x34}));

    // Each request and its answer take one numbered line, counting from 0, with every byte in
    // two-digit hex.
    EXPECT_EQ(logLines(), (QStringList{"0:   PC收到: 55 55 01 41 00 00 00 00 00 00 0A FF 00 00 00 00 00",
                                       "1:   PC发送: 55 55 FF 01 41 00 00 00 00 00 00 0A 00 00 00 00 F5",
                                       "2:   PC收到: 55 55 01 45 00 00 00 00 00 64 12 34 00 00 00 00 9A",
                                       "3:   PC发送: 55 55 FF 01 45 00 00 00 00 00 64 00 00 00 00 00 53",
                                       "4:   PC收到: 55 55 01 44 00 00 00 00 00 64 00 00 00 00 00 00 53",
                                       "5:   PC发送: 55 55 FF 01 44 12 34 00 00 00 00 00 00 00 00 00 34"}));

    // The second screen from the tree; the lamp's screen again shows it lit.
    form->screenTree()->setCurrentItem(form->screenTree()->topLevelItem(1));
    EXPECT_EQ(form->shownScreenNo(), 2);
    form->screenTree()->setCurrentItem(form->screenTree()->topLevelItem(0));
    EXPECT_EQ(form->paintBox()->picture(), form->paintBox()->picture().copy());
    // Back on screen 1 the lamp still differs from the first, unlit picture.
    EXPECT_NE(form->paintBox()->picture(), before);
}

TEST_F(RunAsPlcWindow, FindSelectsAndColoursTheTextFromTheSelectionOn)
{
    open(1);
    // These two writes put answers in the log, the first ending in F5.
    ask(WriteBit10);
    ask(WriteWord100);
    QTest::mouseClick(form->searchButton(), Qt::LeftButton);
    TFormFindtxtdlg* find = form->findDialog();
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->windowTitle(), "查找");
    EXPECT_TRUE(find->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(find->size(), QSize(360, 160));

    find->setText(QStringLiteral("F5"));
    QTest::mouseClick(find->findNextButton(), Qt::LeftButton);
    QTextCursor hit = form->log()->textCursor();
    EXPECT_EQ(hit.selectedText(), "F5");
    // Block 1 is the log's second line, WriteBit10Answer's entry, the first F5 after the start of
    // the log.
    EXPECT_EQ(hit.block().blockNumber(), 1);
    EXPECT_EQ(hit.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_EQ(find->result(), "查找到 F5");

    // No other F5 after it: the next search ends at the end.
    QTest::mouseClick(find->findNextButton(), Qt::LeftButton);
    EXPECT_EQ(find->result(), "没有找到: F5");
    EXPECT_TRUE(form->log()->textCursor().atEnd());

    // While the dialog is up the log takes no lines; the panel is answered.
    const int lines = form->logLineCount();
    EXPECT_EQ(ask(ReadWord100), frame({0x55, 0x55, 0xFF, 1, 'D', 0x12, 0x34}));
    EXPECT_EQ(form->logLineCount(), lines);
    QTest::mouseClick(find->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(find->isVisible());

    // Searching again first takes the red away.
    QTest::mouseClick(form->searchButton(), Qt::LeftButton);
    // Looks at the formatting of the earlier hit to see that reopening the search removed its
    // colour.
    QTextCursor earlier(form->log()->document()->findBlockByNumber(1));
    earlier.movePosition(QTextCursor::EndOfBlock);
    EXPECT_NE(earlier.charFormat().foreground().color(), QColor(Qt::red));
    find->reject();
}

TEST_F(RunAsPlcWindow, PauseLeavesThePanelUnansweredAndClearEmptiesTheLog)
{
    open(1);
    ask(WriteBit10);
    // The same button toggles between pause and run, and its text names the next action.
    QTest::mouseClick(form->runButton(), Qt::LeftButton);
    EXPECT_FALSE(form->running());
    EXPECT_FALSE(form->flowIndicator()->flowing());
    EXPECT_EQ(form->runButton()->text(), "运行");
    EXPECT_TRUE(form->portOpen()) << "the port stays open";
    panel.send(ReadWord100);
    // Any byte within one second counts as an answer; none is expected while paused.
    EXPECT_TRUE(panel.receive(1, 1000, [] { QCoreApplication::processEvents(); }).empty());
    // Only WriteBit10's request and answer; the read sent while paused left no line.
    EXPECT_EQ(form->logLineCount(), 2);

    QTest::mouseClick(form->runButton(), Qt::LeftButton);
    EXPECT_EQ(form->runButton()->text(), "暂停");
    // Word 100 was never written in this test, so the answer carries zeros and frame() supplies
    // its checksum.
    EXPECT_EQ(ask(ReadWord100), frame({0x55, 0x55, 0xFF, 1, 'D'}));

    // "Show message" off: answered, not logged.
    form->showMessages()->setChecked(false);
    ask(ReadWord100);
    // The two lines from before the pause plus the two from the read after resuming; the read just
    // made with messages off added none.
    EXPECT_EQ(form->logLineCount(), 4);
    QTest::mouseClick(form->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(form->log()->toPlainText().isEmpty());
    // Clearing also restarts the numbering.
    EXPECT_EQ(form->lineCounter(), 0);
}

TEST_F(RunAsPlcWindow, TheLogRestartsAbove800LinesAndTheCounterWrapsAfter9999)
{
    open(1);
    // Calls addLogLine directly, so no port traffic is needed to fill the log.
    for (int i = 0; i < 802; ++i)
        form->addLogLine(QStringLiteral("line"));
    // 801 lines were there when the 802nd came: emptied first.
    EXPECT_EQ(form->logLineCount(), 1);
    // Emptying the log does not reset the counter: the 802nd call is numbered 801.
    EXPECT_EQ(logLines(), QStringList{"801:   line"});
    for (int i = 802; i < 10000; ++i)
        form->addLogLine(QStringLiteral("line"));
    EXPECT_EQ(logLines().last(), "9999:   line");
    form->addLogLine(QStringLiteral("line"));
    // The 10001st line wraps the counter back to 0.
    EXPECT_EQ(logLines().last(), "0:   line");
}

// Runs without the fixture, so no pseudo-terminal pair is needed.
TEST(RunAsPlcWindowIdle, APortThatCannotBeOpenedLeavesTheWindowIdle)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    TLanguage::Load();
    DemoProject demo;
    // A path that does not exist makes the port open fail.
    TFormRunAsPLC form(demo.project, {QStringLiteral("/nonexistent/tty"), 1});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(form.portOpen());
    EXPECT_FALSE(form.running());
    EXPECT_FALSE(form.flowIndicator()->flowing());
    EXPECT_EQ(form.runButton()->text(), "运行");
    // The failure must not raise a modal box, which would block a test run.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message box";
}

// Pictures for review: the window after the example's writes, and the find
// dialog with a hit, in Chinese and in English.
TEST_F(RunAsPlcWindow, Screenshots)
{
    // 1 and 3 match the Lang001.dat and Lang003.dat files open() puts in the folder.
    for (const int language : {1, 3}) {
        open(language);
        ask(WriteBit10);
        ask(WriteWord100);
        ask(ReadWord100);
        QTest::qWait(300); // the pipe moves on a little
        const QString name = QStringLiteral("run-as-plc-lang%1.png").arg(language);
        EXPECT_TRUE(form->grab().save(ArtefactPath(name))) << name.toStdString();
        // Calls the window's methods directly instead of clicking, so each picture shows a known
        // state.
        form->OpenFind();
        form->findDialog()->setText(QStringLiteral("F5"));
        form->FindNext(QStringLiteral("F5"));
        const QString findName = QStringLiteral("run-as-plc-find-lang%1.png").arg(language);
        EXPECT_TRUE(form->findDialog()->grab().save(ArtefactPath(findName)));
        const QString withHit = QStringLiteral("run-as-plc-hit-lang%1.png").arg(language);
        EXPECT_TRUE(form->grab().save(ArtefactPath(withHit)));
        form->findDialog()->reject();
        // Closes this window before the next language builds its own.
        form.reset();
        // The project outlives the loop, so the lamp is turned off again for the next language to
        // start unlit, as the first did.
        demo.lamp->LiveState = false;
    }
}
