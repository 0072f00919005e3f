#pragma once

#include <QString>
#include <exception>
#include <functional>

// The one place where exceptions that reach the message loop end up: except.txt
// gets a dated line with the class name and the message, the user sees the
// message in an "Error" box, and the program goes on running.
class ExceptionHandler
{
public:
    // Shows a message; the default opens a modal error box. Tests replace it so
    // they never block on a window.
    using Presenter = std::function<void(const QString& message)>;
    static void setPresenter(Presenter presenter);

    // An exception that comes while the message of an earlier one is still on
    // the screen is logged but not shown: a handler that fails at every event
    // would otherwise stack boxes until the program runs out of stack.
    static void handle(const std::exception& e);
    static void handle(const QString& className, const QString& message);
};
