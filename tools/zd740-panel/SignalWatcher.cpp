/*
 * Uses a socket pair as a self-pipe. The handler writes the signal number into one end, and a
 * notifier on the other end reads it on the event loop and emits stopRequested.
 */
#include "SignalWatcher.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

// This is static because the handler is a static function with no object to reach.
int SignalWatcher::writeEnd_ = -1;

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent) {}

SignalWatcher::~SignalWatcher()
{
    // Default handlers are restored before the socket closes, so a later signal no longer writes
    // to a closed descriptor.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (readEnd_ >= 0)
        ::close(readEnd_);
    if (writeEnd_ >= 0)
        ::close(writeEnd_);
    writeEnd_ = -1;
}

bool SignalWatcher::install()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return false;
    writeEnd_ = ends[0];
    readEnd_ = ends[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalWatcher::readSignal);

    struct sigaction action
    {};
    action.sa_handler = &SignalWatcher::onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

void SignalWatcher::onSignal(int signalNumber)
{
    // Only async-signal-safe calls here: the number goes through the socket.
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd_, &byte, 1);
}

void SignalWatcher::readSignal()
{
    char byte = 0;
    // Only one byte is read per activation. If several signals arrived, the notifier fires again
    // for the rest.
    if (::read(readEnd_, &byte, 1) == 1)
        emit stopRequested(int(byte));
}
