// New project: the PLC list and serial defaults from the real devroll and the
// build's catalogue, the dialog's rules, and the command in the main window
// with scripted dialogs: the untitled name, the chosen model's defaults, one
// screen, Paste disabled, and what is remembered in config.ini.

#include "Artefacts.h"
#include "ConfigFile.h"
#include "Devroll.h"
#include "IniFile.h"
#include "LanguageText.h"
#include "ProjectCommands.h"
#include "ScopedEnvironment.h"
#include "ShellTestFolder.h"
#include "TFakeDialogs.h"
#include "TFormNewProject.h"
#include "TFormmatinLCDNEW.h"
#include "TMainStatusBar.h"
#include "TPlcSelectModel.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program folder with the build's catalogue and language files; devroll
// finds its catalogue through the environment, the editor through AppPaths.
class NewProjectFolder : public ShellTestFolder
{
public:
    explicit NewProjectFolder(int language = 3)
        : ShellTestFolder({"Lang001.dat", "Lang003.dat", "defaultenglist.dat"})
    {
        setLanguage(language);
        environment.set("ZD740_PROGRAM_FOLDER", QDir::toNativeSeparators(path()).toLocal8Bit());
        TLanguage::Load();
    }
    ~NewProjectFolder()
    {
        // devroll rescans its catalogue once the program folder is the usual one.
        environment.restore();
        Devroll::Getokplccount();
    }

    ScopedEnvironment environment;
};

// The build's catalogue and one model more, code 45, whose default rate of
// 57600 baud the panel cannot carry; written by devroll-tool as a user's
// catalogue editor would.
class FastModelFolder : public NewProjectFolder
{
public:
    static constexpr int FastModel = 45;

    explicit FastModelFolder(int language) : NewProjectFolder(language)
    {
        const QString drives = path(QStringLiteral("plcdrives"));
        QFile::remove(drives); // the build's folder, linked in
        QDir().mkpath(drives);
        const QDir built(binDir(QStringLiteral("plcdrives")));
        for (const QString& name : built.entryList({QStringLiteral("*.das")}, QDir::Files))
            QFile::link(built.filePath(name), drives + u'/' + name);
        write(QStringLiteral("kx57.json"),
              R"({"Captions": ["快线 KX-57", "快線 KX-57", "Fastline KX-57"], "PlcID": 45, "PlcIndex": 28,
"BaudRate": 57600, "DataBits": 8, "Parity": 2,
"BitTypes": [{"Name": "M", "Code": 0, "Parts": [{"MaxValue": 99}]}],
"WordTypes": [{"Name": "D", "Code": 0, "Parts": [{"MaxValue": 99}]}]})");
        const int result = QProcess::execute(binDir(QStringLiteral("devroll-tool")),
                                             {QStringLiteral("make"), path(QStringLiteral("kx57.json")),
                                              QStringLiteral("-o"), drives + QStringLiteral("/kx57.das")});
        EXPECT_EQ(result, 0);
    }
};

struct Window
{
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;

    Window()
    {
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
    }
    TFormmatinLCDNEW* operator->() const { return form.get(); }
    ProjectCommands* commands() const { return form->findChild<ProjectCommands*>("ProjectCommands"); }
};

// The list position of a PLC code.
int entryOf(const TPlcSelectModel& model, int plcCode)
{
    for (int i = 0; i < model.plcList().size(); ++i)
        if (model.plcList()[i].plcCode == plcCode)
            return i;
    return -1;
}

// Accepts the new-project dialog after picking the model with that code.
ProjectCommands::DialogRunner choosing(int plcCode, int* shown = nullptr)
{
    return [plcCode, shown](QDialog& dialog) {
        if (shown)
            ++*shown;
        auto* form = dynamic_cast<TFormNewProject*>(&dialog);
        if (!form)
            return int(QDialog::Accepted);
        form->choosePlc(entryOf(form->model(), plcCode));
        return int(QDialog::Accepted);
    };
}

QString configString(const QString& section, const QString& key)
{
    return IniFile(AppPaths::configFile()).readString(section, key);
}

} // namespace

// ---------------------------------------------------------------- the PLC list and its defaults

