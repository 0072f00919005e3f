// The screen header of the download image: the screen's description as the
// panel gets it.

#include "BuildDownloadImage.h"
#include "GbkCodec.h"
#include "LibProgramFolder.h"
#include "TCharMetrics.h"
#include "TProgramObj.h"

#include <gtest/gtest.h>

namespace {

constexpr int FirstScreen = 134; // image offset of the first screen

int u8(const QByteArray& b, int at)
{
    return std::uint8_t(b[at]);
}

// The header holds at most 32 bytes of the description, and only whole
// characters: half a Chinese character would take the byte after the
// description as its second half on the panel.
TEST(ScreenHeader, TheDescriptionKeepsWholeCharactersWithin32Bytes)
{
    const QString chinese16(16, QChar(0x753B)); // 画, two bytes each
    const struct
    {
        const char* name;
        QString description;
        QString inHeader;
    } rows[] = {
        {"32 bytes", QString(32, u'x'), QString(32, u'x')},
        {"33 bytes", QString(33, u'x'), QString(32, u'x')},
        {"16 Chinese", chinese16, chinese16},
        {"17 Chinese", chinese16 + QChar(0x753B), chinese16},
        {"x and 16 Chinese: the limit at an odd byte", u'x' + chinese16, u'x' + chinese16.left(15)},
        {"x, 15 Chinese, y: 32 bytes", u'x' + chinese16.left(15) + u'y', u'x' + chinese16.left(15) + u'y'},
    };
    LibProgramFolder folder; // the build's panel fonts
    TProgramObj project;     // one empty screen
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        project.Screens.front()->Description = GbkCodec::fromUnicode(row.description);
        const QByteArray image = BuildDownloadImage(project, {}).bytes;
        const QByteArray expected = GbkCodec::fromUnicode(row.inHeader);
        EXPECT_EQ(u8(image, FirstScreen + 2), 13 + expected.size());
        EXPECT_EQ(u8(image, FirstScreen + 12), expected.size());
        EXPECT_EQ(image.mid(FirstScreen + 13, expected.size()), expected);
        EXPECT_EQ(u8(image, FirstScreen + 13 + int(expected.size())), 0xFF) << "the end record follows";
    }
    CharMetrics() = TCharMetrics(); // the next test loads its own
}

} // namespace
