// A stored value outside its field's range (an old file, a PLC change): the
// panel shows it as stored and marks it, the object keeps it while other
// fields change, and a value the user gives the field is held to the range.

#include "Artefacts.h"
#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdBZTU.h"
#include "TLcdFText.h"
#include "TLcdLight.h"
#include "TObjectPanel.h"
#include "Tlcdqushitu.h"
#include "TptyBZTUEditor.h"
#include "TptyFtextEditor.h"
#include "TptyLightEditor.h"
#include "TptyQSTUEditor.h"

#include <QFile>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace {

struct Case
{
    const char* name;
    int typeCode;
    const char* field;
    std::function<std::int64_t&(TLCDBlockObj&)> value; // the stored field
    std::int64_t stored;
    std::int64_t typed; // inside the range
    std::function<std::unique_ptr<TObjectPanel>(TFakePropertyHost&)> panel;
};

template <typename T> std::int64_t& held(std::int64_t T::*member, TLCDBlockObj& object)
{
    return static_cast<T&>(object).*member;
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"bar graph maximum above a 16-bit register", 416, "pty_high",
         [](TLCDBlockObj& o) -> std::int64_t& { return held(&TLcdBZTU::FullScale, o); }, 70000, 1000,
         [](TFakePropertyHost& h) {
             return std::make_unique<TptyBZTUEditor>(h);
         }},
        {"trend chart minimum below an unsigned register", 417, "pty_low",
         [](TLCDBlockObj& o) -> std::int64_t& { return held(&Tlcdqushitu::ZeroScale, o); }, -7, 5,
         [](TFakePropertyHost& h) {
             return std::make_unique<TptyQSTUEditor>(h);
         }},
        {"register input limit above a 16-bit register", 415, "pty_inputmax",
         [](TLCDBlockObj& o) -> std::int64_t& {
             static_cast<TLcdFText&>(o).LimitEnabled = true;
             return held(&TLcdFText::InputMax, o);
         },
         99999, 500,
         [](TFakePropertyHost& h) {
             return std::make_unique<TptyFtextEditor>(h);
         }},
    };
    return all;
}

using OutOfRangeFields = DialogsTest;

TEST_F(OutOfRangeFields, AreShownAsStoredMarkedAndKeptUntilTheUserTypes)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        TFakePropertyHost host(12);
        TLCDBlockObj& object = host.add(c.typeCode, 40, 8);
        c.value(object) = c.stored;
        const QJsonObject before = ProjectJson::toJson(*host.project(), {});
        std::unique_ptr<TObjectPanel> panel = c.panel(host);
        panel->PrepareForPlc(12);
        panel->LoadObject(object);
        auto* spin = panel->findChild<THEXSpinEdit*>(c.field);
        auto* x = panel->findChild<THEXSpinEdit*>("pty_x");
        ASSERT_TRUE(spin && x);

        // The field shows the object's own value, marked, the range in its tooltip.
        EXPECT_EQ(spin->GetValue(), c.stored);
        EXPECT_EQ(spin->text(), QString::number(c.stored));
        EXPECT_TRUE(TObjectPanel::isOutOfRange(spin));
        EXPECT_TRUE(spin->toolTip().contains(QStringLiteral("65535"))) << spin->toolTip().toStdString();
        EXPECT_TRUE(spin->toolTip().contains(QString::number(c.stored)));
        EXPECT_NE(spin->palette().color(QPalette::Base), x->palette().color(QPalette::Base));
        EXPECT_FALSE(TObjectPanel::isOutOfRange(x));
        EXPECT_TRUE(host.changes.isEmpty());

        // Another field's change leaves the stored value alone.
        x->SetValue(20);
        EXPECT_EQ(object.X, 20);
        EXPECT_EQ(c.value(*host.selected()), c.stored);
        EXPECT_TRUE(TObjectPanel::isOutOfRange(spin));

        // A value typed beyond the range is held to it, and the mark goes.
        spin->SetValue(c.stored > 0 ? c.stored - 1 : c.stored + 1);
        EXPECT_GE(c.value(*host.selected()), 0);
        EXPECT_LE(c.value(*host.selected()), 65535);
        spin->SetValue(c.typed);
        EXPECT_EQ(c.value(*host.selected()), c.typed);
        EXPECT_FALSE(TObjectPanel::isOutOfRange(spin));
        EXPECT_EQ(spin->MinValue(), 0);
        EXPECT_EQ(spin->MaxValue(), 65535);
        EXPECT_TRUE(spin->toolTip().isEmpty());

        // Undone, the old value comes back, marked again.
        while (host.undoStack()->canUndo())
            host.undoStack()->undo();
        EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
        panel->LoadObject(*host.selected());
        EXPECT_EQ(spin->GetValue(), c.stored);
        EXPECT_TRUE(TObjectPanel::isOutOfRange(spin));
    }
}

TEST_F(OutOfRangeFields, AnAddressPartBeyondTheModelsRangeIsShownAsStored)
{
    TFakePropertyHost host(12);
    auto& lamp = static_cast<TLcdLight&>(host.add(411, 40, 8));
    TptyLightEditor panel(host);
    panel.PrepareForPlc(12);
    auto* address = panel.findChild<THEXSpinEdit*>("FparAdd1");
    ASSERT_NE(address, nullptr);
    const std::int64_t largest = address->MaxValue();
    lamp.Addr1 = std::int32_t(largest + 1000);
    panel.LoadObject(lamp);
    EXPECT_EQ(address->GetValue(), largest + 1000);
    EXPECT_TRUE(TObjectPanel::isOutOfRange(address));
    EXPECT_TRUE(address->toolTip().contains(address->model().FormatValue(largest)));

    // Typing in the field takes a value of the range again.
    address->SetValue(largest + 10);
    EXPECT_EQ(static_cast<TLcdLight&>(*host.selected()).Addr1, largest);
    EXPECT_FALSE(TObjectPanel::isOutOfRange(address));
}

// The marked field in both languages, for people to look at.
class OutOfRangeScreenshot : public DialogsTest
{
protected:
    OutOfRangeScreenshot() : DialogsTest({QStringLiteral("Lang001.dat"), QStringLiteral("Lang003.dat")}) {}
};

TEST_F(OutOfRangeScreenshot, BarGraphPanelInChineseAndEnglish)
{
    for (const int language : {1, 3}) {
        folder.setLanguage(language);
        TLanguage::Load();
        TFakePropertyHost host(12);
        auto& bar = static_cast<TLcdBZTU&>(host.add(416, 40, 8));
        bar.FullScale = 70000;
        TptyBZTUEditor panel(host);
        panel.PrepareForPlc(12);
        panel.LoadObject(bar);
        panel.resize(panel.sizeHint());
        auto* high = panel.findChild<THEXSpinEdit*>("pty_high");
        ASSERT_NE(high, nullptr);
        EXPECT_FALSE(high->toolTip().isEmpty());
        EXPECT_TRUE(
            panel.grab().save(ArtefactPath(QStringLiteral("out-of-range-field-%1.png").arg(language))));
        // The tooltip's text in this language, beside the picture.
        QFile tip(ArtefactPath(QStringLiteral("out-of-range-field-%1.txt").arg(language)));
        ASSERT_TRUE(tip.open(QIODevice::WriteOnly));
        tip.write(high->toolTip().toUtf8());
    }
}

} // namespace
