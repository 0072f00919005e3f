// The register's property panel: its presenter's rules against the real
// devroll (built-in models and catalogue models made for the test), and
// edits through the panel's widgets, each an undoable step.

#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdFText.h"
#include "TObjectPanels.h"
#include "TptyFtextEditor.h"
#include "TptyFtextPresenter.h"
#include "WordModelsTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using RegisterPresenter = DialogsTest;
using RegisterPanel = DialogsTest;
using RegisterOnCatalogue = WordModelsTest;

TLcdFText makeRegister(int plcCode)
{
    TObjectContext context;
    context.plcCode = plcCode;
    return TLcdFText(context);
}

// The panel is 192 by 64 dots, as the clamps show: with 40 dots of digits X may reach 192 - 40 =
// 152, and with a 16-dot height Y may reach 64 - 16 = 48.
TEST_F(RegisterPresenter, PositionKeepsTheRegisterAsWideAsItsDigitsOnThePanel)
{
    TLcdFText reg = makeRegister(12); // 5 digits: 40 dots, though not yet drawn
    TptyFtextPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(reg);
    EXPECT_EQ(m.SetX(250), 152);
    EXPECT_EQ(m.SetY(-5), 0);
    EXPECT_EQ(m.SetY(60), 48);
    // The digit count is held between 1 and 11.
    EXPECT_EQ(m.SetDigits(0), 1);
    EXPECT_EQ(m.SetDigits(12), 11); // 88 dots
    // Widening to 88 dots pulls the held X back from 152 to 192 - 88 = 104, so the register stays
    // inside the panel.
    EXPECT_EQ(m.x(), 104);
    // Double size doubles both sizes, so X drops to 192 - 176 = 16 and Y from 48 to 64 - 32 = 32.
    m.SetDoubleSize(true); // 176 x 32
    EXPECT_EQ(m.x(), 16);
    EXPECT_EQ(m.y(), 32);
    // Apply writes the held values back, with the sample text a run of digits as long as the digit
    // count.
    m.Apply(reg);
    EXPECT_EQ(reg.Text, "12345678901");
    EXPECT_EQ(reg.Width, 176);
    EXPECT_EQ(reg.Height, 32);
    EXPECT_EQ(reg.X, 16);
    EXPECT_EQ(reg.Y, 32);

    // ShowPosition reloads only the position: a move made outside the presenter shows up, while
    // the held digit count stays.
    reg.MoveTo(3, 4);
    m.ShowPosition(reg);
    EXPECT_EQ(m.x(), 3);
    EXPECT_EQ(m.y(), 4);
    EXPECT_EQ(m.digits(), 11);
}

// Ten decimals are allowed unless double size and the sign are both on, where the limit is nine;
// the trace number puts double size in the tens and the sign in the ones, so 11 marks the last
// case.
TEST_F(RegisterPresenter, DecimalsStopAtNineWithDoubleSizeAndSign)
{
    struct Case
    {
        bool doubleSize, isSigned;
        int maxDecimals;
    } const cases[] = {{false, false, 10}, {true, false, 10}, {false, true, 10}, {true, true, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doubleSize * 10 + c.isSigned);
        TLcdFText reg = makeRegister(12);
        reg.Decimals = 10;
        TptyFtextPresenter m;
        m.PrepareForPlc(12);
        m.LoadObject(reg);
        m.SetDoubleSize(c.doubleSize);
        m.SetSigned(c.isSigned);
        EXPECT_EQ(m.maxDecimals(), c.maxDecimals);
        EXPECT_EQ(m.decimals(), c.maxDecimals); // the held 10 came down with the limit
        EXPECT_EQ(m.SetDecimals(11), c.maxDecimals);
        EXPECT_EQ(m.SetDecimals(-1), 0);
    }
}

// Eleven double-size digits with a sign and a decimal point make 13 characters of 16 dots each,
// 208 dots, more than the 192-dot panel; the placeholder text is still stored in full, while the
// width stops at 192 and X at 0.
TEST_F(RegisterPresenter, TooWideARegisterKeepsItsPlaceholder)
{
    TLcdFText reg = makeRegister(12);
    TptyFtextPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(reg);
    m.SetDigits(11);
    m.SetDoubleSize(true);
    m.SetSigned(true);
    m.SetDecimals(2); // "-123456789.01": 13 characters, 208 dots
    m.Apply(reg);
    EXPECT_EQ(reg.Text.size(), 13);
    EXPECT_EQ(reg.Text, reg.Placeholder());
    EXPECT_EQ(reg.Width, 192);
    EXPECT_EQ(reg.X, 0);
}

