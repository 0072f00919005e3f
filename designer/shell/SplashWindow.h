#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <chrono>

// The borderless start-up window, centred on the screen, with one picture
// stretched over it: "flash.bmp" from the program folder when there is one,
// else Designer's own picture when the program runs under its own name, else
// nothing (a renamed copy shows a blank window).
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize WindowSize{280, 120};
    static constexpr std::chrono::milliseconds ShowTime{1000};

    SplashWindow(const QString& programFolder, const QString& executableName, QWidget* parent = nullptr);

    // Whether a program of this file name shows the built-in picture: its
    // name contains "ZD740" in any case, or it is "designer", the name the
    // program is built and installed under.
    static bool showsBuiltInPicture(const QString& executableName);

    // Null when the window stays blank.
    const QPixmap& picture() const { return picture_; }

    // Shows the window centred on the screen and paints it at once, before
    // the rest of the start-up keeps the event loop busy.
    void showCentred();
    // Hides the window once it has been up for ShowTime; start-up does not
    // wait for it.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QElapsedTimer shown_;
};
