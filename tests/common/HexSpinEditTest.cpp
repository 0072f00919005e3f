/*
 * Widget tests of THEXSpinEdit: typing, arrow-key steps, clamping on leaving or Enter, hex and
 * octal display, typing-off and read-only modes and the length limit. SetUp gives each case a
 * shown, active window with the edit focused and a second field to take the focus; Type replaces
 * the text by keyboard and Shown reads the inner QLineEdit.
 */
#include "THEXSpinEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with the spin edit and a second field to move the focus to.
class HexSpinEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new THEXSpinEdit(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Setup fails unless the window becomes active, since the focus checks below rely on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edit->setFocus();
        // The focus is waited for while events are processed rather than assumed at once.
        ASSERT_TRUE(QTest::qWaitFor([this] { return edit->hasFocus(); }));
    }

    // Replaces the whole text as a user would: select all, then type.
    void Type(const QString& keys)
    {
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }

    QString Shown() const { return edit->findChild<QLineEdit*>()->text(); }

    std::unique_ptr<QWidget> window;
    THEXSpinEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(HexSpinEditTest, HexFieldTakesLowerCaseDigitsAsUpperCase)
{
    edit->Sethex(true);
    EXPECT_EQ(edit->toolTip(), "HEX");
    QSignalSpy changed(edit, &THEXSpinEdit::valueChanged);
    // "ff" is shown upper case and read as 255, and valueChanged carries that value.
    Type("ff");
    EXPECT_EQ(Shown(), "FF");
    EXPECT_EQ(edit->GetValue(), 255);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toLongLong(), 255);

    // Turning hex off shows the same value in decimal and clears the tooltip.
    edit->Sethex(false);
    EXPECT_EQ(Shown(), "255");
    EXPECT_TRUE(edit->toolTip().isEmpty());
}

TEST_F(HexSpinEditTest, OctalFieldTakesOnlyOctalDigitsAndStepsInEights)
{
    edit->Setmvalstrtype(THexSpinModel::OctalStyle);
    EXPECT_EQ(edit->toolTip(), "OCT");
    Type("178");
    EXPECT_EQ(Shown(), "17"); // the 8 is refused
    EXPECT_EQ(edit->GetValue(), 15);
    // One step up from 15 gives 16, shown in octal as "20"; plain style then shows "16".
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(Shown(), "20");
    edit->Setmvalstrtype(THexSpinModel::PlainStyle);
    EXPECT_EQ(Shown(), "16");
    EXPECT_TRUE(edit->toolTip().isEmpty());
}

TEST_F(HexSpinEditTest, RefusedKeyIsSwallowedAndSelectsTheText)
{
    Type("12");
    QSignalSpy changed(edit, &THEXSpinEdit::valueChanged);
    // X is not a decimal digit: it is dropped, the whole text is selected and no value change
    // fires.
    QTest::keyClick(edit, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(Shown(), "12");
    EXPECT_EQ(edit->findChild<QLineEdit*>()->selectedText(), "12");
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(changed.isEmpty());

    // A sign in the middle would make the text unreadable.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "-");
    EXPECT_EQ(Shown(), "12");
}

TEST_F(HexSpinEditTest, ArrowKeysStepAndStopAtTheBounds)
{
    edit->SetRange(0, 10);
    edit->SetValue(10);
    QSignalSpy changed(edit, &THEXSpinEdit::valueChanged);
    // At the maximum a step up changes nothing and emits nothing; one step down emits exactly
    // once.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->GetValue(), 10);
    EXPECT_TRUE(changed.isEmpty());
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(Shown(), "9");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toLongLong(), 9);
}

TEST_F(HexSpinEditTest, LeavingTheFieldShowsTheClampedValue)
{
    edit->SetRange(20, 191);
    QSignalSpy finished(edit, &THEXSpinEdit::editingFinished);
    qint64 valueWhenFinished = -1;
    QObject::connect(edit, &THEXSpinEdit::editingFinished, [&] { valueWhenFinished = edit->GetValue(); });
    // "5" is below the minimum 20: the value already reads 20 while the text stays "5" until the
    // focus leaves.
    Type("5");
    EXPECT_EQ(Shown(), "5"); // the user may still be typing "50"
    EXPECT_EQ(edit->GetValue(), 20);

    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return other->hasFocus(); }));
    EXPECT_EQ(Shown(), "20");
    EXPECT_EQ(finished.size(), 1);
    // editingFinished fires once, and the value is already clamped when it does.
    EXPECT_EQ(valueWhenFinished, 20);

    // A number no digit can bring back is shown clamped while typing.
    edit->setFocus();
    edit->selectAll();
    // "2" and "25" could still become valid, but 250 exceeds 191 and no further digit lowers it,
    // so it shows clamped at once.
    Type("250");
    EXPECT_EQ(Shown(), "191");
    // The field loses the focus when the test ends; the counter above is gone by then.
    QObject::disconnect(edit, &THEXSpinEdit::editingFinished, nullptr, nullptr);
}

TEST_F(HexSpinEditTest, EnterCommitsAndStaysInTheField)
{
    edit->SetRange(-50, 50);
    QSignalSpy finished(edit, &THEXSpinEdit::editingFinished);
    Type("-");
    // Return commits the way leaving does but keeps the focus.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Shown(), "-50"); // a lone sign reads as the minimum
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(HexSpinEditTest, TypingOffStillSteps)
{
    edit->SetValue(5);
    // With typing off, digits, Backspace and Delete leave the text alone, while arrow keys still
    // step.
    edit->SetEditorEnabled(false);
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(Shown(), "5");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(Shown(), "6");
}

TEST_F(HexSpinEditTest, ReadOnlyFieldDoesNotStep)
{
    edit->SetValue(5);
    // Read-only blocks both stepping and typing; clearing it lets a step go from the unchanged 5.
    edit->setReadOnly(true);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(Shown(), "5");
    edit->setReadOnly(false);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(Shown(), "6");
}

TEST_F(HexSpinEditTest, MaxLengthLimitsTypedDigitsOnly)
{
    edit->Sethex(true);
    // A limit of 4 digits refuses the fifth typed "f".
    edit->SetMaxLength(4);
    Type("fffff");
    EXPECT_EQ(Shown(), "FFFF");
    edit->SetValue(-1);
    // -1 shows as sixteen F digits, its 64-bit two's-complement form.
    EXPECT_EQ(Shown(), "FFFFFFFFFFFFFFFF"); // a value is never cut to the limit
}