// The data type fixes the limits' range: one unsigned register gives 0 to 65535, signed gives
// -32768 to 32767, HEX/BCD forbids the sign and shows the range in hexadecimal, and two registers
// widen it to 0 to 4294967295.
TEST_F(RegisterPresenter, DataTypeDecidesTheSignAndTheLimitRange)
{
    TLcdFText reg = makeRegister(12);
    reg.AddrType = 1; // 4x, one or two registers
    TptyFtextPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(reg);
    const TValueRangePresenter& range = m.limitRange();
    EXPECT_EQ(range.min(), 0);
    EXPECT_EQ(range.max(), 65535);
    EXPECT_FALSE(range.hex());

    // Changing the sign clamps every held limit into the new range at once, not only values
    // entered later.
    EXPECT_TRUE(m.SetSigned(true));
    EXPECT_EQ(range.min(), -32768);
    EXPECT_EQ(range.max(), 32767);
    EXPECT_EQ(m.inputMax(), 32767); // clamped into the new range
    EXPECT_EQ(m.engMax(), 32767);
    EXPECT_EQ(m.SetEngMin(-40000), -32768);

    // HEX/BCD clears a sign that is already set and refuses a new one.
    m.SetHexBcd(true);
    EXPECT_FALSE(m.dataFormat().isSigned());
    EXPECT_FALSE(m.dataFormat().signedOffered());
    EXPECT_FALSE(m.SetSigned(true));
    EXPECT_TRUE(range.hex());
    EXPECT_EQ(range.min(), 0);
    EXPECT_EQ(range.max(), 65535);
    // The -32768 stored above is below the new minimum, so it becomes 0.
    EXPECT_EQ(m.engMin(), 0); // below the range: its minimum

    // A register-count change goes through the binding, and the range only follows it after
    // BindingChanged.
    ASSERT_TRUE(m.binding().SetRegCount(2));
    m.BindingChanged();
    EXPECT_EQ(range.max(), 4294967295LL);
    EXPECT_EQ(m.SetInputMax(5000000000LL), 4294967295LL);

    m.Apply(reg);
    // The stored format is 1 for HEX/BCD and 2 for signed decimal; EngMax keeps 32767 because it
    // lies inside the widened range.
    EXPECT_EQ(reg.DataFormat, 1);
    EXPECT_FALSE(reg.Signed);
    EXPECT_EQ(reg.RegCount, 2);
    EXPECT_EQ(reg.InputMax, 4294967295LL);
    EXPECT_EQ(reg.EngMax, 32767);
    EXPECT_EQ(reg.EngMin, 0);
    // The sample text follows the format: digits only for HEX/BCD, with a leading minus once the
    // sign is on.
    EXPECT_EQ(reg.Text, "12345"); // HEX/BCD: the digits only

    m.SetHexBcd(false);
    m.SetSigned(true);
    m.Apply(reg);
    EXPECT_EQ(reg.DataFormat, 2);
    EXPECT_TRUE(reg.Signed);
    EXPECT_EQ(reg.Text, "-12345");
}

// A limit outside the current range (70000 over 65535 for one unsigned register) is left alone
// when only an unrelated property is edited and applied, since its range did not change.
TEST_F(RegisterPresenter, StoredLimitsStayUntilTheirRangeChanges)
{
    TLcdFText reg = makeRegister(12);
    reg.AddrType = 1;
    reg.InputMax = 70000; // from another model
    TptyFtextPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(reg);
    m.SetReverse(true);
    m.Apply(reg);
    EXPECT_EQ(reg.InputMax, 70000);
}

