// The download sequence's controller against a small panel on a
// pseudo-terminal: the image name byte of the built-in text set, what the
// image builder leaves out, and builds that must not reach the panel.

#include "BuildDownloadImage.h"
#include "DownloadFrames.h"
#include "PanelCommands.h"
#include "PtyPanel.h"
#include "TDownloadController.h"
#include "TLcdBitmap.h"
#include "TProgramObj.h"
#include "TempProgramFolder.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int GenerousWaitMs = 60000;

// A program with built-in text sets: each set is a few recognisable bytes.
class TextSetExtras : public IDownloadExtras
{
public:
    std::optional<int> pictureLibraryVersion() const override { return std::nullopt; }
    TLinkResult<TPictureLibraryWrites> pictureLibraryFrames() const override
    {
        return TPictureLibraryWrites{};
    }
    bool hasTextSet(TTextSet, int) const override { return true; }
    TLinkResult<QByteArray> textResourceImage(TTextSet set, int language) const override
    {
        asked.push_back({set, language});
        return texts(set);
    }
    static QByteArray texts(TTextSet set)
    {
        return QByteArray(300, char(set == TTextSet::User ? 0x66 : 0x33));
    }

    mutable std::vector<std::pair<TTextSet, int>> asked;
};

struct Outcome
{
    bool ended = false;
    bool success = false;
    QString caption, message;
    QStringList warnings;
};

class DownloadController : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(panel.ok());
        TDownloadController::setLastTextSetId(0);
    }
    void TearDown() override { TDownloadController::setLastTextSetId(0); }

    Outcome run(const TProgramObj& project, const IDownloadExtras* extras = nullptr, int userMenu = 0)
    {
        TDownloadRequest request;
        request.device = panel.slavePath();
        request.settings.language = Language;
        request.settings.systemPolicy = TSystemPolicy::Never;
        request.settings.userMenu = userMenu;
        TDownloadController controller(project, request, extras);
        Outcome outcome;
        QObject::connect(&controller, &TDownloadController::buildWarnings,
                         [&](const QStringList& warnings) { outcome.warnings += warnings; });
        QObject::connect(&controller, &TDownloadController::finished,
                         [&](bool success, const QString& caption, const QString& message) {
                             outcome = {true, success, caption, message, outcome.warnings};
                         });
        controller.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.ended; }, GenerousWaitMs));
        EXPECT_FALSE(controller.link().port().isOpen());
        return outcome;
    }

    static constexpr int Language = 3;
    TempProgramFolder folder;
    PtyPanel panel;
};

TEST_F(DownloadController, TheImageNamesTheTextSetSentWithIt)
{
    TProgramObj project;
    TextSetExtras extras;

    // The panel speaks another language: this language's set goes, and the
    // image is named after it.
    panel.languageCode = 1;
    Outcome outcome = run(project, &extras);
    ASSERT_TRUE(outcome.success) << outcome.message.toStdString();
    EXPECT_EQ(extras.asked, (std::vector<std::pair<TTextSet, int>>{{TTextSet::Language, Language}}));
    EXPECT_EQ(panel.memory.mid(0x0800, 3), QByteArray::fromHex("55AA03"));
    EXPECT_EQ(panel.memory.mid(0xF200, 300), TextSetExtras::texts(TTextSet::Language));
    EXPECT_EQ(TDownloadController::lastTextSetId(), Language);

    // The panel has the language now: no set goes, the image keeps the name
    // of the set sent last.
    panel.languageCode = Language;
    panel.memory.fill('\xFF');
    outcome = run(project, &extras);
    ASSERT_TRUE(outcome.success) << outcome.message.toStdString();
    EXPECT_EQ(extras.asked.size(), 1u);
    EXPECT_EQ(panel.memory.mid(0x0800, 3), QByteArray::fromHex("55AA03"));
    EXPECT_EQ(panel.memory.mid(0xF200, 300), QByteArray(300, '\xFF'));

    // The user's own set is named 250.
    outcome = run(project, &extras, 1);
    ASSERT_TRUE(outcome.success) << outcome.message.toStdString();
    EXPECT_EQ(extras.asked.back(), (std::pair<TTextSet, int>{TTextSet::User, Language}));
    EXPECT_EQ(static_cast<unsigned char>(panel.memory[0x0802]), 250);
    EXPECT_EQ(panel.memory.mid(0xF200, 300), TextSetExtras::texts(TTextSet::User));
    EXPECT_EQ(TDownloadController::lastTextSetId(), 250);
}

TEST_F(DownloadController, WhatTheBuilderLeavesOutIsReported)
{
    folder.touch(QStringLiteral("lib/jumptopage0.zdl")); // the alarm page table goes into the image
    TProgramObj project;
    TParameterALM page;
    page.AlarmText = "1";
    project.BitJumps = {page, page};
    project.BitJumps[1].AlarmText = "one";
    const Outcome outcome = run(project);
    EXPECT_TRUE(outcome.success) << outcome.message.toStdString();
    EXPECT_EQ(outcome.warnings, QStringList{QStringLiteral("data is not integer value!")});
}

QImage noise(quint32 seed)
{
    QImage picture(192, 64, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 192; ++x)
            picture.setPixel(x, y, random.bounded(2) ? 0xFFFFFFFFu : 0xFF000000u);
    return picture;
}

// A build that fails or makes an image the panel cannot hold ends the
// download after the status query: nothing is erased or written.
TEST_F(DownloadController, ABuildThatCannotGoToThePanelSendsNothing)
{
    TProgramObj unnumberable;
    ASSERT_TRUE(unnumberable.AddScreen(256, "", 1, 1));
    TProgramObj oversize;
    for (int n = 1; n <= 30; ++n) {
        if (n > 1) {
            ASSERT_TRUE(oversize.AddScreen(n, "", n, n));
        }
        auto* bitmap = static_cast<TLcdBitmap*>(oversize.AddObject(n, 418, 0, 0));
        bitmap->SetPicture(noise(quint32(n)));
        bitmap->Width = 192;
        bitmap->Height = 64;
    }
    struct Case
    {
        const char* what;
        const TProgramObj& project;
        const char* caption;
        const char* message;
    };
    const Case cases[] = {
        {"screen 256", unnumberable, "下载数据", "screen 256"},
        {"over 45056 bytes", oversize, "内存空间不够！", "画面数据溢出，请调整部分画面"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.frames.clear();
        const Outcome outcome = run(c.project);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.message))) << outcome.message.toStdString();
        // Only the two frames of the status query reached the panel.
        ASSERT_EQ(panel.frames.size(), 2u);
        EXPECT_EQ(panel.frames[0], PrepareFrame().Bytes);
        EXPECT_EQ(static_cast<unsigned char>(panel.frames[1][2]), QueryStatus);
        EXPECT_EQ(panel.memory, QByteArray(0x10000, '\xFF'));
    }

    // The oversize message names the first screen that takes the image past
    // the limit, the one the whole image shows there.
    const TDownloadImage whole = BuildDownloadImage(oversize, {});
    int firstPast = -1;
    for (const TDownloadImage::Section& section : whole.sections) {
        if (section.address - TDownloadImage::LoadAddress + section.bytes > TDownloadImage::MaxBytes) {
            firstPast = section.screenNo;
            break;
        }
    }
    ASSERT_GT(firstPast, 0);
    const Outcome outcome = run(oversize);
    EXPECT_TRUE(
        outcome.message.endsWith(QStringLiteral("\n画面 %1 使画面数据超过 45056 字节。").arg(firstPast)))
        << outcome.message.toStdString();
}

} // namespace
