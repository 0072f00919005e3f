// The time display's property panel: input and password following the
// register type's input rule, the clock block and its week mode, the
// characters shown, and edits through the widgets as undoable steps.

#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdTimepiece.h"
#include "TptyTimetypeEditor.h"
#include "TptyTimetypePresenter.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

using TimePresenter = DialogsTest;
using TimePanel = ChineseDialogsTest;

// A default context apart from the PLC code, which selects the register types and the clock block
// the presenter offers.
TObjectContext contextFor(int plcCode)
{
    TObjectContext context;
    context.plcCode = plcCode;
    return context;
}

// Precondition: the selected object is a TLcdTimepiece; the cast is unchecked.
TLcdTimepiece& clockOf(TFakePropertyHost& host)
{
    return static_cast<TLcdTimepiece&>(*host.selected());
}

// On PLC 12 the first register type, 3x, takes no input, so the Set and Password setters return
// false. Each setter returns the value it kept, not the value it was asked for.
TEST_F(TimePresenter, SetFollowsTheTypeAndPasswordFollowsSet)
{
    TLcdTimepiece clock(contextFor(12));
    TptyTimetypePresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(clock);
    // The register types of the model: 3x takes no input.
    ASSERT_EQ(m.binding().fields().types().value(0), QStringLiteral("3x"));
    EXPECT_FALSE(m.setEnabled());
    EXPECT_FALSE(m.SetInputEnabled(true));
    EXPECT_FALSE(m.SetInputPassword(true));

    // BindingChanged must follow a change of type so the presenter rechecks whether the new type
    // takes input.
    m.binding().SetType(1); // 4x
    m.BindingChanged();
    EXPECT_TRUE(m.setEnabled());
    // Password stays disabled until Set (input) is on.
    EXPECT_FALSE(m.passwordEnabled());
    EXPECT_TRUE(m.SetInputEnabled(true));
    EXPECT_TRUE(m.passwordEnabled());
    EXPECT_TRUE(m.SetInputPassword(true));
    m.Apply(clock);
    EXPECT_TRUE(clock.InputEnabled);
    EXPECT_TRUE(clock.InputPassword);
    EXPECT_EQ(clock.AddrType, 1);

    // Clearing Set clears and disables Password.
    EXPECT_FALSE(m.SetInputEnabled(false));
    EXPECT_FALSE(m.inputPassword());
    EXPECT_FALSE(m.passwordEnabled());
    EXPECT_FALSE(m.SetInputPassword(true));

    // A type without input takes both with it.
    m.SetInputEnabled(true);
    m.SetInputPassword(true);
    m.binding().SetType(0);
    m.BindingChanged();
    EXPECT_FALSE(m.inputEnabled());
    EXPECT_FALSE(m.inputPassword());
    m.Apply(clock);
    EXPECT_FALSE(clock.InputEnabled);
    EXPECT_FALSE(clock.InputPassword);
}

// On PLC 28 the types are D and CLK. Week mode is refused until the clock block is on, and while
// it is on the format list shows no entry (-1) and refuses a new format.
TEST_F(TimePresenter, WeekModeNeedsTheClockBlockAndForcesTheWeekFormat)
{
    TLcdTimepiece clock(contextFor(28));
    TptyTimetypePresenter m;
    m.PrepareForPlc(28);
    m.LoadObject(clock);
    EXPECT_EQ(m.binding().fields().types(), QStringList({QStringLiteral("D"), QStringLiteral("CLK")}));
    EXPECT_EQ(m.SetTimeFormat(3), 3);
    EXPECT_EQ(m.formatText(), QStringLiteral("HHH-MM"));
    EXPECT_FALSE(m.weekModeEnabled());
    EXPECT_FALSE(m.SetWeekMode(true));

    m.SetClockBlock(true);
    EXPECT_TRUE(m.SetWeekMode(true));
    EXPECT_EQ(m.listedFormat(), -1);
    EXPECT_EQ(m.formatText(), QStringLiteral("WEEK  HH-MM-SS"));
    EXPECT_FALSE(m.formatEnabled());
    EXPECT_EQ(m.SetTimeFormat(5), -1); // the list is closed in week mode
    m.Apply(clock);
    EXPECT_TRUE(clock.ClockBlock);
    EXPECT_TRUE(clock.WeekMode);
    // In week mode the stored format is 0, while the text is the week format.
    EXPECT_EQ(clock.TimeFormat, 0);
    EXPECT_EQ(clock.Text, "WEEK  HH-MM-SS");

    // Without the clock block there is no week mode.
    m.SetClockBlock(false);
    EXPECT_FALSE(m.weekMode());
    // Leaving week mode shows format 0 again, with its text "YYYY-MM-DD HH-MM-SS".
    EXPECT_EQ(m.listedFormat(), 0);
    EXPECT_TRUE(m.formatEnabled());
    m.Apply(clock);
    EXPECT_FALSE(clock.WeekMode);
    EXPECT_EQ(clock.Text, "YYYY-MM-DD HH-MM-SS");
}