TEST(NewProjectModel, ListsTheBuiltInModelsByLanguageNameAndTheCatalogueByItsOwnCaption)
{
    NewProjectFolder folder(3);
    const TPlcSelectModel model(3);
    // 19 built-in models and the nine catalogue files of the build.
    ASSERT_EQ(model.plcList().size(), 28);
    for (int i = 0; i < model.plcList().size(); ++i) {
        const auto& entry = model.plcList()[i];
        EXPECT_EQ(entry.optionIndex, i);
        EXPECT_EQ(Devroll::Getplcitemindex(entry.plcCode), i) << entry.plcCode;
        EXPECT_FALSE(entry.caption.isEmpty());
        EXPECT_NE(entry.caption, "unknow plc") << entry.plcCode;
    }
    // Built-in codes 2 to 20 come first, named by the language file.
    EXPECT_EQ(model.plcList()[0].plcCode, 2);
    EXPECT_EQ(model.plcList()[0].caption, LanguageText(3, 502));
    EXPECT_EQ(model.plcList()[18].plcCode, 20);
    // Catalogue models take their English caption in language 3.
    const int blueRiver = entryOf(model, 21);
    ASSERT_GE(blueRiver, 19);
    EXPECT_EQ(model.plcList()[blueRiver].caption, "Blueriver LH-100");
    // The first entry is chosen, with the serial settings a new dialog shows.
    EXPECT_EQ(model.plcIndex(), 0);
    EXPECT_EQ(model.choice().baudRate, 9600);
    EXPECT_EQ(model.choice().dataBits, 8);
    EXPECT_EQ(model.choice().stopBits, 1);
}

TEST(NewProjectModel, CatalogueCaptionsFollowTheLanguage)
{
    NewProjectFolder folder(1);
    const TPlcSelectModel model(1);
    ASSERT_GE(entryOf(model, 21), 0);
    EXPECT_EQ(model.plcList()[entryOf(model, 21)].caption, "蓝河 LH-100");
    EXPECT_EQ(model.plcList()[entryOf(model, 2)].caption, "三菱 FX");
}

TEST(NewProjectModel, ChoosingAModelTakesItsSerialDefaults)
{
    NewProjectFolder folder;
    TPlcSelectModel model(3);
    struct Case
    {
        int plcCode, baud, dataBits, stopBits, parity;
    };
    for (const Case& c :
         {Case{2, 9600, 7, 1, 2}, Case{5, 9600, 7, 2, 2}, Case{7, 19200, 7, 1, 2}, Case{16, 9600, 8, 1, 0},
          Case{21, 9600, 7, 1, 2}, Case{23, 38400, 8, 1, 0}, Case{24, 115200, 8, 2, 1}}) {
        // Start from something else, so that every value must be set.
        model.setBaudIndex(0), model.setDataBitsIndex(-1), model.setStopBitsIndex(-1),
            model.setParityIndex(-1);
        model.selectPlc(entryOf(model, c.plcCode));
        ASSERT_TRUE(model.canAccept()) << c.plcCode;
        const TPlcChoice choice = model.choice();
        EXPECT_EQ(choice.plcCode, c.plcCode);
        EXPECT_EQ(choice.baudRate, c.baud) << c.plcCode;
        EXPECT_EQ(choice.dataBits, c.dataBits) << c.plcCode;
        EXPECT_EQ(choice.stopBits, c.stopBits) << c.plcCode;
        EXPECT_EQ(choice.parity, c.parity) << c.plcCode;
    }
}

TEST(NewProjectModel, OffersOnlyTheBaudRatesThePanelCanCarry)
{
    EXPECT_EQ(TPlcSelectModel::baudRates(), (QList<int>{1200, 2400, 4800, 9600, 19200, 38400, 115200}));
    NewProjectFolder folder;
    TPlcSelectModel model(3);
    // A project from elsewhere with 57600 baud: the list shows no rate and
    // OK waits until one is chosen, so 0 never reaches the project.
    TProgramObj project;
    project.SetPlcCode(7);
    project.Link.BaudRate = 57600;
    model.prepareChange(project);
    EXPECT_EQ(model.baudIndex(), TPlcSelectModel::NoSelection);
    EXPECT_FALSE(model.canAccept());
    model.setBaudIndex(int(TPlcSelectModel::baudRates().indexOf(19200)));
    EXPECT_TRUE(model.canAccept());
}

