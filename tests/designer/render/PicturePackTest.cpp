/*
 * Checks that the picture packs built with the program load and hand out images by name, and that
 * a missing or corrupt pack gives no pictures. It also checks that cursor shapes stay the system
 * shapes until their pictures load. Last, installing the renderer reports which packs failed, with
 * messages built from the language file's captions.
 */
#include "RendererSetup.h"
#include "TCursorShapes.h"
#include "TPicturePack.h"
#include "TempProgramFolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PicturePack, KeysLampsAndDigitsByName)
{
    TPicturePack keys(QStringLiteral("kelvo"));
    ASSERT_TRUE(keys.load(QStringLiteral(ZD740_BIN_DIR "/lib/kelvo.rcc")));
    // Sizes are pinned per name: most keys are 36 x 36, but mKeyent132 is 32 x 32.
    EXPECT_EQ(keys.picture("mKeyleft0").size(), QSize(36, 36));
    EXPECT_EQ(keys.picture("mKeyjiajiang2").size(), QSize(36, 36));
    EXPECT_EQ(keys.picture("mKeyent132").size(), QSize(32, 32));
    EXPECT_FALSE(keys.picture("mkeysou1").isNull());
    EXPECT_FALSE(keys.picture("mlihgt11").isNull());
    // An unknown name gives a null image rather than a failed call.
    EXPECT_TRUE(keys.picture("mKeynothing0").isNull());

    TPicturePack digits(QStringLiteral("glyphbin"));
    ASSERT_TRUE(digits.load(QStringLiteral(ZD740_BIN_DIR "/lib/glyphbin.rcc")));
    const QImage seven = digits.picture("mftext007");
    // This is an ASSERT because the loop below reads all 18 x 36 dots; a smaller image would be
    // read outside its bounds.
    ASSERT_EQ(seven.size(), QSize(18, 36));
    EXPECT_EQ(digits.picture("mftext1026").size(), QSize(36, 72));
    // Unlit dots carry the transparent colour; lit ones are white.
    EXPECT_EQ(seven.pixelColor(0, 0), QColor(0, 128, 128));
    bool lit = false;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 18; ++x)
            lit = lit || seven.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(lit);
}

TEST(PicturePack, AMissingOrBrokenPackGivesNoPictures)
{
    QTemporaryDir dir;
    TPicturePack pack(QStringLiteral("kelvo"));
    // The pack is left unloaded after both a missing file and a file of junk bytes, so no name
    // yields a picture.
    EXPECT_FALSE(pack.load(dir.path() + "/kelvo.rcc"));
    QFile junk(dir.path() + "/junk.rcc");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a resource file");
    junk.close();
    EXPECT_FALSE(pack.load(junk.fileName()));
    EXPECT_FALSE(pack.isLoaded());
    EXPECT_TRUE(pack.picture("mKeyleft0").isNull());
}

TEST(CursorShapes, PicturesReplaceTheSystemShapes)
{
    TCursorShapes shapes;
    // Before any load, shape numbers map to system cursors, and an unknown number such as 99 falls
    // back to the arrow.
    EXPECT_EQ(shapes.shape(4).shape(), Qt::CrossCursor);
    EXPECT_EQ(shapes.shape(14).shape(), Qt::SizeAllCursor);
    EXPECT_EQ(shapes.shape(99).shape(), Qt::ArrowCursor);

    QTemporaryDir empty;
    // A folder without the cursor pictures fails, and the system shape stays in place.
    EXPECT_FALSE(shapes.load(empty.path() + "/"));
    EXPECT_EQ(shapes.shape(10).shape(), Qt::SizeVerCursor);

    ASSERT_TRUE(shapes.load(QStringLiteral(ZD740_BIN_DIR "/lib/")));
    EXPECT_EQ(shapes.shape(10).shape(), Qt::BitmapCursor);
    // Once the pictures are loaded, each shape keeps its own hot spot.
    EXPECT_EQ(shapes.shape(14).hotSpot(), QPoint(16, 16));
    EXPECT_EQ(shapes.shape(1).hotSpot(), QPoint(1, 1));
}

TEST(PicturePack, StartUpSaysWhichPacksAreMissingOrBroken)
{
    TempProgramFolder folder;
    // Only the three captions used by the load messages are supplied; kelvo.rcc is never written,
    // so it is missing, while glyphbin.rcc holds junk.
    folder.write(QStringLiteral("lang/Lang003.dat"),
                 QByteArrayLiteral("[CAPTION]\r\nCAPTIONM293=Cannot load\r\nCAPTIONM294=no keys\r\n"
                                   "CAPTIONM295=File not found:\r\n"));
    folder.write(QStringLiteral("lib/glyphbin.rcc"), "not a resource file");
    // The renderer is removed at once because only the returned result is checked.
    const TPictureLibrary::LoadResult result = InstallRenderer(folder.path(QStringLiteral("lib/")));
    UninstallRenderer();
    EXPECT_FALSE(result.keysLoaded);
    EXPECT_FALSE(result.digitsLoaded);

    const QString kelvo = folder.path(QStringLiteral("lib/kelvo.rcc"));
    const QString glyphs = folder.path(QStringLiteral("lib/glyphbin.rcc"));
    // A missing pack uses caption 295 then the path; a broken one puts caption 293, the path and
    // caption 294 apart with two spaces.
    EXPECT_EQ(PictureLoadMessages(result, 3),
              QStringList({"File not found: " + kelvo, "Cannot load  " + glyphs + "  no keys"}));
    // Key 295 carries the only text when the language has no file: the
    // message still names the file.
    EXPECT_TRUE(PictureLoadMessages(result, 9).first().endsWith(u' ' + kelvo));
}
