// Designer: the screen editor of the ZD-740 panel.

#include "DesignerApplication.h"
#include "ExceptionHandler.h"
#include "StartupSequence.h"
#include "TFormmatinLCDNEW.h"
#include "Version.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

bool hasDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

void printUsage()
{
    std::printf("Usage: designer [PROJECT.lzd]\n"
                "       designer --version | --help\n\n"
                "Opens the ZD-740 screen editor, with PROJECT.lzd when it names an existing file.\n");
}

int runDesigner(DesignerApplication& app)
{
    StartupSequence startup(QApplication::arguments());
    startup.beforeMainWindow();
    TFormmatinLCDNEW window; // loads the language: after the marker files and the scratch folder
    startup.showMainWindow(window);
    const int result = app.exec();
    startup.shutdown();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
        std::printf("designer (ZD-740 Designer) %s\n", ZD740_VERSION);
        return 0;
    }
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage();
        return 0;
    }
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "designer: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it on a virtual display instead:  xvfb-run -a %s\n"
                     "or without any window system:          QT_QPA_PLATFORM=offscreen %s\n",
                     argv[0], argv[0]);
        return 1;
    }

    DesignerApplication app(argc, argv);
    try {
        return runDesigner(app);
    } catch (const std::exception& e) {
        // Outside the message loop nothing else would catch it: the user still
        // learns why Designer did not start, and except.txt keeps the line.
        ExceptionHandler::handle(e);
        return 1;
    }
}
