// Every object property panel in the main window on the example project:
// an edit through the panel's widgets reaches the saved file (as zd740 info
// reads it) and the compiled image (zd740 build), and undo puts both back.
// Also the screenshots of every panel, in Chinese and in English.

#include "Artefacts.h"
#include "Devroll.h"
#include "ProjectFile.h"
#include "ProjectJson.h"
#include "ScopedEnvironment.h"
#include "ShellTestFolder.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "THEXSpinEdit.h"
#include "TLanguage.h"
#include "TObjectPanel.h"
#include "TObjectPanels.h"
#include "TProgramObj.h"
#include "TPropertyPanels.h"
#include "Tpageobj.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString Demo = QStringLiteral(ZD740_DEMO_PROJECT);
const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");

QByteArray run(const QStringList& arguments)
{
    QProcess tool;
    tool.start(Zd740, arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << arguments.join(u' ').toStdString() << ": "
                                  << tool.readAllStandardError().toStdString();
    return tool.readAllStandardOutput();
}

class PanelsOnTheDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment.set("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
        Devroll::Getokplccount();
        // The language zd740 build is told, so both compile the same texts.
        folder.setLanguage(1);
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(std::make_shared<TFakeDialogs::Script>()));
        form->resize(1200, 760);
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        environment.restore();
        Devroll::Getokplccount();
    }

    // Selects the first object of the type on any screen; its panel is shown.
    TObjectPanel* select(int typeCode)
    {
        for (const auto& screen : form->project()->Screens)
            for (std::size_t i = 0; i < screen->Objects.size(); ++i)
                if (screen->Objects[i]->TypeCode == typeCode) {
                    form->objectRestored(screen->ScreenNo, int(i));
                    screenNo = screen->ScreenNo;
                    objectIndex = int(i);
                    return TPropertyPanels::of(*form).panel(typeCode);
                }
        return nullptr;
    }
    QJsonObject objectJson() const
    {
        const QJsonObject project = ProjectJson::toJson(*form->project(), {});
        for (const QJsonValue& screen : project.value("Screens").toArray())
            if (screen.toObject().value("ScreenNo").toInt() == screenNo)
                return screen.toObject().value("Objects").toArray().at(objectIndex).toObject();
        return {};
    }
    // The project as it stands, saved, read back by zd740 info and compiled by zd740 build.
    struct Outside
    {
        QJsonObject info;
        QByteArray image;
    };
    Outside outside()
    {
        const QString path = dir.filePath(QStringLiteral("edited.lzd"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ProjectFile::encode(*form->project(), ProjectFile::makePrefix(1)));
        file.close();
        Outside o;
        o.info = QJsonDocument::fromJson(run({"info", path, "--json"})).object();
        run({"build", path, "-o", dir.filePath(QStringLiteral("edited.bin")), "--lang", "1"});
        QFile image(dir.filePath(QStringLiteral("edited.bin")));
        EXPECT_TRUE(image.open(QIODevice::ReadOnly));
        o.image = image.readAll();
        return o;
    }
    static QJsonObject objectIn(const QJsonObject& info, int screenNo, int index)
    {
        for (const QJsonValue& screen : info.value("Screens").toArray())
            if (screen.toObject().value("ScreenNo").toInt() == screenNo)
                return screen.toObject().value("Objects").toArray().at(index).toObject();
        return {};
    }

    ShellTestFolder folder{{"Lang001.dat", "Lang003.dat"}};
    ScopedEnvironment environment; // ZD740_PROGRAM_FOLDER while the test runs
    std::unique_ptr<TFormmatinLCDNEW> form;
    QTemporaryDir dir;
    int screenNo = 0;
    int objectIndex = 0;
};