TEST(NewProjectModel, RemembersTheLastModelAndTheConfiguredPort)
{
    NewProjectFolder folder;
    TPlcSelectModel model(3);
    model.prepareNew(20);
    EXPECT_EQ(model.plcIndex(), 20);
    // An index the list no longer has falls back to its first entry.
    model.prepareNew(400);
    EXPECT_EQ(model.plcIndex(), 0);
    model.prepareNew(-1);
    EXPECT_EQ(model.plcIndex(), 0);

    const QStringList ports{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"};
    model.setPorts(ports, "/dev/ttyUSB0");
    EXPECT_EQ(model.choice().port, "/dev/ttyUSB0");
    model.setPorts(ports, "/dev/ttyACM7");
    EXPECT_EQ(model.choice().port, "/dev/ttyS0");
    model.setPorts({}, "/dev/ttyS0");
    EXPECT_EQ(model.portIndex(), TPlcSelectModel::NoSelection);
    EXPECT_TRUE(model.choice().port.isEmpty());
}

// ---------------------------------------------------------------- the dialog

TEST(NewProjectDialog, ShowsTheModelAndFollowsTheUsersChoices)
{
    NewProjectFolder folder;
    TFormNewProject dialog(TFormNewProject::Mode::New);
    EXPECT_EQ(dialog.windowTitle(), LanguageText(3, 149));
    auto* plc = dialog.findChild<QComboBox*>("ComboBox_DEVROLL");
    auto* baud = dialog.findChild<QComboBox*>("ComboBox1");
    auto* parity = dialog.findChild<QComboBox*>("ComboBox4");
    auto* ok = dialog.findChild<QPushButton*>("Btok");
    ASSERT_TRUE(plc && baud && parity && ok);
    EXPECT_EQ(plc->count(), 28);
    EXPECT_EQ(parity->itemText(2), LanguageText(3, 164));
    dialog.prepareNew(0, {"/dev/ttyS0", "/dev/ttyS3"}, "/dev/ttyS3");
    EXPECT_EQ(dialog.findChild<QComboBox*>("ComboPortList")->currentText(), "/dev/ttyS3");

    dialog.choosePlc(entryOf(dialog.model(), 24));
    EXPECT_EQ(baud->currentText(), "115200");
    EXPECT_EQ(parity->currentIndex(), 1);
    EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBox3")->currentText(), "2");
    EXPECT_TRUE(ok->isEnabled());

    baud->setCurrentIndex(-1);
    EXPECT_FALSE(ok->isEnabled());
    baud->setCurrentIndex(baud->findText("4800"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.model().choice().baudRate, 4800);
    EXPECT_EQ(dialog.model().choice().plcCode, 24);
}

// A model whose default rate the panel cannot carry: no rate is chosen for
// the user, OK waits, and the dialog says which rates the panel supports.
TEST(NewProjectDialog, AModelWhoseBaudRateThePanelCannotCarrySaysWhichItCan)
{
    for (const auto& [language, picture] :
         {std::pair{1, "newproject-57600-zh.png"}, std::pair{3, "newproject-57600-en.png"}}) {
        FastModelFolder folder(language);
        TFormNewProject dialog(TFormNewProject::Mode::New);
        dialog.prepareNew(0, {"/dev/ttyS0"}, "/dev/ttyS0");
        auto* baud = dialog.findChild<QComboBox*>("ComboBox1");
        auto* ok = dialog.findChild<QPushButton*>("Btok");
        auto* hint = dialog.findChild<QLabel*>("LBaudHint");
        ASSERT_TRUE(baud && ok && hint);
        EXPECT_TRUE(hint->isHidden()); // the first model's 9600 is fine
        const int fast = entryOf(dialog.model(), FastModelFolder::FastModel);
        ASSERT_GE(fast, 0);

        dialog.choosePlc(fast);
        EXPECT_EQ(baud->currentIndex(), -1);
        EXPECT_FALSE(ok->isEnabled());
        // The model's other defaults are taken all the same.
        EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBox4")->currentIndex(), 2);
        EXPECT_FALSE(hint->isHidden());
        EXPECT_EQ(hint->text(),
                  LanguageText(language, 1281).arg(57600) + u' ' +
                      LanguageText(language, 1282).arg("1200, 2400, 4800, 9600, 19200, 38400, 115200"));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(dialog.grab().save(ArtefactPath(QString::fromLatin1(picture))));
        std::printf("screenshot: %s\n", qPrintable(ArtefactPath(QString::fromLatin1(picture))));

        // A rate the user picks ends it.
        baud->setCurrentIndex(baud->findText("38400"));
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(hint->isHidden());
        EXPECT_EQ(dialog.model().choice().baudRate, 38400);
        // Back to the model: its default is refused again.
        dialog.choosePlc(entryOf(dialog.model(), 2));
        dialog.choosePlc(fast);
        EXPECT_FALSE(hint->isHidden());
    }
    // A project from elsewhere at 57600 baud, in the change mode.
    NewProjectFolder folder(3);
    TProgramObj project;
    project.ApplyPlcDefaults(7);
    project.Link.BaudRate = 57600;
    TFormNewProject dialog(TFormNewProject::Mode::Change);
    dialog.prepareChange(project);
    EXPECT_TRUE(dialog.findChild<QLabel*>("LBaudHint")->text().startsWith(LanguageText(3, 1281).arg(57600)));
    EXPECT_FALSE(dialog.findChild<QLabel*>("LBaudHint")->isHidden());
}

TEST(NewProjectDialog, ChangeModeHidesThePortAndKeepsTheProjectsSettings)
{
    NewProjectFolder folder;
    TProgramObj project;
    project.ApplyPlcDefaults(7);
    project.Link.BaudRate = 2400;
    project.Link.Parity = 1;
    TFormNewProject dialog(TFormNewProject::Mode::Change);
    dialog.prepareChange(project);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), LanguageText(3, 150));
    EXPECT_FALSE(dialog.findChild<QGroupBox*>("PORTNO")->isVisible());
    EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBox_DEVROLL")->currentIndex(), entryOf(dialog.model(), 7));
    EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBox1")->currentText(), "2400");
    EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBox4")->currentIndex(), 1);
}

