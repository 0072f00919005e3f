#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// A socat pseudo-terminal pair whose far end the test itself plays: it reads
// what the module sent and answers with bytes of its choice (broken frames
// that no real server sends).
class PtyPair
{
public:
    explicit PtyPair(const std::string& folder);
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // The module's end; empty when socat did not start.
    const std::string& device() const { return device_; }
    // Waits for bytes from the module until count came or timeout passed.
    std::vector<unsigned char> read(std::size_t count, std::chrono::milliseconds timeout);
    void write(const std::vector<unsigned char>& bytes);

private:
    pid_t pid_ = -1;
    int peer_ = -1;
    std::string device_;
};