template <typename W> W* fieldOf(QWidget& panel, const char* name)
{
    auto* w = panel.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// One edit per panel: what the widgets are given, and what the object then holds.
struct PanelEdit
{
    int typeCode;
    std::function<void(QWidget&)> edit;
    QJsonObject expected;
};

std::vector<PanelEdit> edits()
{
    return {
        {411, [](QWidget& p) { fieldOf<THEXSpinEdit>(p, "FparAdd1")->SetValue(123); }, {{"Addr1", 123}}},
        {412,
         [](QWidget& p) {
             fieldOf<THEXSpinEdit>(p, "pty_jumpscreen")->SetValue(3);
             fieldOf<QCheckBox>(p, "pty_hand")->setChecked(true);
         },
         {{"JumpScreen", 3}, {"HandMark", true}, {"Width", 32}}},
        {413,
         [](QWidget& p) { fieldOf<QCheckBox>(p, "pty_reverse")->setChecked(true); },
         {{"Reverse", true}}},
        {414, [](QWidget& p) { fieldOf<THEXSpinEdit>(p, "FparAdd1")->SetValue(20); }, {{"Addr1", 20}}},
        {415,
         [](QWidget& p) {
             fieldOf<THEXSpinEdit>(p, "FparAdd1")->SetValue(200);
             fieldOf<QAbstractButton>(p, "pty_set")->click();
         },
         {{"Addr1", 200}, {"InputEnabled", true}}},
        {416,
         [](QWidget& p) { fieldOf<THEXSpinEdit>(p, "pty_high")->SetValue(2000); },
         {{"FullScale", 2000}}},
        {417, [](QWidget& p) { fieldOf<THEXSpinEdit>(p, "pty_dots")->SetValue(30); }, {{"DotCount", 30}}},
        {418, [](QWidget& p) { fieldOf<QAbstractButton>(p, "pty_invert")->click(); }, {}},
        {420,
         [](QWidget& p) {
             auto* on = fieldOf<QLineEdit>(p, "pty_oncaption");
             on->selectAll();
             QTest::keyClicks(on, "GO");
         },
         {{"OnCaption", "GO"}}},
        {421,
         [](QWidget& p) { fieldOf<QCheckBox>(p, "pty_reverse")->setChecked(true); },
         {{"Reverse", true}}},
    };
}

TEST_F(PanelsOnTheDemo, EditsReachTheFileAndTheImageAndUndoPutsThemBack)
{
    ASSERT_TRUE(form->openProject(Demo));
    // Drawing refits some objects (a font-drawn caption takes its text's
    // size): every screen is drawn once before the project is compared.
    for (const auto& screen : form->project()->Screens) {
        form->objectRestored(screen->ScreenNo, -1);
        QTest::qWait(1);
    }
    const Outside original = outside();
    ASSERT_FALSE(original.image.isEmpty());
    for (const PanelEdit& e : edits()) {
        SCOPED_TRACE(e.typeCode);
        TObjectPanel* panel = select(e.typeCode);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(form->findChild<QScrollArea*>()->widget(), panel);
        const QJsonObject before = objectJson();
        e.edit(*panel);
        const QJsonObject after = objectJson();
        EXPECT_NE(after, before);
        for (auto it = e.expected.begin(); it != e.expected.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();

        const Outside edited = outside();
        EXPECT_EQ(objectIn(edited.info, screenNo, objectIndex), after);
        EXPECT_NE(edited.image, original.image);

        while (form->undoStack()->canUndo())
            form->undoStack()->undo();
        EXPECT_EQ(objectJson(), before);
        // Undo shows the object selected in its panel again.
        EXPECT_EQ(form->findChild<QScrollArea*>()->widget(), panel);
        const Outside undone = outside();
        EXPECT_EQ(undone.image, original.image);
        EXPECT_EQ(undone.info, original.info);
    }
}

TEST(PropertyPanelScreenshots, EveryPanelInChineseAndEnglish)
{
    ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
    ScopedEnvironment environment; // also when an assertion ends the test
    environment.set("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
    Devroll::Getokplccount();
    for (const auto& [language, suffix] : {std::pair{1, "zh"}, std::pair{3, "en"}}) {
        folder.setLanguage(language);
        TLanguage::Reset();
        TFormmatinLCDNEW form;
        form.setDialogs(std::make_unique<TFakeDialogs>(std::make_shared<TFakeDialogs::Script>()));
        form.resize(1200, 760);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(form.openProject(Demo));
        for (const auto& screen : form.project()->Screens)
            for (std::size_t i = 0; i < screen->Objects.size(); ++i) {
                const int type = screen->Objects[i]->TypeCode;
                if (!TObjectPanels::hasPanel(type))
                    continue;
                form.objectRestored(screen->ScreenNo, int(i));
                QWidget* panel = TPropertyPanels::of(form).panel(type);
                ASSERT_NE(panel, nullptr);
                // Nothing of the panel may be cut off at its natural size.
                EXPECT_GE(panel->width(), panel->minimumSizeHint().width()) << type;
                // The layouts settle in the event loop, as they would on the screen.
                QTest::qWait(10);
                const QString name = QStringLiteral("panel-%1-%2.png").arg(type).arg(QLatin1String(suffix));
                EXPECT_TRUE(form.grab().save(ArtefactPath(name)));
            }
    }
    environment.restore();
    Devroll::Getokplccount();
}

} // namespace
