// zd740 render of the example project against reviewed reference pictures:
// the panel's dots exactly, the editor's picture up to a few pixels of
// anti-aliasing-free font drawing that a font update may move.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");
const QString Demo = QStringLiteral(ZD740_DEMO_PROJECT);
const QString References = QStringLiteral(ZD740_SOURCE_DIR "/tests/tools/reference/");

// Renders every screen of the example project; returns the output pattern's folder.
bool renderAll(const QTemporaryDir& dir, const QStringList& extra)
{
    QProcess zd740;
    zd740.start(Zd740,
                QStringList{"render", Demo, "--all", "--lang", "1", "-o", dir.filePath("out.png")} + extra);
    return zd740.waitForFinished(60000) && zd740.exitStatus() == QProcess::NormalExit &&
           zd740.exitCode() == 0;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

struct Case
{
    const char* kind; // reference file name part
    QStringList options;
    QSize size;
    int tolerance; // pixels that may differ
};

class RenderReference : public testing::TestWithParam<Case>
{};

TEST_P(RenderReference, EachScreenMatchesItsReviewedPicture)
{
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(renderAll(dir, c.options));
    for (int screen = 1; screen <= 3; ++screen) {
        SCOPED_TRACE(screen);
        const QImage made = QImage(dir.filePath(QStringLiteral("out-%1.png").arg(screen)))
                                .convertToFormat(QImage::Format_RGB32);
        const QImage reference = QImage(References + QStringLiteral("demo-%1-%2.png").arg(c.kind).arg(screen))
                                     .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(made.size(), c.size);
        ASSERT_EQ(reference.size(), c.size);
        EXPECT_LE(differingPixels(made, reference), c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, RenderReference,
                         testing::Values(Case{"panel", {"--panel"}, {192, 64}, 0},
                                         Case{"editor", {}, {432, 144}, 120}),
                         [](const auto& info) { return std::string(info.param.kind); });

// Reversed static texts in the Chinese and the English interface: each
// light box as large as its object, no character cut at its end.
TEST(RenderReference, ReversedTextsMatchTheirReviewedPictures)
{
    QTemporaryDir dir;
    QProcess create;
    create.start(Zd740, {"create", References + "reversed-texts.json", "-o", dir.filePath("reversed.lzd")});
    ASSERT_TRUE(create.waitForFinished(60000) && create.exitCode() == 0);
    for (const int language : {1, 3}) {
        SCOPED_TRACE(language);
        const QString out = dir.filePath(QStringLiteral("reversed-%1.png").arg(language));
        QProcess zd740;
        zd740.start(Zd740,
                    {"render", dir.filePath("reversed.lzd"), "--lang", QString::number(language), "-o", out});
        ASSERT_TRUE(zd740.waitForFinished(60000) && zd740.exitStatus() == QProcess::NormalExit &&
                    zd740.exitCode() == 0);
        const QImage made = QImage(out).convertToFormat(QImage::Format_RGB32);
        const QImage reference = QImage(References + QStringLiteral("reversed-texts-%1.png").arg(language))
                                     .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(made.size(), QSize(432, 144));
        ASSERT_EQ(reference.size(), made.size());
        EXPECT_LE(differingPixels(made, reference), 120);
    }
}

TEST(RenderPanel, LitDotsAreWhiteAndEverythingElseBlack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(renderAll(dir, {"--panel"}));
    const QImage panel = QImage(dir.filePath("out-1.png")).convertToFormat(QImage::Format_RGB32);
    int lit = 0;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x) {
            const QRgb dot = panel.pixel(x, y);
            ASSERT_TRUE(dot == qRgb(255, 255, 255) || dot == qRgb(0, 0, 0));
            lit += dot == qRgb(255, 255, 255);
        }
    EXPECT_GT(lit, 0);
}

} // namespace
