/*
 * Tests that exceptions thrown from Qt slots and timers are caught by ExceptionHandler, shown
 * through its presenter and logged as one line each in except.txt, while the window keeps working.
 * The fixture swaps the presenter for a lambda that records each message in `shown` and can run
 * `whileShown`, which stands in for events that arrive while a message box is open.
 * FailingCommandWindow puts one throwing action and one counting action on a toolbar, and `click`
 * sends a real mouse click to the button of each action. `logLines` reads the log back from the
 * temporary program folder.
 */
#include "ExceptionHandler.h"

#include "EConvertError.h"
#include "GbkCodec.h"
#include "TempProgramFolder.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A window with a command whose slot fails, the way a property field that
// does not parse fails, and a command that works.
class FailingCommandWindow : public QMainWindow
{
public:
    FailingCommandWindow()
    {
        auto* bar = addToolBar("commands");
        failing = bar->addAction("Apply");
        // The lambda throws the way a field that fails to parse does. The class name EConvertError
        // then appears at the start of the logged text.
        QObject::connect(failing, &QAction::triggered,
                         [] { throw EConvertError("'abc' is not a valid integer value"); });
        working = bar->addAction("Count");
        // `worked` goes up only when this command runs, so it shows that clicks are still handled
        // after a failure.
        QObject::connect(working, &QAction::triggered, [this] { ++worked; });
        show();
    }

    void click(QAction* action)
    {
        // The first QToolBar is the only one, added in the constructor. The cast gives the
        // QToolButton that Qt made for the action.
        auto* button = qobject_cast<QToolButton*>(findChild<QToolBar*>()->widgetForAction(action));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QAction* failing = nullptr;
    QAction* working = nullptr;
    int worked = 0;
};

class ExceptionHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every presented message is recorded first, so a nested failure raised inside
        // `whileShown` still counts as shown only if the handler calls the presenter again.
        ExceptionHandler::setPresenter([this](const QString& message) {
            shown << message;
            if (whileShown)
                whileShown();
        });
    }
    // The presenter lambda captures `this`, which dies with the fixture, so an empty presenter is
    // set back after each test.
    void TearDown() override { ExceptionHandler::setPresenter({}); }

    QStringList logLines() const
    {
        // The log is GBK with CRLF line ends. SkipEmptyParts drops the empty piece that the last
        // CRLF would leave.
        return GbkCodec::toUnicode(folder.read("except.txt")).split("\r\n", Qt::SkipEmptyParts);
    }

    TempProgramFolder folder;
    QStringList shown;
    std::function<void()> whileShown;
};

} // namespace

TEST_F(ExceptionHandlerTest, AFailingCommandShowsItsMessageOnceLogsOneLineAndTheWindowStaysUsable)
{
    FailingCommandWindow window;
    window.click(window.failing);

    ASSERT_EQ(shown, QStringList{"'abc' is not a valid integer value"});
    const QStringList lines = logLines();
    // Example line: "[<time>]  EConvertError'abc' ...". `close` finds the two spaces after the
    // bracket, `mid(1, close - 1)` is the time, and `mid(close + 3)` skips "]  ".
    ASSERT_EQ(lines.size(), 1);
    // "[" date and time "]  " class name and message run together.
    const qsizetype close = lines[0].indexOf("]  ");
    ASSERT_TRUE(lines[0].startsWith(u'[') && close > 1) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].mid(1, close - 1).trimmed().isEmpty());
    EXPECT_EQ(lines[0].mid(close + 3), "EConvertError'abc' is not a valid integer value");

    window.click(window.working);
    window.click(window.failing);
    EXPECT_EQ(window.worked, 1);
    EXPECT_EQ(shown.size(), 2);
    // The second failure is shown and logged again, so both counts reach 2.
    EXPECT_EQ(logLines().size(), 2);
}

TEST_F(ExceptionHandlerTest, ExceptionsFromTimersAndOtherLibrariesTakeTheSameRoad)
{
    // A zero-delay timer throws from the event loop, not from a user action. QTRY keeps processing
    // events for up to 10000 ms until the message arrives.
    QTimer::singleShot(0, [] { throw std::out_of_range("screen 300 does not exist"); });
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 10000);
    EXPECT_EQ(shown[0], "screen 300 does not exist");
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].endsWith("]  out_of_rangescreen 300 does not exist"));
}

TEST_F(ExceptionHandlerTest, AFailureWhileAMessageIsOnTheScreenIsLoggedButNotShownAgain)
{
    FailingCommandWindow window;
    int nested = 0;
    // While the box is up its event loop runs, and the same command fails again.
    whileShown = [&] {
        // The first failure presents and logs. The nested click fails again and is logged, but the
        // presenter is not called, so this runs once. The log ends with two lines, and the cap of
        // 3 bounds the recursion.
        if (++nested <= 3)
            window.click(window.failing);
    };
    window.click(window.failing);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(logLines().size(), 2);

    whileShown = nullptr;
    window.click(window.failing);
    // With `whileShown` cleared, the box has closed before this click.
    EXPECT_EQ(shown.size(), 2) << "the next failure after the box is shown again";
}