// Switching the binding to a type without value input clears both Input and Password and refuses
// to set Input again; the trace number is the model code times 100 plus the new type, e.g. 1200
// for the first case.
TEST_F(RegisterPresenter, InputIsTakenAwayWhereTheTypeHasNone)
{
    struct Case
    {
        int plcCode, inputType, otherType;
        bool otherHasInput;
    } const cases[] = {
        {12, 1, 0, false},                                       // 3x input registers are read-only
        {12, 1, 2, true},  {10, 0, 1, false}, {23, 0, 1, false}, // a catalogue type without value input
        {8, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plcCode * 100 + c.otherType);
        TLcdFText reg = makeRegister(c.plcCode);
        reg.AddrType = c.inputType;
        TptyFtextPresenter m;
        m.PrepareForPlc(c.plcCode);
        m.LoadObject(reg);
        ASSERT_TRUE(m.inputOffered());
        EXPECT_TRUE(m.SetInputEnabled(true));
        EXPECT_TRUE(m.SetInputPassword(true));
        // The type is set on the binding directly, so BindingChanged must follow before the
        // presenter re-reads what the type offers.
        m.binding().SetType(c.otherType);
        m.BindingChanged();
        EXPECT_EQ(m.inputOffered(), c.otherHasInput);
        EXPECT_EQ(m.inputEnabled(), c.otherHasInput);
        EXPECT_EQ(m.inputPassword(), c.otherHasInput);
        EXPECT_EQ(m.SetInputEnabled(true), c.otherHasInput);
        m.Apply(reg);
        EXPECT_EQ(reg.InputEnabled, c.otherHasInput);
        EXPECT_EQ(reg.AddrType, c.otherType);
    }
}

// Password is offered only while Input is on; turning Input off also clears a Password that was
// already set.
TEST_F(RegisterPresenter, PasswordOnlyWithSet)
{
    TLcdFText reg = makeRegister(12);
    reg.AddrType = 1;
    TptyFtextPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(reg);
    EXPECT_FALSE(m.passwordOffered());
    EXPECT_FALSE(m.SetInputPassword(true));
    m.SetInputEnabled(true);
    EXPECT_TRUE(m.passwordOffered());
    EXPECT_TRUE(m.SetInputPassword(true));
    m.SetInputEnabled(false);
    EXPECT_FALSE(m.passwordOffered());
    EXPECT_FALSE(m.inputPassword());
}

// The input limits follow LimitEnabled alone, while the engineering limits also need LimitOn at 1.
TEST_F(RegisterPresenter, LimitFieldsFollowLimiteAndTheLimitList)
{
    struct Case
    {
        bool limitEnabled;
        int limitOn;
        bool inputLimits, engLimits;
    } const cases[] = {
        {false, 0, false, false}, {false, 1, false, false}, {true, 0, true, false}, {true, 1, true, true}};
    for (const Case& c : cases) {
        TLcdFText reg = makeRegister(12);
        reg.LimitEnabled = c.limitEnabled;
        reg.LimitOn = c.limitOn;
        TptyFtextPresenter m;
        m.PrepareForPlc(12);
        m.LoadObject(reg);
        EXPECT_EQ(m.inputLimitsEnabled(), c.inputLimits) << c.limitEnabled << c.limitOn;
        EXPECT_EQ(m.engLimitsEnabled(), c.engLimits) << c.limitEnabled << c.limitOn;
    }
}

// After a type change the register count falls to the type's minimum; counts one past either end
// of min..max are refused, and Apply stores the minimum.
TEST_F(RegisterPresenter, RegisterCountOutsideTheTypesRangeIsNotStored)
{
    struct Case
    {
        int plcCode, type;
        bool editable;
        int min, max;
    } const cases[] = {
        {12, 1, true, 1, 2},
        {12, 3, false, 1, 1}, // 6x: one register only
        {22, 1, false, 2, 2}, // a catalogue type of two registers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plcCode * 100 + c.type);
        TLcdFText reg = makeRegister(c.plcCode);
        TptyFtextPresenter m;
        m.PrepareForPlc(c.plcCode);
        m.LoadObject(reg);
        m.binding().SetType(c.type);
        m.BindingChanged();
        const auto& rule = m.binding().registerRule();
        EXPECT_EQ(rule.editable, c.editable);
        EXPECT_EQ(rule.min, c.min);
        EXPECT_EQ(rule.max, c.max);
        EXPECT_EQ(m.binding().regCount(), c.min);
        EXPECT_FALSE(m.binding().SetRegCount(c.max + 1));
        EXPECT_FALSE(m.binding().SetRegCount(c.min - 1));
        m.Apply(reg);
        EXPECT_EQ(reg.RegCount, c.min);
    }
}