// Each case starts with 2 characters at X 144, Y 40 on a panel 192 × 64. The count is kept within
// 2 and 20 (1 becomes 2, 25 becomes 20), and the width is 8 dots a character, doubled at double
// size. X becomes min(144, 192 − width), and never below 0: 48 keeps 144, 160 gives 32, 96 gives
// 96 and 320 gives 0. Y 40 fits under a height of 16 (64 − 16 = 48) but falls to 64 − 32 = 32 at
// double size.
TEST_F(TimePresenter, CharactersSizeTheDisplayOnThePanel)
{
    struct Case
    {
        qint64 typed;
        bool doubleSize;
        int held, width, height, x;
    } const cases[] = {
        {6, false, 6, 48, 16, 144}, {1, false, 2, 16, 16, 144}, {25, false, 20, 160, 16, 32},
        {6, true, 6, 96, 32, 96},   {20, true, 20, 320, 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TLcdTimepiece clock(contextFor(28));
        clock.SetCharCount(2);
        clock.MoveTo(144, 40);
        TptyTimetypePresenter m;
        m.PrepareForPlc(28);
        m.LoadObject(clock);
        m.SetDoubleSize(c.doubleSize);
        EXPECT_EQ(m.SetCharCount(c.typed), c.held);
        m.Apply(clock);
        EXPECT_EQ(clock.CharCount, c.held);
        EXPECT_EQ(clock.Width, c.width);
        EXPECT_EQ(clock.Height, c.height);
        EXPECT_EQ(clock.X, c.x);
        EXPECT_EQ(clock.Y, c.doubleSize ? 32 : 40);
        // Once the display is wider than the panel, the largest X is 0 and not negative.
        EXPECT_EQ(m.SetX(250), std::max(0, 192 - c.width));
    }
}

// Choosing a format shows all of its characters: the width is 8 dots a
// character of the format (twice at double size), and the canvas keeps it.
TEST_F(TimePresenter, TheWidthFollowsTheFormat)
{
    // Each case gives the format, the expected character count and the width in dots. For example
    // format 0 is the 19 characters of "YYYY-MM-DD HH-MM-SS", so 19 × 8 = 152; format 3 at double
    // size is 6 × 16 = 96; week mode is the 14 characters of "WEEK  HH-MM-SS", so 112.
    struct Case
    {
        int format;
        bool doubleSize, weekMode;
        int width, charCount;
    } const cases[] = {
        {0, false, false, 152, 19}, {1, false, false, 104, 13}, {2, false, false, 72, 9},
        {3, false, false, 48, 6},   {4, false, false, 40, 5},   {5, false, false, 16, 2},
        {7, false, false, 16, 2},   {3, true, false, 96, 6},    {2, false, true, 112, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        TLcdTimepiece clock(contextFor(28));
        // The old count of 4 must be replaced by the count of the chosen format.
        clock.SetCharCount(4); // whatever the display showed before
        clock.MoveTo(100, 0);
        TptyTimetypePresenter m;
        m.PrepareForPlc(28);
        m.LoadObject(clock);
        m.SetDoubleSize(c.doubleSize);
        m.SetTimeFormat(c.format == 0 ? 1 : 0); // a change of format, then the one of the case
        m.SetTimeFormat(c.format);
        if (c.weekMode) {
            m.SetClockBlock(true);
            m.SetWeekMode(true);
        }
        m.Apply(clock);
        EXPECT_EQ(clock.Width, c.width);
        EXPECT_EQ(clock.CharCount, c.charCount);
        // X is 100, so the display is moved left when it would pass the right edge; for example
        // 152 dots leaves X at 192 − 152 = 40.
        EXPECT_LE(clock.X + std::min(clock.Width, 192), 192);
        // The canvas sizes the display by its characters: the same width.
        EXPECT_EQ(clock.Width, 8 * (c.doubleSize ? 2 : 1) * clock.CharCount);
    }
}

// Choosing format 3 in the combo box stores its text, sets the digit spin box to 6 and the width
// to 6 × 8 = 48. Going back to format 0 gives 19 characters and 152 dots.
TEST_F(TimePanel, ChoosingAFormatResizesTheDisplay)
{
    TFakePropertyHost host(28);
    host.add(421);
    TptyTimetypeEditor panel(host);
    panel.PrepareForPlc(28);
    panel.LoadObject(*host.selected());
    auto* format = panel.findChild<QComboBox*>("pty_format");
    auto* chars = panel.findChild<THEXSpinEdit*>("pty_digit");
    ASSERT_TRUE(format && chars);
    format->setCurrentIndex(3);
    EXPECT_EQ(clockOf(host).Text, "HHH-MM");
    EXPECT_EQ(clockOf(host).Width, 48);
    EXPECT_EQ(chars->GetValue(), 6);
    EXPECT_EQ(host.changes.last(), "421/1");
    format->setCurrentIndex(0);
    EXPECT_EQ(clockOf(host).Width, 152);
    EXPECT_EQ(chars->GetValue(), 19);
}

// The same Set and Password rules, driven through the widgets: the type combo enables Set, Set
// enables Password, and clearing either one clears what depends on it in the object.
TEST_F(TimePanel, ClearingSetClearsAndDisablesPassword)
{
    TFakePropertyHost host(12);
    host.add(421);
    TptyTimetypeEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* type = panel.findChild<QComboBox*>("FparType");
    auto* set = panel.findChild<QCheckBox*>("pty_set");
    auto* password = panel.findChild<QCheckBox*>("pty_password");
    ASSERT_TRUE(type && set && password);
    EXPECT_FALSE(set->isEnabled()); // 3x takes no input
    type->setCurrentIndex(1);
    EXPECT_TRUE(set->isEnabled());
    EXPECT_FALSE(password->isEnabled());
    set->setChecked(true);
    EXPECT_TRUE(password->isEnabled());
    password->setChecked(true);
    EXPECT_TRUE(clockOf(host).InputPassword);

    set->setChecked(false);
    EXPECT_FALSE(password->isChecked());
    EXPECT_FALSE(password->isEnabled());
    EXPECT_FALSE(clockOf(host).InputEnabled);
    EXPECT_FALSE(clockOf(host).InputPassword);

    set->setChecked(true);
    password->setChecked(true);
    // Type 0 (3x) takes no input, so Set and Password are cleared and disabled together.
    type->setCurrentIndex(0);
    EXPECT_FALSE(set->isChecked());
    EXPECT_FALSE(set->isEnabled());
    EXPECT_FALSE(password->isChecked());
    EXPECT_FALSE(clockOf(host).InputEnabled);
}

// Every widget edit below is one undo step except the typed digits, and undoing them all must
// restore the snapshot taken before the panel existed.
TEST_F(TimePanel, WidgetEditsAreStepsThatUndoExactly)
{
    TFakePropertyHost host(28);
    host.add(421, 0, 20);
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptyTimetypeEditor panel(host);
    panel.PrepareForPlc(28);
    panel.LoadObject(*host.selected());
    EXPECT_TRUE(host.changes.isEmpty());
    EXPECT_EQ(panel.windowTitle(), QString::fromUtf8("时间显示属性"));

    auto* format = panel.findChild<QComboBox*>("pty_format");
    auto* clockBlock = panel.findChild<QCheckBox*>("pty_clockblock");
    auto* weekMode = panel.findChild<QCheckBox*>("pty_weekmode");
    auto* digits = panel.findChild<THEXSpinEdit*>("pty_digit");
    auto* doubleSize = panel.findChild<QCheckBox*>("pty_double");
    auto* x = panel.findChild<THEXSpinEdit*>("pty_x");
    ASSERT_TRUE(format && clockBlock && weekMode && digits && doubleSize && x);
    // Eight formats, with format 0 shown first; week mode stays disabled until the clock block is
    // checked.
    EXPECT_EQ(format->count(), 8);
    EXPECT_EQ(format->currentIndex(), 0);
    EXPECT_FALSE(weekMode->isEnabled());

    format->setCurrentIndex(2);
    EXPECT_EQ(clockOf(host).TimeFormat, 2);
    EXPECT_EQ(clockOf(host).Text, "HHH-MM-SS");
    // Setting 1 and then 12, as typing does, is merged into one step; 12 characters are 96 dots.
    for (qint64 v : {1, 12})
        digits->SetValue(v);
    EXPECT_EQ(clockOf(host).CharCount, 12);
    EXPECT_EQ(clockOf(host).Width, 96);
    EXPECT_EQ(host.undoStack()->count(), 2); // typing into the digits is one step
    // X 150 is cut to 192 − 96 = 96 so the display stays on the panel.
    x->SetValue(150);
    EXPECT_EQ(x->GetValue(), 96);
    EXPECT_EQ(host.changes.last(), "417/1");
    doubleSize->setChecked(true);
    // Double size makes 12 characters 192 dots wide, so X must fall to 0.
    EXPECT_EQ(x->GetValue(), 0);
    clockBlock->setChecked(true);
    EXPECT_TRUE(weekMode->isEnabled());
    weekMode->setChecked(true);
    EXPECT_FALSE(format->isEnabled());
    EXPECT_EQ(format->currentIndex(), -1);
    // With no entry chosen in week mode, the combo box shows the week format as its placeholder
    // text.
    EXPECT_EQ(format->placeholderText(), QStringLiteral("WEEK  HH-MM-SS"));
    EXPECT_TRUE(clockOf(host).WeekMode);
    EXPECT_EQ(clockOf(host).TimeFormat, 0);
    clockBlock->setChecked(false);
    EXPECT_FALSE(weekMode->isChecked());
    EXPECT_FALSE(weekMode->isEnabled());
    EXPECT_TRUE(format->isEnabled());
    // Seven steps: format, digits, X, double size, clock block on, week mode, and clock block off,
    // which also clears week mode.
    EXPECT_EQ(host.undoStack()->count(), 7);

    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
    // Undo leaves the widgets as they were; only reloading the object shows format 0 and the clock
    // block unchecked.
    panel.LoadObject(*host.selected());
    EXPECT_EQ(format->currentIndex(), 0);
    EXPECT_FALSE(clockBlock->isChecked());
}

} // namespace
