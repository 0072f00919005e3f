// The register, bar graph and trend chart panels in the property area, a
// wide but short strip under the canvas: in Chinese and in English their
// groups stand side by side, no higher than the area, none clipped or
// overlapping another.

#include "DialogsTestFolder.h"
#include "TFakePropertyHost.h"
#include "TLanguage.h"
#include "TptyBZTUEditor.h"
#include "TptyFtextEditor.h"
#include "TptyQSTUEditor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <memory>

namespace {

class WordPanelsLayout : public DialogsTest
{
protected:
    WordPanelsLayout() : DialogsTest({QStringLiteral("Lang001.dat"), QStringLiteral("Lang003.dat")}) {}

    // The widget's rectangle in the panel's coordinates, so groups and panels at any depth can be
    // compared.
    static QRect inPanel(const QWidget& panel, const QWidget& w)
    {
        return QRect(w.mapTo(&panel, QPoint(0, 0)), w.size());
    }

    // Checks a panel laid out for a strip 300 pixels high: at least five titled groups, each
    // within the panel, and no two unrelated groups overlapping. Every visible direct child of a
    // group must sit inside the group and be no narrower than its minimum size hint, which catches
    // a cut-off label in either language.
    static void expectLaidOut(const TObjectPanel& panel)
    {
        SCOPED_TRACE(panel.objectName().toStdString());
        EXPECT_LE(panel.height(), 300);
        const QList<QGroupBox*> groups = panel.findChildren<QGroupBox*>();
        ASSERT_GE(groups.size(), 5);
        for (QGroupBox* group : groups) {
            SCOPED_TRACE(group->objectName().toStdString());
            EXPECT_FALSE(group->title().isEmpty());
            const QRect box = inPanel(panel, *group);
            EXPECT_TRUE(panel.rect().contains(box));
            for (QGroupBox* other : groups) {
                // The panel's frame holds every group.
                if (other != group && !other->isAncestorOf(group) && !group->isAncestorOf(other)) {
                    EXPECT_FALSE(box.intersects(inPanel(panel, *other))) << other->objectName().toStdString();
                }
            }
            for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Hidden children take no space in the layout, so their geometry is not checked.
                if (child->isHidden())
                    continue;
                EXPECT_TRUE(group->rect().contains(child->geometry())) << child->objectName().toStdString();
                EXPECT_GE(child->width(), child->minimumSizeHint().width())
                    << child->objectName().toStdString();
            }
        }
    }
};

TEST_F(WordPanelsLayout, GroupsStandSideBySideInBothLanguages)
{
    // Each pair is a language and the label expected on the double-size box, which shows that the
    // switch reached the widgets.
    for (const auto& [language, doubleText] : {std::pair{1, "倍角"}, std::pair{3, "Double"}}) {
        SCOPED_TRACE(language);
        TLanguage::Switch(language);
        TFakePropertyHost host(12);
        std::vector<std::unique_ptr<TObjectPanel>> panels;
        panels.push_back(std::make_unique<TptyFtextEditor>(host));
        panels.push_back(std::make_unique<TptyBZTUEditor>(host));
        panels.push_back(std::make_unique<TptyQSTUEditor>(host));
        for (const auto& panel : panels) {
            // Each panel gets a fresh selected object of its own type code on the same screen.
            host.add(panel->typeCode());
            panel->PrepareForPlc(12);
            panel->LoadObject(*host.selected());
            // Resizing to the size hint and showing the panel lets its layouts set every child's
            // geometry before it is measured.
            panel->resize(panel->sizeHint());
            panel->show();
            expectLaidOut(*panel);
        }
        const auto* doubleSize = panels[0]->findChild<QCheckBox*>(QStringLiteral("pty_double"));
        ASSERT_NE(doubleSize, nullptr);
        EXPECT_EQ(doubleSize->text(), QString::fromUtf8(doubleText));
    }
}

} // namespace
