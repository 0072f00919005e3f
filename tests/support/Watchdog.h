#pragma once

#include <unistd.h>

// Ends the whole test program when a test runs far past any sane time, for
// tests that would otherwise hang (a FIFO opened for reading waits for a
// writer forever): a hang becomes a failed test run instead of a stuck one.
// The default action of SIGALRM ends the process.
class Watchdog
{
public:
    explicit Watchdog(unsigned seconds = 60) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
