// Help from the main window end to end: F1, Help > Contents, F1 in a property
// panel and in a dialog, and the register panel's Help button, each reaching
// the real libmanview.so, which starts a fake viewer that writes down the
// page it was given.

#include "FakeViewers.h"
#include "ShellTestFolder.h"
#include "TCanvasView.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "THelpCommands.h"
#include "TLCDBlockObj.h"
#include "TManview.h"
#include "TObjectPanel.h"
#include "TProgramObj.h"
#include "TPropertyPanels.h"
#include "Tpageobj.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString DemoProject = QStringLiteral(ZD740_DEMO_PROJECT);

// A program folder with libmanview.so, the chosen manuals (each just its
// contents page) and a language; a fake xdg-open on the PATH.
struct HelpFolder
{
    ShellTestFolder folder;
    FakeViewers viewer;

    HelpFolder(int language, const QList<int>& manuals)
    {
        QFile::link(ShellTestFolder::binDir(TManview::LibraryName), folder.path(TManview::LibraryName));
        for (int number : manuals)
            folder.touch(QStringLiteral("help%1/index.html").arg(number));
        folder.setLanguage(language);
        viewer.add(QStringLiteral("xdg-open"));
    }
    QString page(const QString& name) const { return folder.path(name); }
    // The one page the viewer was started with.
    QString shown() const
    {
        const QStringList arguments = viewer.arguments();
        viewer.reset();
        return arguments.size() == 1 ? arguments.first() : arguments.join(u'|');
    }
};

// The scripted dialogs, except that modal windows really run (the test presses F1 in them).
class RunningDialogs : public TFakeDialogs
{
public:
    RunningDialogs() : TFakeDialogs(std::make_shared<Script>()) {}
    int execDialog(QDialog& dialog) override { return dialog.exec(); }
};

// The window is hidden before it is deleted, as when the application closes it.
struct HideFirst
{
    void operator()(TFormmatinLCDNEW* form) const
    {
        form->hide();
        delete form;
    }
};
using Window = std::unique_ptr<TFormmatinLCDNEW, HideFirst>;

Window ShownWindow()
{
    Window form(new TFormmatinLCDNEW);
    form->setDialogs(std::make_unique<RunningDialogs>());
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// Selects the first object of a type; its panel is shown.
QWidget* SelectPanel(TFormmatinLCDNEW& form, int typeCode)
{
    for (const auto& screen : form.project()->Screens)
        for (std::size_t i = 0; i < screen->Objects.size(); ++i)
            if (screen->Objects[i]->TypeCode == typeCode) {
                form.objectRestored(screen->ScreenNo, int(i));
                return TPropertyPanels::of(form).panel(typeCode);
            }
    return nullptr;
}

// A field of a panel that takes the keyboard.
QWidget* FocusableChild(QWidget& panel)
{
    for (QWidget* w : panel.findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(&panel) && w->isEnabled())
            return w;
    return &panel;
}

TEST(HelpKeys, F1AsksForTheLanguagesManualThenForTheEnglishOne)
{
    struct Case
    {
        QList<int> manuals; // present in the program folder
        const char* shown;
    };
    const Case cases[] = {
        {{2, 3}, "help2/index.html"},
        {{3}, "help3/index.html"},
        {{}, "help3/index.html"}, // not checked again: the viewer reports it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        HelpFolder help(2, c.manuals);
        auto form = ShownWindow();
        QTest::keyClick(form.get(), Qt::Key_F1);
        EXPECT_EQ(help.shown(), help.page(QString::fromLatin1(c.shown)));
    }
}

TEST(HelpKeys, ContentsIsInTheHelpMenuInBothLanguages)
{
    for (const auto& [language, caption] : {std::pair{1, "帮助主题(&H)"}, std::pair{3, "&Contents"}}) {
        HelpFolder help(language, {1, 3});
        auto form = ShownWindow();
        QAction* contents = form->action(QStringLiteral("HELP1"));
        ASSERT_NE(contents, nullptr);
        EXPECT_TRUE(form->menu(QStringLiteral("MU_HELP"))->actions().contains(contents));
        EXPECT_TRUE(contents->isVisible());
        EXPECT_TRUE(contents->isEnabled());
        EXPECT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
        EXPECT_EQ(contents->text(), QString::fromUtf8(caption));
        contents->trigger();
        EXPECT_EQ(help.shown(), help.page(QStringLiteral("help%1/index.html").arg(language)));
    }
}

TEST(HelpKeys, F1InAPanelOpensThePageOfItsObject)
{
    struct Case
    {
        int typeCode;
        const char* page;
    };
    const Case cases[] = {
        {411, "object-lamp"},        {412, "object-key"},      {413, "object-static-text"},
        {414, "object-state-text"},  {415, "object-register"}, {416, "object-bar-graph"},
        {417, "object-trend-chart"}, {418, "object-bitmap"},   {420, "object-message"},
        {421, "object-time"},
    };
    HelpFolder help(3, {3});
    auto form = ShownWindow();
    ASSERT_TRUE(form->openProject(DemoProject));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeCode);
        QWidget* panel = SelectPanel(*form, c.typeCode);
        ASSERT_NE(panel, nullptr);
        QWidget* field = FocusableChild(*panel);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F1);
        EXPECT_EQ(help.shown(), help.page(QStringLiteral("help3/%1.html").arg(QLatin1String(c.page))));
    }
    // Outside the panels F1 is the contents command's again.
    form->canvas()->setFocus();
    QTest::keyClick(form->canvas(), Qt::Key_F1);
    EXPECT_EQ(help.shown(), help.page(QStringLiteral("help3/index.html")));
}

TEST(HelpKeys, TheRegisterPanelsHelpButtonOpensTheRegisterPage)
{
    HelpFolder help(3, {3});
    auto form = ShownWindow();
    ASSERT_TRUE(form->openProject(DemoProject));
    QWidget* panel = SelectPanel(*form, 415);
    ASSERT_NE(panel, nullptr);
    auto* button = panel->findChild<QAbstractButton*>(THelpCommands::HelpButtonName);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(help.shown(), help.page(QStringLiteral("help3/object-register.html")));
}

TEST(HelpKeys, F1InADialogOpensItsPageAndInAnUnknownOneTheContents)
{
    HelpFolder help(1, {1, 3});
    auto form = ShownWindow();
    ASSERT_TRUE(form->openProject(DemoProject));
    // The panel settings, a modal dialog run by the window's own command.
    QString shownInDialog;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, Qt::Key_F1);
        shownInDialog = help.shown();
        static_cast<QDialog*>(dialog)->reject();
    });
    form->action(QStringLiteral("MU_SETPARAMETER"))->trigger();
    EXPECT_EQ(shownInDialog, help.page(QStringLiteral("help1/panel-settings.html")));

    QDialog other(form.get());
    QTimer::singleShot(0, [&] {
        QTest::keyClick(&other, Qt::Key_F1);
        shownInDialog = help.shown();
        other.reject();
    });
    other.exec();
    EXPECT_EQ(shownInDialog, help.page(QStringLiteral("help1/index.html")));
}

TEST(HelpKeys, WithoutTheLibraryNothingHappens)
{
    ShellTestFolder folder;
    folder.touch(QStringLiteral("help3/index.html"));
    EXPECT_FALSE(TManview::Show(folder.path(QStringLiteral("help3/index.html"))));
    folder.write(TManview::LibraryName, "not a library");
    EXPECT_FALSE(TManview::Show(folder.path(QStringLiteral("help3/index.html"))));
}

} // namespace
