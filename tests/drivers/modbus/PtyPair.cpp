/*
 * Starts socat as a child that links two raw pseudo-terminals into the folder, waits up to 10
 * seconds for both links, then opens the peer end raw and non-blocking for the test. device_ is
 * set only after every step worked, so an empty device() marks any failure.
 */
#include "PtyPair.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

PtyPair::PtyPair(const std::string& folder)
{
    const std::string module = folder + "/module";
    const std::string peer = folder + "/peer";
    // Stale links would end the wait below before this socat made its own.
    unlink(module.c_str());
    unlink(peer.c_str());
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string a = "pty,raw,echo=0,link=" + module;
        const std::string b = "pty,raw,echo=0,link=" + peer;
        execlp("socat", "socat", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (access(module.c_str(), F_OK) != 0 || access(peer.c_str(), F_OK) != 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    peer_ = open(peer.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios tio{};
    if (peer_ < 0 || tcgetattr(peer_, &tio) != 0)
        return;
    cfmakeraw(&tio);
    tcsetattr(peer_, TCSANOW, &tio);
    device_ = module;
}

PtyPair::~PtyPair()
{
    if (peer_ >= 0)
        close(peer_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::vector<unsigned char> PtyPair::read(std::size_t count, std::chrono::milliseconds timeout)
{
    std::vector<unsigned char> bytes;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // On timeout returns what came so far; the result can also exceed count, as one read takes up
    // to 256 bytes.
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{peer_, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0)
            break;
        unsigned char chunk[256];
        const ssize_t n = ::read(peer_, chunk, sizeof chunk);
        if (n > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

void PtyPair::write(const std::vector<unsigned char>& bytes)
{
    if (::write(peer_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        return;
}
