/*
 * Logs each reported exception to except.txt and hands its message to a replaceable presenter,
 * with a guard that keeps a second message from showing while one is still up.
 */
#include "ExceptionHandler.h"

#include "LogWriters.h"

#include <QMessageBox>

namespace {

void showErrorBox(const QString& message)
{
    QMessageBox::critical(nullptr, QStringLiteral("Error"), message);
}

ExceptionHandler::Presenter& presenter()
{
    static ExceptionHandler::Presenter p = showErrorBox;
    return p;
}

bool presenting = false;

} // namespace

void ExceptionHandler::setPresenter(Presenter p)
{
    // A null presenter brings back the error box.
    presenter() = p ? std::move(p) : Presenter(showErrorBox);
}

void ExceptionHandler::handle(const std::exception& e)
{
    handle(ExceptionClassName(e), QString::fromLocal8Bit(e.what()));
}

void ExceptionHandler::handle(const QString& className, const QString& message)
{
    // The line goes first: it is there even if the program never returns from the box.
    AppendExceptionLog(className, message);
    if (presenting)
        return;
    presenting = true;
    struct Reset
    {
        // Clears the guard on any way out of handle, even when the presenter throws.
        ~Reset() { presenting = false; }
    } reset;
    presenter()(message);
}
