// The panels of the text objects fit the property area under the canvas, a
// wide and short scroll area, in Chinese and in English.

#include "DialogsTestFolder.h"
#include "TFakePropertyHost.h"
#include "TObjectPanel.h"
#include "TObjectPanels.h"

namespace {

class TextPanelsSize : public DialogsTest
{
protected:
    TextPanelsSize() : DialogsTest({QStringLiteral("Lang001.dat"), QStringLiteral("Lang003.dat")}) {}
};

TEST_F(TextPanelsSize, PanelsFitThePropertyArea)
{
    // About 550 x 300 pixels.
    const QSize area(560, 300);
    for (int language : {1, 3}) {
        folder.setLanguage(language);
        TLanguage::Load();
        for (int typeCode : {413, 414, 420, 421}) {
            SCOPED_TRACE(language * 1000 + typeCode);
            const int plcCode = typeCode == 421 ? 28 : 12;
            TFakePropertyHost host(plcCode);
            host.add(typeCode);
            TObjectPanels panels(host, nullptr);
            QWidget parent;
            TObjectPanel* panel = panels.panel(typeCode, &parent);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->typeCode(), typeCode);
            panel->PrepareForPlc(plcCode);
            panel->LoadObject(*host.selected());
            const QSize needed = panel->minimumSizeHint();
            EXPECT_LE(needed.width(), area.width());
            EXPECT_LE(needed.height(), area.height());
        }
    }
}

} // namespace
