#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The pictures Designer carries itself, for when the program folder has no
// "flash.bmp" or "icon.ico" of its own.

// The start-up picture: the panel's name on a dark panel face.
QPixmap BuiltInSplashPicture(const QSize& size);

// The application icon: a small panel face.
QIcon BuiltInApplicationIcon();
