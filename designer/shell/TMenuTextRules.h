#pragma once

#include <QPoint>
#include <QString>

// The rules of the built-in menu texts that the two menu text dialogs share:
// what each text number may be, its default text, and where a press on the
// 432 x 144 picture lands in the panel's 192 x 64 dots.
struct TMenuTextRules
{
    static constexpr int FirstText = 1001;
    static constexpr int LastText = 1020;
    static constexpr int PictureWidth = 432;
    static constexpr int PictureHeight = 144;

    int maxChars = 24;
    bool xEnabled = true;
    int xMin = 0;
    int xMax = 183;
    bool yEnabled = true;
    int yMax = 48;

    // The lines of the password menu (1002..1004) stand at a fixed place,
    // right of the panel's cursor column; the password prompt (1005) on a
    // fixed line.
    static TMenuTextRules ForText(int textNo);

    // The language key of a text number's default text (1001..1012), 0 for
    // the numbers without one.
    static int DefaultKey(int textNo);
    // The default text of a number in the current language (the built-in
    // Chinese text without a language file; empty for 1013..1020).
    static QString DefaultText(int textNo);

    // The panel dot under a picture pixel: each coordinate over 2.25,
    // rounded half to even, kept inside 0..191 and 0..63.
    static QPoint DotAt(const QPoint& pixel);

    // The widths the text of a field is fitted to: the whole panel (192
    // dots, 432 pixels) while X is free, else from the fixed X to the right
    // edge.
    struct FitWidths
    {
        int panel = 192;
        int editor = 432;
    };
    static FitWidths WidthsFor(bool xEnabled, int x);
};
