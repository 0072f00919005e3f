/*
 * Checks SingleInstance, which lets one copy of the program per server name listen on a local
 * socket. The first copy's start() returns false and listens. A later copy's start() returns true
 * without listening and makes the listener emit raiseRequested, so the later copy still starts. A
 * socket file with no listener behind it is taken over. When the listening copy is destroyed, a
 * waiting copy takes its place and emits tookOver.
 */
#include "SingleInstance.h"

#include <QLocalSocket>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int Wait = 10000; // generous: the machine may be busy

class SingleInstanceTest : public ::testing::Test
{
protected:
    QString name() const { return dir.filePath("ZD740-VANTOQEM"); }
    QTemporaryDir dir;
};

// What a crashed copy leaves behind: the socket file, nobody listening on it.
void leaveDeadSocket(const QString& path)
{
    // The socket is bound but never listened on, then closed. The file that bind created stays
    // behind, so a connection to it fails just as it would after a crash.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

} // namespace

TEST_F(SingleInstanceTest, ASecondCopyBringsTheFirstWindowForwardAndStartsAnyway)
{
    QMainWindow window;
    window.setWindowTitle("ZD740");
    window.show();
    window.setWindowState(Qt::WindowMinimized);

    SingleInstance first(name());
    EXPECT_FALSE(first.start());
    ASSERT_TRUE(first.isListening());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    SingleInstance second(name());
    EXPECT_TRUE(second.start());
    EXPECT_FALSE(second.isListening());
    // The signal may already have fired inside second.start(), before wait() begins; the size
    // check accepts that case instead of counting it as a time-out.
    ASSERT_TRUE(raised.wait(Wait) || raised.size() == 1);
    // The window is captioned exactly ZD740, the caption raiseWindow matches, so the raise request
    // must undo its minimised state.
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedCopyIsTakenOver)
{
    leaveDeadSocket(name());
    ASSERT_TRUE(QFile::exists(name()));
    SingleInstance copy(name());
    EXPECT_FALSE(copy.start());
    EXPECT_TRUE(copy.isListening());

    QLocalSocket probe;
    probe.connectToServer(name());
    EXPECT_TRUE(probe.waitForConnected(Wait));
}

TEST_F(SingleInstanceTest, WhenTheFirstCopyEndsAnotherAnswersForIt)
{
    auto first = std::make_unique<SingleInstance>(name());
    first->start();
    SingleInstance second(name());
    ASSERT_TRUE(second.start());
    QSignalSpy tookOver(&second, &SingleInstance::tookOver);

    first.reset();
    ASSERT_TRUE(tookOver.wait(Wait) || tookOver.size() == 1);
    EXPECT_TRUE(second.isListening());

    QSignalSpy raised(&second, &SingleInstance::raiseRequested);
    SingleInstance third(name());
    EXPECT_TRUE(third.start());
    EXPECT_TRUE(raised.wait(Wait) || raised.size() == 1);
}

TEST_F(SingleInstanceTest, OnlyTheRequestOfACopyBringsTheWindowForward)
{
    SingleInstance first(name());
    first.start();
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    QLocalSocket copy;
    copy.connectToServer(name());
    ASSERT_TRUE(copy.waitForConnected(Wait));
    // The raise line arrives in two pieces around a flush, between lines that are not raise;
    // exactly one raiseRequested may come of it.
    copy.write("hello\n");
    copy.write("ra");
    copy.flush();
    copy.write("ise\nwatch\n");
    ASSERT_TRUE(raised.wait(Wait) || raised.size() == 1);
    EXPECT_EQ(raised.size(), 1);

    // A long line without an end is nobody we know: the copy hangs up.
    QLocalSocket stranger;
    stranger.connectToServer(name());
    ASSERT_TRUE(stranger.waitForConnected(Wait));
    QSignalSpy hungUp(&stranger, &QLocalSocket::disconnected);
    stranger.write(QByteArray(4096, 'x'));
    EXPECT_TRUE(hungUp.wait(Wait) || hungUp.size() == 1);
    EXPECT_EQ(raised.size(), 1);
}

TEST(SingleInstanceWindow, OnlyAVisibleWindowCaptionedExactlyZD740IsBroughtForward)
{
    struct Case
    {
        const char* caption;
        bool visible;
        bool found;
    };
    const Case cases[] = {
        {"ZD740", true, true},
        {"ZD740 - demo.lzd", true, false},
        {"zd740", true, false},
        {"ZD740", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each case gets its own window, destroyed at the end of the iteration, so each lookup
        // sees only that case's window.
        QMainWindow window;
        window.setWindowTitle(c.caption);
        window.setVisible(c.visible);
        EXPECT_EQ(SingleInstance::raiseWindow("ZD740"), c.found);
    }
}

TEST(SingleInstanceName, IsTheUsersOwn)
{
    const QString name = SingleInstance::userServerName();
    EXPECT_TRUE(name.contains("ZD740-VANTOQEM"));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        EXPECT_TRUE(name.endsWith(QString::number(::getuid())));
    }
}
