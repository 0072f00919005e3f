// mkhelpshots DEMO.lzd OUTDIR LANGUAGE: pictures of the main window for the
// manual, in one language: main-window.png with the project open, and one
// picture per object type (and the screen) with its property panel shown,
// named after the manual's page of that type. Runs under the offscreen
// platform against the program folder (ZD740_PROGRAM_FOLDER); what the window
// writes goes to a scratch folder of its own.

#include "AppPaths.h"
#include "ConfigFile.h"
#include "HelpTopics.h"
#include "RendererSetup.h"
#include "TFormmatinLCDNEW.h"
#include "TLCDBlockObj.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Lets the layouts settle as they would on a screen.
void Settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 50)
        QApplication::processEvents();
}

bool Save(QWidget& window, const QString& folder, const QString& topic)
{
    Settle();
    const QString path = QDir(folder).filePath(topic + QStringLiteral(".png"));
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "mkhelpshots: cannot write %s\n", qPrintable(path));
    return false;
}

// Every object type of the project once, with its panel.
bool SavePanels(TFormmatinLCDNEW& form, const QString& folder)
{
    QSet<int> done;
    for (const auto& screen : form.project()->Screens)
        for (std::size_t i = 0; i < screen->Objects.size(); ++i) {
            const int type = screen->Objects[i]->TypeCode;
            if (done.contains(type))
                continue;
            done.insert(type);
            form.objectRestored(screen->ScreenNo, int(i));
            if (!Save(form, folder, HelpTopics::ForTypeCode(type)))
                return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkhelpshots DEMO.lzd OUTDIR LANGUAGE\n");
        return 2;
    }
    const QString project = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    QTemporaryDir scratch;
    AppPaths::setDataFolder(scratch.path());
    WriteConfigInt(QStringLiteral("LANGUAGE"), QStringLiteral("INDEX"), QString::fromLatin1(argv[3]).toInt());
    InstallRenderer(AppPaths::libFolder());

    TFormmatinLCDNEW form;
    form.resize(1100, 900);
    form.show();
    Settle();
    if (!form.openProject(project)) {
        std::fprintf(stderr, "mkhelpshots: cannot open %s\n", argv[1]);
        return 1;
    }
    form.showPropertyEditor(TFormmatinLCDNEW::ScreenEditor);
    bool ok = Save(form, folder, QStringLiteral("screen"));
    // The main window as it opens a project: the screen's panel below the canvas.
    ok = ok && Save(form, folder, QStringLiteral("main-window"));
    ok = ok && SavePanels(form, folder);
    form.close();
    UninstallRenderer();
    return ok ? 0 : 1;
}
