// The rules of the screen dialogs without a window: which numbers they
// offer, which answers they refuse and what they say, in the Chinese texts of
// the language file and in the program's own English texts without one.

#include "ScreenCommandsTexts.h"
#include "ShellTestFolder.h"
#include "TFormNewScreenPresenter.h"
#include "TFormScreenCopyPresenter.h"
#include "TFormScreenNoPresenter.h"
#include "TLanguage.h"
#include "TProgramObj.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A project holding exactly the given screens.
std::unique_ptr<TProgramObj> projectWith(const std::vector<int>& numbers)
{
    // Each screen n gets an empty description and the neighbour links n + 1 and n - 1 as the last
    // two arguments.
    auto project = std::make_unique<TProgramObj>();
    for (const int n : numbers)
        project->AddScreen(n, {}, n + 1, n - 1);
    // A new project already holds screen 1, so it is removed when the list does not name it.
    // Without this, {2, 5} would give three screens and FirstScreenNo would be 1.
    if (std::find(numbers.begin(), numbers.end(), 1) == numbers.end())
        project->DeleteScreen(1);
    return project;
}

// Both ends are included, so (1, 255) fills every number the panel knows.
std::unique_ptr<TProgramObj> projectWithRange(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return projectWith(numbers);
}

// Chinese texts, as most users see them.
class ScreenCommandsChinese : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Language 1, with Lang001.dat in the folder, supplies every expected text below. The
        // assertion stops the fixture when the file is not found, so no case compares against
        // missing texts.
        folder_.setLanguage(1);
        TLanguage::Load();
        ASSERT_TRUE(TLanguage::fileExists());
    }
    ShellTestFolder folder_{{QStringLiteral("Lang001.dat")}};
};

} // namespace

// Checks the helper itself: {2, 5} has no screen 1, and 1..255 gives exactly 255 screens, so the
// screen 1 of a new project is neither duplicated nor left behind.
TEST(ScreenCommandsPresenter, TheFixtureBuildsTheScreensAsked)
{
    EXPECT_EQ(projectWith({2, 5})->ScreenCount(), 2);
    EXPECT_EQ(projectWith({2, 5})->FirstScreenNo(), 2);
    EXPECT_EQ(projectWithRange(1, 255)->ScreenCount(), 255);
    EXPECT_EQ(projectWithRange(2, 255)->FirstScreenNo(), 2);
}

TEST(ScreenCommandsPresenter, NewScreenOffersTheSmallestFreeNumberWithItsNeighbours)
{
    ShellTestFolder folder;
    struct Case
    {
        std::unique_ptr<TProgramObj> project;
        int number, up, down;
    };
    // The offer is the smallest free number in 1..255, with up = number - 1 and down = number + 1.
    // For {2, 3} that is 1, with up 0 and down 2. At 255 the down link stays 255, and a used 300
    // does not stop 2 from being offered.
    Case cases[] = {
        {projectWith({1}), 2, 1, 3},
        {projectWith({1, 2, 4}), 3, 2, 4},
        {projectWith({2, 3}), 1, 0, 2},
        // The last number the panel knows: its down link cannot go past it.
        {projectWithRange(1, 254), 255, 254, 255},
        // Numbers beyond the panel's in an old file are not offered again.
        {projectWith({1, 300}), 2, 1, 3},
    };
    for (const Case& c : cases) {
        const auto preset = TFormNewScreenPresenter(*c.project).preset();
        ASSERT_TRUE(preset.has_value()) << c.number;
        EXPECT_EQ(preset->ScreenNo, c.number);
        EXPECT_EQ(preset->UpScreen, c.up) << c.number;
        EXPECT_EQ(preset->DownScreen, c.down) << c.number;
        EXPECT_TRUE(preset->Description.isEmpty());
    }
    // With 1 to 255 all used there is nothing to offer, and preset returns an empty optional
    // instead of a number.
    EXPECT_FALSE(TFormNewScreenPresenter(*projectWithRange(1, 255)).preset().has_value());
}