TEST(NewProjectDialog, TheWiringChartIsOfferedOnlyWithItsPicture)
{
    NewProjectFolder folder;
    {
        TFormNewProject dialog(TFormNewProject::Mode::New);
        dialog.show();
        EXPECT_FALSE(dialog.findChild<QPushButton*>("JUNCTION")->isVisible());
    }
    QImage chart(120, 60, QImage::Format_RGB32);
    chart.fill(Qt::white);
    // The content decides the format, as with any chart a user puts there.
    ASSERT_TRUE(chart.save(folder.path("pccontrol.jpg"), "PNG"));
    auto script = std::make_shared<TFakeDialogs::Script>();
    TFakeDialogs dialogs(script);
    TFormNewProject dialog(TFormNewProject::Mode::New, nullptr, &dialogs);
    dialog.show();
    EXPECT_TRUE(dialog.findChild<QPushButton*>("JUNCTION")->isVisible());
    dialog.JUNCTIONClick();
    EXPECT_EQ(script->dialogsShown, QStringList{"FormImageMsgBox"});
    EXPECT_TRUE(script->messages.isEmpty());

    // A file that is no picture: the failure names the file, the chart still opens.
    folder.write("pccontrol.jpg", "not a picture");
    dialog.JUNCTIONClick();
    ASSERT_EQ(script->messages.size(), 1);
    EXPECT_TRUE(script->messages[0].contains("pccontrol.jpg"));
    EXPECT_EQ(script->dialogsShown.size(), 2);
}

// ---------------------------------------------------------------- the command

TEST(NewProjectName, TakesTheSmallestFreeUntitledNumber)
{
    NewProjectFolder folder;
    const QString projects = AppPaths::projectsFolder();
    EXPECT_EQ(ProjectCommands::untitledName(projects), "untitled1.lzd");
    folder.touch("Projects/untitled1.lzd");
    folder.touch("Projects/UNTITLED2.LZD");
    folder.touch("Projects/untitled4.lzd");
    EXPECT_EQ(ProjectCommands::untitledName(projects), "untitled3.lzd");
}

