// Undo in the main window on large projects: generated projects of 10, 100
// and 255 screens of 100 objects. A keystroke in a property field is what
// the property panel does for it (the screen's record before and after, the
// change, the undo step, the property-changed message with its redraw); undo
// and redo run through the window's stack and show the screen and object
// again. Prints one line per size:
//   screens=N keystroke_ms=X undo_ms=X redo_ms=X undo100_mib=X
// The cost of a step should follow the screen it changed, not the project.

#include "AppPaths.h"
#include "RendererSetup.h"
#include "TFormmatinLCDNEW.h"
#include "TLcdText.h"
#include "TProgramObj.h"
#include "TProjectRecords.h"
#include "TProjectUndoCommand.h"
#include "TPropertyEditStep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>
#include <cstdio>
#include <memory>

namespace {

constexpr int Steps = 100;

// Every object kind in turn until the screen's limits stop it (100 objects,
// 40 registers, bar graphs and trend charts, 14 keys).
void fillScreen(TProgramObj& project, int screenNo)
{
    static const int kinds[] = {413, 415, 411, 412, 414, 420, 421, 416, 417, 418};
    int placed = 0;
    for (int round = 0; placed < 100 && round < 400; ++round) {
        const int kind = kinds[round % std::size(kinds)];
        if (project.CanAddObject(screenNo, kind) != 0)
            continue;
        if (kind == 412 && project.FindScreen(screenNo)->FreeKeyIndex() < 0)
            continue;
        TLCDBlockObj* object = project.AddObject(screenNo, kind, (round * 17) % 150, (round * 7) % 48);
        if (!object)
            continue;
        if (auto* text = dynamic_cast<TLcdText*>(object); text && kind == 413)
            text->Text = QByteArray("T") + QByteArray::number(round);
        object->Selected = false;
        ++placed;
    }
}

std::unique_ptr<TProgramObj> largeProject(int screens)
{
    TObjectContext context;
    context.plcCode = 2;
    context.language = 1;
    auto project = std::make_unique<TProgramObj>(context);
    project->ApplyPlcDefaults(2);
    for (int n = 1; n <= screens; ++n) {
        if (n > 1)
            project->AddScreen(n, "screen", n + 1, n - 1);
        fillScreen(*project, n);
    }
    return project;
}

// One keystroke in the static text field of the first text object of the
// screen, as the panel writes it: each its own step (a new field visit).
// The property-changed message and its redraw follow apart.
void keystroke(TFormmatinLCDNEW& window, int key)
{
    TProgramObj& project = *window.project();
    Tpageobj& screen = *window.currentScreen();
    int index = 0;
    while (screen.Objects[std::size_t(index)]->TypeCode != 413)
        ++index;
    auto& text = dynamic_cast<TLcdText&>(*screen.Objects[std::size_t(index)]);
    QByteArray before = TProjectRecords::ScreenRecord(screen);
    text.Text = QByteArray("T") + QByteArray::number(key);
    QByteArray after = TProjectRecords::ScreenRecord(screen);
    TFormmatinLCDNEW* host = &window;
    window.undoStack()->push(new TPropertyEditStep(
        project, QStringLiteral("Text"), std::move(before), std::move(after), window.currentScreenNo(), index,
        key, [host](int screenNo, int objectIndex) { host->objectRestored(screenNo, objectIndex); }));
}

double heldMiB(const QUndoStack& stack)
{
    qsizetype bytes = 0;
    for (int i = 0; i < stack.count(); ++i) {
        if (const auto* edit = dynamic_cast<const TPropertyEditStep*>(stack.command(i)))
            bytes += edit->byteSize();
        else if (const auto* change = dynamic_cast<const TProjectUndoCommand*>(stack.command(i)))
            bytes += change->byteSize();
    }
    return double(bytes) / (1024.0 * 1024.0);
}

void measure(int screens)
{
    TFormmatinLCDNEW window;
    window.adoptNewProject(largeProject(screens));
    window.show();
    QApplication::processEvents();
    // The edits happen on the middle screen, as far from either end as can be.
    window.projectRestored(screens / 2 + 1);
    window.undoStack()->clear();

    QElapsedTimer clock;
    qint64 stepNs = 0;
    qint64 redrawNs = 0;
    for (int k = 0; k < Steps; ++k) {
        clock.start();
        keystroke(window, k);
        stepNs += clock.nsecsElapsed();
        clock.start();
        window.propertyChanged(413, 1);
        redrawNs += clock.nsecsElapsed();
    }
    const double keystrokeMs = double(stepNs) / 1e6 / Steps;
    const double mib = heldMiB(*window.undoStack());

    clock.restart();
    for (int k = 0; k < Steps; ++k)
        window.undoStack()->undo();
    const double undoMs = double(clock.nsecsElapsed()) / 1e6 / Steps;
    clock.restart();
    for (int k = 0; k < Steps; ++k)
        window.undoStack()->redo();
    const double redoMs = double(clock.nsecsElapsed()) / 1e6 / Steps;

    std::printf("screens=%d keystroke_ms=%.3f undo_ms=%.3f redo_ms=%.3f undo100_mib=%.2f\n", screens,
                keystrokeMs, undoMs, redoMs, mib);
    // Not part of the step: the redraw of the canvas that each keystroke
    // asks for afterwards (drawing the screen's 100 objects).
    std::printf("# screens=%d canvas_redraw_ms=%.3f\n", screens, double(redrawNs) / 1e6 / Steps);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A scratch program folder: the window writes its options there, the
    // fonts and pictures come from the build's.
    QTemporaryDir folder;
    QFile::link(QStringLiteral(ZD740_BIN_DIR "/lib"), folder.filePath(QStringLiteral("lib")));
    QFile::link(QStringLiteral(ZD740_BIN_DIR "/plcdrives"), folder.filePath(QStringLiteral("plcdrives")));
    AppPaths::setProgramFolder(folder.path());
    InstallRenderer(AppPaths::libFolder());
    for (const int screens : {10, 100, 255})
        measure(screens);
    return 0;
}