TEST_F(ScreenCommandsChinese, NewScreenRefusesUsedAndUnusableNumbers)
{
    const auto project = projectWith({1, 2, 4});
    const TFormNewScreenPresenter presenter(*project);
    struct Case
    {
        int number;
        const char* caption; // null: accepted
        const char* text;
    };
    // 3 and 255 are free and in range, so both are accepted. 2 is used and gets its own caption
    // and text. 0, 256 and -1 all share the out-of-range text.
    const Case cases[] = {
        {3, nullptr, nullptr},
        {255, nullptr, nullptr},
        {2, "画面号已存在", "2号画面已经存在!"},
        {0, "ZD740", "画面号必须在1到255之间"},
        {256, "ZD740", "画面号必须在1到255之间"},
        {-1, "ZD740", "画面号必须在1到255之间"},
    };
    for (const Case& c : cases) {
        Tpageobjpty values;
        values.ScreenNo = c.number;
        const auto refusal = presenter.refusal(values);
        // A null caption marks a number that must pass. The loop goes on before any optional is
        // dereferenced.
        if (!c.caption) {
            EXPECT_FALSE(refusal.has_value()) << c.number;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.number;
        EXPECT_EQ(refusal->caption, QString::fromUtf8(c.caption)) << c.number;
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.text)) << c.number;
    }
}

TEST_F(ScreenCommandsChinese, CopyKeepsTheDialogOpenForItsOwnNumberAndUnusableOnes)
{
    const auto project = projectWith({1, 2, 4});
    // The second argument is the source screen, 2. The label names it, and the preset is the first
    // free number, 3.
    const TFormScreenCopyPresenter presenter(*project, 2);
    EXPECT_EQ(presenter.label(), "复制2号画面到：");
    EXPECT_EQ(presenter.preset(), 3);

    // Copying onto the source's own number is refused with a dedicated caption and text, before
    // any range or overwrite check.
    const auto same = presenter.refusal(2);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->caption, "画面号相同");
    EXPECT_EQ(same->text, "复制画面号与当前画面号相同!");
    for (const int unusable : {0, -3, 256, 10000}) {
        const auto refusal = presenter.refusal(unusable);
        ASSERT_TRUE(refusal.has_value()) << unusable;
        EXPECT_EQ(refusal->text, "画面号必须在1到255之间") << unusable;
    }
    // The used numbers 1 and 4 are not refused here. A used target is handled later by
    // overwriteQuestion.
    for (const int fine : {1, 3, 4, 255})
        EXPECT_FALSE(presenter.refusal(fine).has_value()) << fine;

    // A free target needs no question; a used one asks before it is replaced.
    EXPECT_FALSE(presenter.overwriteQuestion(3).has_value());
    // The question names the target, 4, because that screen would be replaced.
    const auto question = presenter.overwriteQuestion(4);
    ASSERT_TRUE(question.has_value());
    EXPECT_EQ(question->caption, "复制");
    EXPECT_EQ(question->text, "4号画面已经存在，是否覆盖？");
}

// With every number used, the preset is the smallest number other than the source: 2 when copying
// 1, and 1 when copying 7. With {1, 2} the free 3 is offered instead.
TEST(ScreenCommandsPresenter, CopyWithEveryNumberUsedProposesAnotherScreen)
{
    ShellTestFolder folder;
    const auto full = projectWithRange(1, 255);
    EXPECT_EQ(TFormScreenCopyPresenter(*full, 1).preset(), 2);
    EXPECT_EQ(TFormScreenCopyPresenter(*full, 7).preset(), 1);
    EXPECT_EQ(TFormScreenCopyPresenter(*projectWith({1, 2}), 1).preset(), 3);
}

