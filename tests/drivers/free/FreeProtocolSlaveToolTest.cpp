// The command-line slave (free-protocol-slave) as other tests use it: start
// it, read the device path from its first line, talk to it through the
// free-protocol module, and find every write in its dump file.
#include "DriverModuleClient.h"
#include "FreeRequests.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace FreeRequests;

extern char** environ;

namespace {

namespace fs = std::filesystem;

DriverModuleClient& freeModule()
{
    return DriverModuleClient::of("ZD740_FREE.so");
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tool in a child process, its stdout on a pipe.
class SlaveProcess
{
public:
    explicit SlaveProcess(std::vector<std::string> args)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), FREE_PROTOCOL_SLAVE_TOOL);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~SlaveProcess()
    {
        stop();
        if (out_ >= 0)
            ::close(out_);
    }

    // The first line of stdout, waiting up to timeout for it.
    std::string firstLine(int timeoutMs = 10000)
    {
        std::string line;
        char c = 0;
        while (line.empty() || line.back() != '\n') {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0 || ::read(out_, &c, 1) != 1)
                break;
            line += c;
        }
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        return line;
    }

    // Ends the process with SIGTERM; its exit status, -1 when it did not
    // exit normally.
    int stop()
    {
        if (pid_ <= 0)
            return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "free-slave-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

TEST(FreeProtocolSlaveTool, AnswersFromItsInitFileAndDumpsEveryWrite)
{
    ASSERT_TRUE(freeModule().loaded()) << freeModule().error();
    TempDir dir;
    const fs::path init = dir.path() / "init.txt";
    const fs::path dump = dir.path() / "dump.txt";
    std::ofstream(init) << "# a word 0x1234 at 100 of station 2, and bit 7\n"
                           "byte 2 100 0x34\n"
                           "byte 2 101 0x12\n"
                           "\n"
                           "bit 2 7 1\n";
    SlaveProcess tool({"--init", init.string(), "--dump", dump.string()});
    ASSERT_TRUE(tool.running());
    const std::string device = tool.firstLine();
    ASSERT_FALSE(device.empty());
    // The stores as loaded are there before the first frame.
    EXPECT_EQ(readFile(dump), "bit 2 7 1\nbyte 2 100 52\nbyte 2 101 18\n");

    ASSERT_TRUE(freeModule().open(device)) << device;
    const auto word = freeModule().ask(wordRead(2, 100, freeModule().typeCode(ZD740_KIND_REGISTER, 1, 1), 1));
    ASSERT_TRUE(word.valid());
    EXPECT_EQ(word.record[23], 0x12);
    EXPECT_EQ(word.record[24], 0x34);
    const auto bit = freeModule().ask(bitRead(2, 7, 0));
    ASSERT_TRUE(bit.valid());
    EXPECT_EQ(bit.record[21], 1);

    // The dump is replaced before the answer goes out.
    ASSERT_TRUE(freeModule().ask(coilWrite(2, 7, false, 0)).valid());
    ASSERT_TRUE(freeModule()
                    .ask(wordWrite(2, 101, freeModule().typeCode(ZD740_KIND_REGISTER, 0, 0), 1, 0xAB))
                    .valid());
    EXPECT_EQ(readFile(dump), "bit 2 7 0\nbyte 2 100 52\nbyte 2 101 171\n");
    freeModule().close();
    EXPECT_EQ(tool.stop(), 0);
}

TEST(FreeProtocolSlaveTool, RefusesABadInitFile)
{
    TempDir dir;
    const fs::path init = dir.path() / "init.txt";
    std::ofstream(init) << "byte 2 100 300\n";
    SlaveProcess tool({"--init", init.string()});
    ASSERT_TRUE(tool.running());
    // No device line: the output ends when the process does.
    EXPECT_EQ(tool.firstLine(), "");
    EXPECT_EQ(tool.stop(), 2);
}
