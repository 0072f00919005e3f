#pragma once

#include "ProjectProgress.h"

#include <QByteArray>
#include <cstdio>

// The image builder's progress on the terminal: on a terminal a bar redrawn
// in place, otherwise (a pipe, a log file) one line when the build ends.
// It writes to stderr, so the report on stdout stays as it is for programs
// that read it.
class BuildProgressLine
{
public:
    explicit BuildProgressLine(FILE* to = stderr);
    ~BuildProgressLine();
    BuildProgressLine(const BuildProgressLine&) = delete;
    BuildProgressLine& operator=(const BuildProgressLine&) = delete;

    // A progress whose reports go to this line; it must not outlive the line.
    ProjectProgress progress();
    void report(ProjectProgress::Action action, int value);

private:
    void draw();
    void finish();

    FILE* to_;
    bool terminal_;
    int total_ = 0;
    int position_ = 0;
    QByteArray drawnBar_; // the bar last drawn; empty before the first
    bool running_ = false;
};
