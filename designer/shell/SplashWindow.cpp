/*
 * The start-up window: the constructor picks the picture, showCentred paints it at once and starts
 * the clock, finish hides the window once ShowTime has passed since it appeared, and paintEvent
 * stretches the picture over the window or fills it with the palette's window colour.
 */
#include "SplashWindow.h"

#include "AppPaths.h"
#include "RegularFile.h"
#include "SplashPictures.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QTimer>

SplashWindow::SplashWindow(const QString& programFolder, const QString& executableName, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // Showing it does not take focus from other windows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the main window within the first second must still end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(WindowSize);
    const QString flash = AppPaths::resolveName(programFolder, QStringLiteral("flash.bmp"));
    // Only a regular file: a FIFO in its place would hold start-up forever.
    if (RegularFile::check(flash).ok())
        picture_.load(flash);
    if (picture_.isNull() && showsBuiltInPicture(executableName))
        picture_ = BuiltInSplashPicture(WindowSize);
}

bool SplashWindow::showsBuiltInPicture(const QString& executableName)
{
    const QString name = QFileInfo(executableName).fileName();
    // "designer.exe" matches by its base name and "zd740-old" by containing the letters;
    // "designer.bak.exe" has the base name "designer.bak" and does not match.
    return name.contains(QStringLiteral("ZD740"), Qt::CaseInsensitive) ||
           QFileInfo(name).completeBaseName().compare(QStringLiteral("designer"), Qt::CaseInsensitive) == 0;
}

void SplashWindow::showCentred()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), WindowSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    repaint();
    // User input is held back, so no click reaches a half-built program; the window is painted
    // before start-up blocks the loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    shown_.start();
}

void SplashWindow::finish()
{
    // Never shown counts as a full ShowTime, so it hides at once; shown 300 ms ago, it hides after
    // another 700 ms.
    const auto left =
        ShowTime - std::chrono::milliseconds(shown_.isValid() ? shown_.elapsed() : ShowTime.count());
    if (left.count() <= 0)
        hide();
    else
        QTimer::singleShot(left, this, &QWidget::hide);
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), picture_);
}
