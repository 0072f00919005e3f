#pragma once

#include <optional>

class TProgramObj;

// The screen numbers the screen dialogs offer. The panel's download image
// keeps a screen number in one byte, so a screen above 255 could never be
// downloaded: the dialogs offer 1..255 for screens and 0..255 for the
// up/down links (0: the key does nothing). A file that already holds larger
// numbers still opens; the image builder names such a screen.
class TFormScreenNumbers
{
public:
    static constexpr int First = 1;
    static constexpr int Last = 255;
    static constexpr int FirstLink = 0;
    static constexpr int LastLink = 255;

    static bool offered(int screenNo) { return screenNo >= First && screenNo <= Last; }
    static int clampLink(int link)
    {
        return link < FirstLink ? FirstLink : link > LastLink ? LastLink : link;
    }
    // The smallest offered number no screen of the project uses.
    static std::optional<int> firstFree(const TProgramObj& project);
};