TEST(NewProjectCommand, OpensAnUnsavedProjectForTheRememberedModel)
{
    NewProjectFolder folder;
    WriteConfigInt("PLC", "PLCindex", 5); // code 7
    Window w;
    w->action("MU_NEW")->trigger();

    TProgramObj* project = w->project();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(w.script->dialogsShown, QStringList{"Formnewproject"});
    EXPECT_EQ(project->PlcCode, 7);
    EXPECT_EQ(project->Link.BaudRate, 19200);
    EXPECT_EQ(project->Link.DataBits, 7);
    EXPECT_EQ(project->Link.Parity, 2);
    ASSERT_EQ(project->ScreenCount(), 1);
    EXPECT_EQ(project->FirstScreenNo(), 1);
    EXPECT_EQ(w->currentScreenNo(), 1);
    EXPECT_EQ(project->FilePath, "untitled1.lzd");
    EXPECT_TRUE(project->Modified);
    EXPECT_TRUE(w->windowTitle().endsWith("untitled1.lzd[*]"));
    EXPECT_TRUE(w->isWindowModified()) << "a new project is not saved yet";
    EXPECT_FALSE(w->enableState().enabled("MU_PASTE"));
    EXPECT_TRUE(w->enableState().enabled("MU_DEVROLL"));
    EXPECT_FALSE(w->mainStatusBar()->panelText(1).isEmpty());
    EXPECT_EQ(w->screenList()->rowCount(), 1);
    // The jump word defaults of the model: its default station.
    EXPECT_EQ(project->JumpStation, Devroll::block_GetPlcAddress(7));

    int index = -1;
    ASSERT_TRUE(ReadConfigInt("PLC", "PLCindex", index));
    EXPECT_EQ(index, 5);
    // (The options file does not keep the line's trailing blank.)
    EXPECT_EQ(configString("plccodes", "index0").trimmed(), LanguageText(3, 502) + " plccode = 2");
    EXPECT_TRUE(configString("plccodes", "index23").contains("plccode = "));

    // Never saved: Save asks for a name and offers the untitled one.
    w->action("MU_SAVE")->trigger();
    EXPECT_EQ(w.script->savePresets, QStringList{"untitled1.lzd"});
}

TEST(NewProjectCommand, TakesTheChosenModelAndSettings)
{
    NewProjectFolder folder;
    folder.touch("Projects/untitled1.lzd");
    Window w;
    w.commands()->setDialogRunner([](QDialog& dialog) {
        auto& form = dynamic_cast<TFormNewProject&>(dialog);
        form.choosePlc(entryOf(form.model(), 21));
        form.model().setBaudIndex(int(TPlcSelectModel::baudRates().indexOf(4800)));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(w.commands()->newProject());
    TProgramObj* project = w->project();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->PlcCode, 21);
    EXPECT_EQ(project->Link.BaudRate, 4800);
    EXPECT_EQ(project->Link.DataBits, 7);
    EXPECT_EQ(project->Link.Parity, 2);
    EXPECT_EQ(project->FilePath, "untitled2.lzd");
    EXPECT_EQ(project->objectContext().plcCode, 21);
    int index = -1;
    ASSERT_TRUE(ReadConfigInt("PLC", "PLCindex", index));
    EXPECT_EQ(index, Devroll::Getplcitemindex(21));

    // A new object takes the project's model.
    EXPECT_NE(project->AddObject(1, 411, 10, 10), nullptr);
}

TEST(NewProjectCommand, CancelMakesNoProjectButStillRecordsTheCodes)
{
    NewProjectFolder folder;
    Window w;
    w.commands()->setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(w.commands()->newProject());
    EXPECT_EQ(w->project(), nullptr);
    EXPECT_FALSE(configString("plccodes", "index0").isEmpty());
    int index = -7;
    ReadConfigInt("PLC", "PLCindex", index);
    EXPECT_EQ(index, 0); // never written
}

TEST(NewProjectCommand, TheCloseQuestionComesFirstAndCancelKeepsTheOpenProject)
{
    NewProjectFolder folder;
    Window w;
    int shown = 0;
    w.commands()->setDialogRunner(choosing(3, &shown));
    ASSERT_TRUE(w.commands()->newProject());
    TProgramObj* first = w->project();
    ASSERT_TRUE(first->Modified);

    w.script->yesNoCancel = {IShellDialogs::Answer::Cancel};
    EXPECT_FALSE(w.commands()->newProject());
    EXPECT_EQ(w->project(), first);
    EXPECT_EQ(shown, 1);

    // No: the changes go and the new project takes its place.
    w.script->yesNoCancel = {IShellDialogs::Answer::No};
    w.commands()->setDialogRunner(choosing(10, &shown));
    EXPECT_TRUE(w.commands()->newProject());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(w->project()->PlcCode, 10);
    EXPECT_EQ(w.script->questions.size(), 2);
}

TEST(NewProjectDialog, ScreenshotsForPeople)
{
    NewProjectFolder folder(1);
    TFormNewProject dialog(TFormNewProject::Mode::New);
    dialog.prepareNew(19, {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyUSB0");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.grab().save(ArtefactPath(QStringLiteral("newproject-dialog.png"))));
}
