// What Designer sees: a model saved by the editor is in libdevroll.so's
// answers at the next Getokplccount, without loading the library again.

#include "EditorFixture.h"
#include "ScopedEnvironment.h"

#include <QDir>
#include <QInputDialog>
#include <QTimer>
#include <dlfcn.h>

namespace {

using CountFn = int32_t (*)();
using CodeFn = uint8_t (*)(int32_t);
using CaptionFn = uint8_t (*)(uint8_t, int32_t, const char**);
using ShowFn = void (*)(int32_t);

} // namespace

class LibraryAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        environment.set("ZD740_PROGRAM_FOLDER", program.path().toUtf8());
        library = dlopen(ZD740_BIN_DIR "/libdevroll.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
    }
    void TearDown() override { environment.restore(); }

    template <typename T> T Fn(const char* name) { return reinterpret_cast<T>(dlsym(library, name)); }

    QTemporaryDir program;
    ScopedEnvironment environment; // ZD740_PROGRAM_FOLDER while the test runs
    void* library = nullptr;
};

TEST_F(LibraryAnswers, AModelSavedInTheEditorIsListedAtTheNextCount)
{
    const int before = Fn<CountFn>("Getokplccount")();
    {
        Catalogue catalogue;
        TFormdevrollsetplcfile form(catalogue, QDir(program.path()).filePath("plcdrives"));
        EditorPrompts yes;
        yes.ask = [](const QString&, const QString&) {
            return true;
        };
        yes.tell = [](const QString&, const QString&) {
        };
        form.SetPrompts(yes);
        form.show();
        form.AddModel(25, "新机型", "m25");
        form.SaveChanged();
    }
    EXPECT_EQ(Fn<CountFn>("Getokplccount")(), before + 1);
    const char* caption = nullptr;
    EXPECT_EQ(Fn<CaptionFn>("Drive_GetPlcItemCaption")(25, 1, &caption), 1);
    EXPECT_STREQ(caption, "\xD0\xC2\xBB\xFA\xD0\xCD"); // 新机型 in GBK
}

TEST_F(LibraryAnswers, TheExportAsksForTheAccessCodeFirst)
{
    // Answers the code box with code and closes the editor once it shows.
    QString code;
    bool editorSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            EXPECT_EQ(input->windowTitle(), "输入密码");
            EXPECT_EQ(input->labelText(), "密码");
            input->setTextValue(code);
            input->accept();
        } else if (modal && modal->objectName() == "Formdevrollsetplcfile") {
            editorSeen = true;
            modal->close();
        }
    });
    poll.start(50);

    code = "123"; // a wrong code: nothing opens
    Fn<ShowFn>("showsetplcfileform")(1);
    EXPECT_FALSE(editorSeen);
    EXPECT_FALSE(QDir(program.path()).exists("plcdrives"));

    code = "583";
    Fn<ShowFn>("showsetplcfileform")(1);
    EXPECT_TRUE(editorSeen);
    EXPECT_TRUE(QDir(program.path()).exists("plcdrives")); // made by the editor
}