// Model code 8 has a single address type R shown in octal: the default 1024 is 2000 in octal and
// the maximum 4095 is 7777, so 5000 clamps to 4095.
TEST_F(RegisterPresenter, OctalRegistersOfCodeEight)
{
    TLcdFText reg = makeRegister(8);
    EXPECT_EQ(reg.Addr1, 1024); // R2000 in octal
    TptyFtextPresenter m;
    m.PrepareForPlc(8);
    m.LoadObject(reg);
    const TAddressFieldsModel& fields = m.binding().fields();
    ASSERT_EQ(fields.types(), QStringList{QStringLiteral("R")});
    const auto& address = fields.parts()[0];
    EXPECT_TRUE(address.visible && address.enabled);
    EXPECT_EQ(address.min, 0);
    EXPECT_EQ(address.max, 4095); // R7777
    EXPECT_EQ(address.style, 3);  // devroll's radix code for octal
    EXPECT_FALSE(address.hex);
    // Only the first address part is shown for this model.
    EXPECT_FALSE(m.binding().partShown(1));
    EXPECT_EQ(m.binding().address(0), 1024);
    EXPECT_EQ(m.binding().SetAddress(0, 5000), 4095);
    EXPECT_TRUE(m.inputOffered());
    EXPECT_EQ(m.limitRange().max(), 65535);
    m.Apply(reg);
    EXPECT_EQ(reg.Addr1, 4095);
}

// On the wide catalogue model the binding has three address parts, each clamped on its own (99
// becomes 7 in the third), and type 1 widens the limit range to 32 bits with two registers.
TEST_F(RegisterOnCatalogue, AllThreeAddressPartsReachTheRegister)
{
    TLcdFText reg = makeRegister(WideModel);
    TptyFtextPresenter m;
    m.PrepareForPlc(WideModel);
    m.LoadObject(reg);
    EXPECT_EQ(m.limitRange().max(), 255); // "A" holds 8 bits
    m.binding().SetType(1);
    m.BindingChanged();
    EXPECT_EQ(m.binding().SetAddress(0, 321), 321);
    EXPECT_EQ(m.binding().SetAddress(1, 9), 9);
    EXPECT_EQ(m.binding().SetAddress(2, 99), 7);
    EXPECT_EQ(m.limitRange().max(), 4294967295LL);
    m.Apply(reg);
    EXPECT_EQ(reg.AddrType, 1);
    EXPECT_EQ(reg.Addr1, 321);
    EXPECT_EQ(reg.Addr2, 9);
    EXPECT_EQ(reg.Addr3, 7);
    EXPECT_EQ(reg.RegCount, 2);
}

// On a block model Input needs both a kind that allows input and the block property set, and an
// unknown block model offers none; the trace number packs the case as code * 100 + kind * 10 +
// property.
TEST_F(RegisterOnCatalogue, BlockInputNeedsTheTypesInputAndTheBlocksProperty)
{
    struct Case
    {
        int plcCode, kind;
        bool property, offered;
    } const cases[] = {
        {BlockModel, 0, true, true},  {BlockModel, 0, false, false},
        {BlockModel, 1, true, false}, // devroll: no input for this kind
        {BlockModel, 7, true, false}, // "In" has no property
        {27, 0, true, false},         // a block model devroll does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plcCode * 100 + c.kind * 10 + c.property);
        TLcdFText reg = makeRegister(c.plcCode);
        EXPECT_EQ(reg.Digits, 8);
        TptyFtextPresenter m;
        m.PrepareForPlc(c.plcCode);
        m.LoadObject(reg);
        // Block mode is expected in every case, code 27 included.
        ASSERT_TRUE(m.binding().blockMode());
        m.binding().SetType(c.kind);
        m.binding().SetBlockFlag(c.property);
        m.BindingChanged();
        EXPECT_EQ(m.inputOffered(), c.offered);
        EXPECT_EQ(m.SetInputEnabled(true), c.offered);
    }
    // Clearing the property takes the input away.
    TLcdFText reg = makeRegister(BlockModel);
    TptyFtextPresenter m;
    m.PrepareForPlc(BlockModel);
    m.LoadObject(reg);
    m.binding().SetBlockFlag(true);
    m.BindingChanged();
    m.SetInputEnabled(true);
    m.SetInputPassword(true);
    // Both Input and Password are on at this point; clearing the flag and calling BindingChanged
    // takes Password away together with Input.
    m.binding().SetBlockFlag(false);
    m.BindingChanged();
    EXPECT_FALSE(m.inputEnabled());
    EXPECT_FALSE(m.inputPassword());
}

