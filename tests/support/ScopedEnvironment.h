#pragma once

// Environment variables and resource limits a test sets, put back as they
// were when the guard goes (also when an assertion ends the test early), so
// that no later test runs with them.
//
//     ScopedEnvironment env;
//     env.set("ZD740_PROGRAM_FOLDER", folder.toLocal8Bit());
//     env.limit(RLIMIT_FSIZE, 1000);

#include <QByteArray>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <vector>

class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { restore(); }

    // Puts everything back now, for fixtures that must act after it (a
    // rescan of the catalogue once the program folder is the usual one).
    void restore()
    {
        // Last change first, so a name set twice ends with its first value.
        for (auto it = limits_.rbegin(); it != limits_.rend(); ++it)
            setrlimit(it->resource, &it->old);
        for (auto it = variables_.rbegin(); it != variables_.rend(); ++it) {
            if (it->old)
                qputenv(it->name.constData(), *it->old);
            else
                qunsetenv(it->name.constData());
        }
        if (fileSizeSignal_)
            std::signal(SIGXFSZ, *fileSizeSignal_);
        limits_.clear();
        variables_.clear();
        fileSizeSignal_.reset();
    }

    void set(const char* name, const QByteArray& value)
    {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }

    // Lowers the soft limit of resource; false when the system refuses. A
    // file-size limit also ignores SIGXFSZ meanwhile, so that a write past it
    // fails instead of ending the test program.
    bool limit(int resource, rlim_t soft)
    {
        rlimit old{};
        if (getrlimit(resource, &old) != 0)
            return false;
        rlimit lowered = old;
        lowered.rlim_cur = soft;
        if (setrlimit(resource, &lowered) != 0)
            return false;
        limits_.push_back({resource, old});
        if (resource == RLIMIT_FSIZE && !fileSizeSignal_)
            fileSizeSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }

private:
    void remember(const char* name)
    {
        Variable v{name, std::nullopt};
        if (qEnvironmentVariableIsSet(name))
            v.old = qgetenv(name);
        variables_.push_back(std::move(v));
    }

    struct Variable
    {
        QByteArray name;
        std::optional<QByteArray> old;
    };
    struct Limit
    {
        int resource;
        rlimit old;
    };
    std::vector<Variable> variables_;
    std::vector<Limit> limits_;
    std::optional<void (*)(int)> fileSizeSignal_;
};
