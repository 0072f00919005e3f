#pragma once

#include <QImage>
#include <QString>

// The picture the bitmap tool places: read from a file chosen by the user,
// cut to the panel and reduced to black and white.
class TCanvasEditPicture
{
public:
    struct Loaded
    {
        QImage picture;          // null when nothing was loaded
        QString error;           // why, for a picture that could not be read
        bool iconFailed = false; // an icon file failed: the user gets the reader's own words
    };

    // The format is taken from the file's extension alone (".BMP", ".JPG",
    // ".JPEG", ".ICO", in any case); a file whose content does not match it
    // is not read. Only the top left 192 x 64 pixels are kept, and a pixel
    // becomes white when round(0.3 R + 0.59 G + 0.11 B) is above 128.
    static Loaded Load(const QString& path);

    // The top left part of a picture that fits the panel, in black and white.
    static QImage ForPanel(const QImage& picture);
};