// ---- the panel ----

template <typename W> W* field(const QWidget& panel, const char* name)
{
    // Finds a panel widget by object name; a missing one fails the test with its name but still
    // returns null, so callers must assert before using it.
    auto* w = panel.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Each widget edit reaches the selected register as its own undo step, and undoing them all gives
// back the project JSON taken before the panel was opened.
TEST_F(RegisterPanel, WidgetEditsAreStepsThatUndoExactly)
{
    TFakePropertyHost host(12);
    host.add(415, 100, 10);
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptyFtextEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    // Loading the register into the panel reports no change and leaves the project unmodified.
    EXPECT_TRUE(host.changes.isEmpty());
    EXPECT_FALSE(host.project()->Modified);

    auto* x = field<THEXSpinEdit>(panel, "pty_x");
    auto* type = field<QComboBox>(panel, "FparType");
    auto* count = field<THEXSpinEdit>(panel, "FparCount");
    auto* set = field<QCheckBox>(panel, "pty_set");
    auto* password = field<QCheckBox>(panel, "pty_password");
    auto* digits = field<THEXSpinEdit>(panel, "pty_digit");
    auto* decimals = field<THEXSpinEdit>(panel, "pty_decimal");
    auto* reverse = field<QCheckBox>(panel, "pty_reverse");
    auto* limit = field<QCheckBox>(panel, "pty_limit");
    auto* limitOn = field<QComboBox>(panel, "pty_limiton");
    auto* inputMax = field<THEXSpinEdit>(panel, "pty_inputmax");
    auto* engMin = field<THEXSpinEdit>(panel, "pty_engmin");
    ASSERT_TRUE(x && type && count && set && password && digits && decimals && reverse && limit && limitOn &&
                inputMax && engMin);
    // The input maximum also starts disabled; it is enabled once Limit is checked, and the
    // engineering minimum only once the limit list is at 1.
    EXPECT_FALSE(set->isEnabled()); // 3x has no input
    EXPECT_FALSE(inputMax->isEnabled());

    // The spin box shows the clamped value: 192 - 40 = 152.
    x->SetValue(250);
    EXPECT_EQ(x->GetValue(), 152);
    type->setCurrentIndex(1);
    EXPECT_TRUE(set->isEnabled());
    EXPECT_FALSE(password->isEnabled());
    set->setChecked(true);
    EXPECT_TRUE(password->isEnabled());
    password->setChecked(true);
    // A count of 2 is accepted here because type 1 allows one or two registers.
    count->SetValue(2);
    digits->SetValue(7);
    decimals->SetValue(2);
    reverse->setChecked(true);
    limit->setChecked(true);
    EXPECT_TRUE(inputMax->isEnabled());
    EXPECT_FALSE(engMin->isEnabled());
    limitOn->setCurrentIndex(1);
    EXPECT_TRUE(engMin->isEnabled());
    inputMax->SetValue(100000);
    engMin->SetValue(5);

    const auto& reg = static_cast<const TLcdFText&>(*host.selected());
    // Seven digits plus a decimal separator make 8 characters, 64 dots, so X drops from 152 to 192
    // - 64 = 128.
    EXPECT_EQ(reg.X, 128); // 7 digits with a separator: 64 dots
    EXPECT_EQ(reg.AddrType, 1);
    EXPECT_EQ(reg.RegCount, 2);
    EXPECT_TRUE(reg.InputEnabled);
    EXPECT_TRUE(reg.InputPassword);
    EXPECT_EQ(reg.Digits, 7);
    EXPECT_EQ(reg.Decimals, 2);
    EXPECT_TRUE(reg.Reverse);
    EXPECT_TRUE(reg.LimitEnabled);
    EXPECT_EQ(reg.LimitOn, 1);
    EXPECT_EQ(reg.InputMax, 100000);
    EXPECT_EQ(reg.EngMin, 5);
    EXPECT_EQ(x->GetValue(), 128);             // the field shows where the register went
    // Each change is reported as a code and a flag, the flag 1 when the edit alters what is drawn;
    // by edit order the entries are x, type, Set, Password, count, digits.
    EXPECT_EQ(host.changes.value(0), "417/1"); // position changes report 417
    EXPECT_EQ(host.changes.value(1), "415/0"); // the type changes nothing drawn
    EXPECT_EQ(host.changes.value(5), "415/1"); // digits are drawn
    // Twelve steps, one for each edit from x to engMin.
    EXPECT_EQ(host.undoStack()->count(), 12);

    // Undoing every step must bring the project back to a JSON object equal to the snapshot taken
    // before the panel was opened.
    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
    ASSERT_NE(host.selected(), nullptr);
    // Reloading shows the original type, an unchecked Set and five digits, so the panel holds
    // nothing from the undone edits.
    panel.LoadObject(*host.selected());
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_FALSE(set->isChecked());
    EXPECT_EQ(digits->GetValue(), 5);
}

// Moving to a type without input unchecks and disables Set and Password in the panel and clears
// both on the register.
TEST_F(RegisterPanel, ATypeWithoutInputUnchecksSetAndPassword)
{
    TFakePropertyHost host(12);
    host.add(415);
    TptyFtextEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* type = field<QComboBox>(panel, "FparType");
    auto* set = field<QCheckBox>(panel, "pty_set");
    auto* password = field<QCheckBox>(panel, "pty_password");
    ASSERT_TRUE(type && set && password);
    type->setCurrentIndex(2);
    set->setChecked(true);
    password->setChecked(true);
    type->setCurrentIndex(0);
    EXPECT_FALSE(set->isChecked());
    EXPECT_FALSE(set->isEnabled());
    EXPECT_FALSE(password->isChecked());
    EXPECT_FALSE(password->isEnabled());
    const auto& reg = static_cast<const TLcdFText&>(*host.selected());
    EXPECT_FALSE(reg.InputEnabled);
    EXPECT_FALSE(reg.InputPassword);
    // Clearing Set by hand does the same to Password.
    type->setCurrentIndex(2);
    set->setChecked(true);
    password->setChecked(true);
    set->setChecked(false);
    EXPECT_FALSE(password->isChecked());
    EXPECT_FALSE(password->isEnabled());
    EXPECT_FALSE(reg.InputPassword);
}

TEST_F(RegisterPanel, HexBcdTakesTheSignAndShowsTheLimitsInHexadecimal)
{
    TFakePropertyHost host(12);
    host.add(415);
    TptyFtextEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* hex = field<QRadioButton>(panel, "pty_hexbcd");
    auto* dec = field<QRadioButton>(panel, "pty_dec");
    auto* isSigned = field<QCheckBox>(panel, "pty_signed");
    auto* doubleSize = field<QCheckBox>(panel, "pty_double");
    auto* decimals = field<THEXSpinEdit>(panel, "pty_decimal");
    ASSERT_TRUE(hex && dec && isSigned && doubleSize && decimals);
    EXPECT_TRUE(dec->isChecked());
    EXPECT_EQ(decimals->MaxValue(), 10);
    isSigned->setChecked(true);
    doubleSize->setChecked(true);
    EXPECT_EQ(decimals->MaxValue(), 9);
    decimals->SetValue(10);
    EXPECT_EQ(decimals->GetValue(), 9);
    auto* inputMax = field<THEXSpinEdit>(panel, "pty_inputmax");
    EXPECT_EQ(inputMax->MinValue(), -32768);

    hex->setChecked(true);
    EXPECT_FALSE(isSigned->isChecked());
    EXPECT_FALSE(isSigned->isEnabled());
    EXPECT_EQ(decimals->MaxValue(), 10);
    for (const char* name : {"pty_inputmax", "pty_inputmin", "pty_engmax", "pty_engmin"}) {
        auto* spin = field<THEXSpinEdit>(panel, name);
        ASSERT_NE(spin, nullptr);
        EXPECT_TRUE(spin->hex()) << name;
        EXPECT_EQ(spin->MinValue(), 0) << name;
        EXPECT_EQ(spin->MaxValue(), 65535) << name;
    }
    // The input maximum of 32767, kept from the signed range, shows as 7FFF.
    EXPECT_EQ(inputMax->text(), "7FFF");
    const auto& reg = static_cast<const TLcdFText&>(*host.selected());
    EXPECT_EQ(reg.DataFormat, 1);
    EXPECT_FALSE(reg.Signed);
    // Decimals stay at 9 even though the limit is back at 10.
    EXPECT_EQ(reg.Decimals, 9);
    EXPECT_EQ(reg.InputMax, 32767);
    dec->setChecked(true);
    EXPECT_TRUE(isSigned->isEnabled());
    EXPECT_FALSE(inputMax->hex());
    // With Signed already cleared, going back to decimal stores format 0, not the 2 of signed
    // decimal.
    EXPECT_EQ(reg.DataFormat, 0);
}

// Values typed one after another into one field merge into one undo step, so the Limit checkbox
// and the typing make two steps, while each value is still reported as a change (four in all);
// Help adds neither a step nor a change.
TEST_F(RegisterPanel, TypingIntoOneFieldIsOneStepAndHelpDoesNothing)
{
    TFakePropertyHost host(12);
    host.add(415);
    TptyFtextEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* inputMin = field<THEXSpinEdit>(panel, "pty_inputmin");
    auto* help = field<QPushButton>(panel, "pty_help");
    ASSERT_TRUE(inputMin && help);
    field<QCheckBox>(panel, "pty_limit")->setChecked(true);
    for (qint64 v : {1, 12, 123})
        inputMin->SetValue(v);
    EXPECT_EQ(host.undoStack()->count(), 2);
    EXPECT_EQ(static_cast<const TLcdFText&>(*host.selected()).InputMin, 123);
    help->click();
    EXPECT_EQ(host.undoStack()->count(), 2);
    EXPECT_EQ(host.changes.size(), 4);
}

// On the block model the block property is stored as Addr2 (1 when checked) and gates Set;
// clearing it clears Set in the panel and InputEnabled on the register, and on the wide model the
// second and third address fields write Addr2 and Addr3.
TEST_F(RegisterOnCatalogue, BlockPropertyAndSubAddressesThroughThePanel)
{
    TFakePropertyHost host(BlockModel);
    host.add(415);
    TptyFtextEditor panel(host);
    panel.PrepareForPlc(BlockModel);
    panel.LoadObject(*host.selected());
    auto* property = field<QCheckBox>(panel, "chk_SrPty");
    auto* set = field<QCheckBox>(panel, "pty_set");
    ASSERT_TRUE(property && set);
    EXPECT_FALSE(set->isEnabled());
    property->setChecked(true);
    EXPECT_TRUE(set->isEnabled());
    set->setChecked(true);
    const auto& reg = static_cast<const TLcdFText&>(*host.selected());
    EXPECT_EQ(reg.Addr2, 1);
    EXPECT_TRUE(reg.InputEnabled);
    // The property change is reported with the drawn flag set.
    EXPECT_EQ(host.changes.value(0), "415/1"); // the block drawn depends on it
    property->setChecked(false);
    EXPECT_FALSE(set->isEnabled());
    EXPECT_FALSE(set->isChecked());
    EXPECT_EQ(reg.Addr2, 0);
    EXPECT_FALSE(reg.InputEnabled);

    TFakePropertyHost wide(WideModel);
    wide.add(415);
    TptyFtextEditor widePanel(wide);
    widePanel.PrepareForPlc(WideModel);
    widePanel.LoadObject(*wide.selected());
    field<QComboBox>(widePanel, "FparType")->setCurrentIndex(1);
    field<THEXSpinEdit>(widePanel, "FparAdd2")->SetValue(12);
    field<THEXSpinEdit>(widePanel, "FparAdd3")->SetValue(6);
    const auto& wideReg = static_cast<const TLcdFText&>(*wide.selected());
    EXPECT_EQ(wideReg.Addr2, 12);
    EXPECT_EQ(wideReg.Addr3, 6);
    EXPECT_EQ(wideReg.RegCount, 2);
}

// Each of the word type codes 415 to 417 has a registered panel, and the panel set builds it with
// that object name and type code.
TEST_F(RegisterPanel, WordPanelsAreRegisteredForTheirTypeCodes)
{
    const std::pair<int, const char*> panels[] = {
        {415, "TptyFtextEditor"}, {416, "TptyBZTUEditor"}, {417, "TptyQSTUEditor"}};
    TFakePropertyHost host(12);
    TObjectPanels all(host, nullptr);
    QWidget parent;
    for (const auto& [code, name] : panels) {
        EXPECT_TRUE(TObjectPanels::hasPanel(code));
        TObjectPanel* panel = all.panel(code, &parent);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->objectName(), name);
        EXPECT_EQ(panel->typeCode(), code);
    }
}

} // namespace
