// free-protocol-slave: a substitute PLC that speaks the free protocol on a
// pseudo-terminal, for end-to-end tests of the free-protocol module and of
// the simulator. Not installed.
//
// Usage: free-protocol-slave [--init FILE] [--dump FILE]
//
// Opens a pseudo-terminal, prints the path a master opens (e.g. /dev/pts/7)
// as the first line on stdout, and answers every request frame written there
// until it is killed (SIGTERM or SIGINT end it cleanly). Open the path with
// parity none: pseudo-terminals refuse parity.
//
//   --init FILE  preloads the stores from FILE, one entry a line:
//                  byte STATION ADDRESS VALUE
//                  bit STATION ADDRESS VALUE
//                numbers decimal or 0x hexadecimal, # starts a comment.
//                Words are little-endian in the byte store: the 16-bit value
//                0x1234 at address 100 is "byte 1 100 0x34" and
//                "byte 1 101 0x12".
//   --dump FILE  writes both stores to FILE in the same format at start and
//                again after every write frame ("A", "C", "E", "G"), each
//                time replacing the file in one step.
//
// Exit status: 0 after a signal, 2 for a usage error or an unreadable init
// file, 1 when no pseudo-terminal could be had.
#include "PtyFreeSlave.h"
#include "SlaveStoreFile.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Options
{
    std::string init;
    std::string dump;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--init" || arg == "--dump") && i + 1 < argc)
            (arg == "--init" ? options.init : options.dump) = argv[++i];
        else
            return false;
    }
    return true;
}

void dump(const std::string& path, const TFreeProtocolSlave& slave)
{
    std::string error;
    if (!SlaveStoreFile::save(path, slave, error))
        std::fprintf(stderr, "free-protocol-slave: %s\n", error.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: free-protocol-slave [--init FILE] [--dump FILE]\n");
        return 2;
    }
    // The line thread must not take the signals main waits for.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    PtyFreeSlave slave;
    if (!slave.ok()) {
        std::fprintf(stderr, "free-protocol-slave: %s\n", slave.error().c_str());
        return 1;
    }
    std::string error;
    const bool loaded = options.init.empty() || slave.withSlave([&](TFreeProtocolSlave& s) {
        return SlaveStoreFile::load(options.init, s, error);
    });
    if (!loaded) {
        std::fprintf(stderr, "free-protocol-slave: %s\n", error.c_str());
        return 2;
    }
    if (!options.dump.empty()) {
        slave.withSlave([&](TFreeProtocolSlave& s) { dump(options.dump, s); });
        slave.setObserver([path = options.dump](const TSlaveReport& report, const TFreeProtocolSlave& s) {
            if (report.bitWritten || report.bytesWritten)
                dump(path, s);
        });
    }
    slave.start();
    std::printf("%s\n", slave.path().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    return 0;
}
