/*
 * Wires the Run and Run as PLC actions of the main window. Both build a modal run dialog for the
 * open project and hand it to showRunWindow, which hides the main window and puts every object in
 * run state while the dialog is up. Run first settles the port device through chooseDevice, and
 * the Run action's captions follow the language.
 */
#include "TRunCommands.h"

#include "AppPaths.h"
#include "IShellDialogs.h"
#include "RendererSetup.h"
#include "RunTexts.h"
#include "SerialPortList.h"
#include "TCanvasPainter.h"
#include "TDownloadCommands.h"
#include "TDriverModule.h"
#include "TFormRun.h"
#include "TFormRunAsPLC.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TLcdDText.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <QAction>
#include <QApplication>

namespace {

// Actions are found by these object names; a missing action is simply not connected.
const char* const RunAction = "Bt_Run";
const char* const RunAsPlcAction = "BtRunAsPlc";

// Clears the live values a run leaves in lamps, state texts and trend charts; other kinds keep
// nothing here.
void resetRunDisplay(TLCDBlockObj& object)
{
    switch (object.TypeCode) {
    case TObjectKind::Lamp:
        static_cast<TLcdLight&>(object).LiveState = false;
        break;
    case TObjectKind::StateText: {
        auto& text = static_cast<TLcdDText&>(object);
        text.CurrentValue = 0;
        text.CurrentCaption.clear();
        break;
    }
    case TObjectKind::TrendChart: {
        auto& chart = static_cast<Tlcdqushitu&>(object);
        chart.SampleValues.clear();
        chart.SamplePoints.clear();
        chart.SampleCount = 0;
        break;
    }
    default:
        break;
    }
}

} // namespace

TRunCommands::TRunCommands(TFormmatinLCDNEW& window, TDownloadCommands& download)
    : QObject(&window), window_(window), download_(download)
{
    setObjectName(QStringLiteral("RunCommands"));
    if (QAction* a = window_.action(QString::fromLatin1(RunAction)))
        connect(a, &QAction::triggered, this, &TRunCommands::run);
    if (QAction* a = window_.action(QString::fromLatin1(RunAsPlcAction)))
        connect(a, &QAction::triggered, this, &TRunCommands::runAsPlc);
    connect(&window_, &TFormmatinLCDNEW::languageChanged, this, &TRunCommands::applyLanguage);
    applyLanguage();
}

void TRunCommands::applyLanguage()
{
    QAction* a = window_.action(QString::fromLatin1(RunAction));
    if (!a)
        return;
    const int language = TLanguage::number();
    const QString hint = RunTexts::Text(RunTexts::RunCommandHint, language);
    a->setText(RunTexts::Text(RunTexts::RunCommand, language));
    // The hint holds two parts split at '|': the part before the first bar becomes the tool tip
    // and the rest the status tip, so "A|B" gives tool tip A and status tip B.
    a->setToolTip(hint.section(u'|', 0, 0));
    a->setStatusTip(hint.section(u'|', 1));
}

void TRunCommands::SetRunState(TProgramObj& project, bool simulating)
{
    for (const auto& screen : project.Screens)
        for (const auto& object : screen->Objects)
            if (object) {
                object->Simulating = simulating;
                resetRunDisplay(*object);
            }
    // Registers and bar graphs keep their live values in the painter.
    CanvasPainter().ClearLiveState();
}

bool TRunCommands::chooseDevice(const TProgramObj& project, const QString& devicesFolder, QString& device)
{
    device = ConfiguredPortDevice();
    if (!device.isEmpty())
        return true;
    // The virtual PLC needs no line, and a missing module is reported by
    // the run window itself: neither asks for a port.
    const QString module = TDriverModule::FileFor(devicesFolder, project.PlcCode);
    if (module.isEmpty() || TDriverModule::IsFallback(module))
        return true;
    // A false answer from the settings dialog cancels the run; after it the configured port is
    // read again, and finding none still cancels.
    if (!download_.communicationSettings())
        return false;
    device = ConfiguredPortDevice();
    return !device.isEmpty();
}

void TRunCommands::run()
{
    TProgramObj* project = window_.project();
    if (!project)
        return;
    TFormRun::Settings settings;
    settings.devicesFolder = AppPaths::devicesFolder();
    settings.language = TLanguage::number();
    if (!chooseDevice(*project, settings.devicesFolder, settings.device))
        return;

    TFormRun form(*project, window_.currentScreenNo(), settings, window_.dialogs(), &window_);
    showRunWindow(*project, form);
}

void TRunCommands::runAsPlc()
{
    TProgramObj* project = window_.project();
    if (!project)
        return;
    // No port is asked for here; the device may be empty.
    TFormRunAsPLC form(*project, {ConfiguredPortDevice(), TLanguage::number()}, &window_);
    showRunWindow(*project, form);
}

void TRunCommands::showRunWindow(TProgramObj& project, QDialog& form)
{
    // Run state is set before the dialog opens and cleared after it returns, and the redraw at the
    // end repaints the canvas without the run-time values.
    window_.hide();
    SetRunState(project, true);
    form.setWindowState(Qt::WindowMaximized);
    window_.dialogs().execDialog(form);
    SetRunState(project, false);
    window_.show();
    window_.raise();
    window_.activateWindow();
    window_.redraw();
}