TEST_F(ScreenCommandsChinese, SetNumberDecidesBetweenNothingRenumberAndRefusal)
{
    const auto project = projectWith({1, 2, 4});
    // The preset is the screen's own number.
    const TFormScreenNoPresenter presenter(*project, 2);
    EXPECT_EQ(presenter.preset(), 2);
    using V = TFormScreenNoPresenter::Verdict;
    struct Case
    {
        int number;
        V verdict;
        const char* text; // the message, or null for none
    };
    // The screen's own number gives Unchanged with no message. A number used by another screen (4
    // or 1), or one outside 1..255, gives Refused with a message. A free number in range gives
    // Renumber silently.
    const Case cases[] = {
        {2, V::Unchanged, nullptr}, // its own number: nothing happens and nothing is said
        {3, V::Renumber, nullptr},
        {255, V::Renumber, nullptr},
        {4, V::Refused, "画面号 4 已被其他画面使用!"},
        {1, V::Refused, "画面号 1 已被其他画面使用!"},
        {0, V::Refused, "画面号必须在1到255之间"},
        {256, V::Refused, "画面号必须在1到255之间"},
    };
    for (const Case& c : cases) {
        const auto decision = presenter.decide(c.number);
        EXPECT_EQ(decision.verdict, c.verdict) << c.number;
        // Whether a message exists must match the case. Its caption and text are compared only
        // when both sides have one, so an absent optional is never dereferenced.
        EXPECT_EQ(decision.message.has_value(), c.text != nullptr) << c.number;
        if (c.text && decision.message) {
            EXPECT_EQ(decision.message->caption, "ZD740");
            EXPECT_EQ(decision.message->text, QString::fromUtf8(c.text));
        }
    }
}

// Screen 300 lies beyond 1..255, so its own number cannot be preset and the first free number, 2,
// is offered. Deciding 300 still counts as Unchanged. In a full project, screen 255 keeps its own
// number as preset.
TEST(ScreenCommandsPresenter, SetNumberOfAScreenBeyondThePanelOffersAFreeNumber)
{
    ShellTestFolder folder;
    const auto project = projectWith({1, 300});
    const TFormScreenNoPresenter presenter(*project, 300);
    EXPECT_EQ(presenter.preset(), 2);
    EXPECT_EQ(presenter.decide(300).verdict, TFormScreenNoPresenter::Verdict::Unchanged);
    EXPECT_EQ(presenter.decide(2).verdict, TFormScreenNoPresenter::Verdict::Renumber);
    EXPECT_EQ(TFormScreenNoPresenter(*projectWithRange(1, 255), 255).preset(), 255);
}

TEST_F(ScreenCommandsChinese, TheDeleteQuestionNamesTheScreen)
{
    // The screen number is placed inside the question text.
    const auto question = ScreenCommandsTexts::deleteQuestion(17);
    EXPECT_EQ(question.caption, "删除画面");
    EXPECT_EQ(question.text, "确实要删除第17号画面吗？");
}

TEST(ScreenCommandsPresenter, WithoutALanguageFileNoTextIsEmpty)
{
    // A folder made without a file list holds no language file, as the assertion confirms, so
    // every text below comes from the program's built-in English.
    ShellTestFolder folder;
    TLanguage::Load();
    ASSERT_FALSE(TLanguage::fileExists());
    const auto project = projectWith({1, 2});
    const ScreenCommandsTexts::Message messages[] = {
        ScreenCommandsTexts::newScreenNumberUsed(2), ScreenCommandsTexts::deleteQuestion(2),
        ScreenCommandsTexts::copySameNumber(),       ScreenCommandsTexts::copyOverwrite(2),
        ScreenCommandsTexts::setNumberUsed(2),       ScreenCommandsTexts::numberOutOfRange(),
        ScreenCommandsTexts::noFreeNumber(),
    };
    // Each built-in message must have a caption that is not blank and a text longer than eight
    // characters, so no dialog appears empty.
    for (const auto& m : messages) {
        EXPECT_FALSE(m.caption.trimmed().isEmpty()) << m.text.toStdString();
        EXPECT_GT(m.text.size(), 8) << m.caption.toStdString();
    }
    EXPECT_EQ(ScreenCommandsTexts::deleteQuestion(2).text, "Delete screen 2 and all its objects?");
    EXPECT_EQ(TFormScreenCopyPresenter(*project, 2).label(), "Copy screen 2 to screen:");
}
