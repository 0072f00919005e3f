/*
 * Turns the image builder's progress reports into terminal output. Start, Set and Step move the
 * counters and redraw the bar; End finishes the line and resets the state for the next build. On a
 * terminal the bar is rewritten in place with a carriage return. Elsewhere draw does nothing and
 * finish prints a single summary line. The destructor finishes a line that is still running.
 */
#include "BuildProgressLine.h"

#include "CommandLine.h"

#include <QByteArray>
#include <algorithm>
#include <unistd.h>

BuildProgressLine::BuildProgressLine(FILE* to) : to_(to), terminal_(isatty(fileno(to)) != 0) {}

BuildProgressLine::~BuildProgressLine()
{
    if (running_)
        finish();
}

ProjectProgress BuildProgressLine::progress()
{
    return ProjectProgress([this](ProjectProgress::Action action, int value) { report(action, value); });
}

void BuildProgressLine::report(ProjectProgress::Action action, int value)
{
    switch (action) {
    case ProjectProgress::Action::Start:
        // A negative total counts as zero, which CommandLine::bar draws as a full bar.
        total_ = std::max(value, 0);
        position_ = 0;
        drawnBar_.clear();
        running_ = true;
        break;
    case ProjectProgress::Action::Set:
        position_ = value;
        running_ = true;
        break;
    case ProjectProgress::Action::Step:
        position_ += value;
        running_ = true;
        break;
    case ProjectProgress::Action::End:
        finish();
        return;
    }
    draw();
}

void BuildProgressLine::draw()
{
    if (!terminal_)
        return;
    // done is position_ held at zero or above. A position past the total is shown as it stands,
    // and the printed total is raised to match it.
    const int done = std::clamp(position_, 0, std::max(total_, position_));
    const QByteArray bar = CommandLine::bar(done, total_);
    // Redraw only when the bar moves: a large project has thousands of objects.
    if (bar == drawnBar_ && done != total_)
        return;
    drawnBar_ = bar;
    std::fprintf(to_, "\rbuilding the image: %s %d/%d objects", bar.constData(), done,
                 std::max(total_, done));
    std::fflush(to_);
}

void BuildProgressLine::finish()
{
    // A newline only ends a bar that was actually drawn. Without a drawn bar, the count line
    // stands alone, for example "building the image: 120 objects".
    if (terminal_ && !drawnBar_.isEmpty()) {
        std::fputc('\n', to_);
    } else {
        std::fprintf(to_, "building the image: %d objects\n", std::max(position_, 0));
    }
    std::fflush(to_);
    running_ = false;
    drawnBar_.clear();
    total_ = position_ = 0;
}
