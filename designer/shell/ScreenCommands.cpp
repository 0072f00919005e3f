/*
 * Carries out the Screen menu's commands and keeps the screen property panel in the window's
 * property area. Each command checks that a project and a current screen exist, asks through the
 * window's dialogs, lets a presenter vet the answer, and then changes the project inside runStep.
 * runStep records one undo step and makes the window show the screen the change names. The panel
 * is created on first use and deleted by the destructor.
 */
#include "ScreenCommands.h"

#include "IShellDialogs.h"
#include "ScreenCommandsTexts.h"
#include "TFormNewScreen.h"
#include "TFormNewScreenPresenter.h"
#include "TFormScreenCopy.h"
#include "TFormScreenCopyPresenter.h"
#include "TFormScreenNo.h"
#include "TFormScreenNoPresenter.h"
#include "TFormScreenNumbers.h"
#include "TFormmatinLCDNEW.h"
#include "TProgramObj.h"
#include "TProjectUndoCommand.h"
#include "TScreenPropertyPanel.h"
#include "Tpageobj.h"

#include <QAction>
#include <QScrollArea>
#include <optional>

ScreenCommands::ScreenCommands(TFormmatinLCDNEW& window) : window_(window) {}

ScreenCommands::~ScreenCommands()
{
    // The panel must go while the window it writes to is still whole.
    delete panel_.data();
}

TScreenPropertyPanel* ScreenCommands::propertyPanel() const
{
    return panel_.data();
}

void ScreenCommands::connectCommands()
{
    // Looks an action up by object name and connects it only if the window has one.
    const auto hook = [this](const char* name, void (ScreenCommands::*command)()) {
        if (QAction* a = window_.action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, command);
    };
    hook("MU_NEWPAGE", &ScreenCommands::newScreen);
    hook("MU_DELPABE", &ScreenCommands::deleteScreen);
    hook("MU_COPYPABE", &ScreenCommands::copyScreen);
    // The screen list's context menu holds this same entry.
    if (QAction* a = window_.action(QStringLiteral("MU_CHANGEPAGENO")))
        connect(a, &QAction::triggered, &window_, &TFormmatinLCDNEW::setScreenNo);
}

// Needs an open project, and every caller returns early without one. The undo step is opened
// before change runs, with its caption taken from the given language key and a scope of the
// screens it touches. The keys 74, 76, 78 and 80 are the same keys as the Screen menu's captions.
// change answers the screen to show afterwards, or nothing when the project refused.
template <typename Change>
void ScreenCommands::runStep(int captionKey, const char* builtIn, const TChangeScope& scope, Change change)
{
    TProgramObj& project = *window_.project();
    TFormmatinLCDNEW* window = &window_;
    TProjectChange step(
        window_.undoStack(), project,
        ScreenCommandsTexts::plain(ScreenCommandsTexts::text(captionKey, QString::fromUtf8(builtIn))),
        window_.currentScreenNo(), scope, [window](int n) { window->projectRestored(n); });
    const std::optional<int> shown = change(project);
    if (!shown)
        return; // refused by the project: nothing changed, nothing to record
    step.commit(*shown);
    window_.projectRestored(*shown);
}

// Runs the presenter's preset (none when no screen number is free), then the dialog, then the
// presenter's refusal check on the entered values, and only then the add.
void ScreenCommands::newScreen()
{
    TProgramObj* project = window_.project();
    if (!project)
        return;
    const TFormNewScreenPresenter presenter(*project);
    const auto preset = presenter.preset();
    if (!preset) {
        const auto none = ScreenCommandsTexts::noFreeNumber();
        warn(none.caption, none.text);
        return;
    }
    TFormNewScreen dialog(&window_);
    dialog.setValues(*preset);
    if (window_.dialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    const Tpageobjpty values = dialog.values();
    if (const auto refusal = presenter.refusal(values)) {
        warn(refusal->caption, refusal->text);
        return;
    }
    // Clears the current screen's selection before the new screen is shown.
    if (Tpageobj* current = window_.currentScreen())
        current->SelectAll(false);
    runStep(74, "New Screen", TChangeScope::Screen(values.ScreenNo), [&values](TProgramObj& p) {
        return p.AddScreen(values.ScreenNo, values.Description, values.DownScreen, values.UpScreen)
                   ? std::optional(values.ScreenNo)
                   : std::nullopt;
    });
}

void ScreenCommands::deleteScreen()
{
    TProgramObj* project = window_.project();
    const int current = window_.currentScreenNo();
    if (!project || !project->FindScreen(current))
        return;
    const auto question = ScreenCommandsTexts::deleteQuestion(current);
    if (!window_.dialogs().askYesNo(&window_, question.caption, question.text))
        return;
    // The screen a project keeps when its last one goes is found by the step itself.
    runStep(76, "Delete  Screen", TChangeScope::Screen(current), [current](TProgramObj& p) {
        p.DeleteScreen(current);
        // The project is never without a screen: the first one is left.
        return std::optional(p.FirstScreenNo());
    });
}

void ScreenCommands::copyScreen()
{
    TProgramObj* project = window_.project();
    const int current = window_.currentScreenNo();
    if (!project || !project->FindScreen(current))
        return;
    const TFormScreenCopyPresenter presenter(*project, current);
    TFormScreenCopy dialog(presenter, window_.dialogs(), &window_);
    if (window_.dialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    const int target = dialog.target();
    // The dialog keeps these open; a caller that closed it anyway is refused.
    if (const auto refusal = presenter.refusal(target)) {
        warn(refusal->caption, refusal->text);
        return;
    }
    // When the presenter has an overwrite question, No stops the copy with no change.
    if (const auto question = presenter.overwriteQuestion(target)) {
        if (!window_.dialogs().askYesNo(&window_, question->caption, question->text))
            return;
    }
    // The scope names both the source and the target screen.
    runStep(78, "Copy  Screen", TChangeScope::Screens({current, target}), [current, target](TProgramObj& p) {
        if (!p.CopyScreen(current, target))
            return std::optional<int>();
        // The copy links to its neighbours; past the last screen the panel
        // can hold, the down link stays on the last one, as for a new screen.
        Tpageobj* copy = p.FindScreen(target);
        copy->UpScreen = TFormScreenNumbers::clampLink(copy->UpScreen);
        copy->DownScreen = TFormScreenNumbers::clampLink(copy->DownScreen);
        return std::optional(target);
    });
}

// Follows the same pattern as copying: presenter preset, dialog, then the presenter's verdict of
// refused, unchanged or accepted; only an accepted new number reaches runStep.
void ScreenCommands::setScreenNo()
{
    TProgramObj* project = window_.project();
    const int current = window_.currentScreenNo();
    if (!project || !project->FindScreen(current))
        return;
    const TFormScreenNoPresenter presenter(*project, current);
    TFormScreenNo dialog(&window_);
    dialog.setNumber(presenter.preset());
    if (window_.dialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    const int newNo = dialog.number();
    const auto decision = presenter.decide(newNo);
    if (decision.verdict == TFormScreenNoPresenter::Verdict::Refused) {
        warn(decision.message->caption, decision.message->text);
        return;
    }
    // Keeping the same number records no undo step.
    if (decision.verdict == TFormScreenNoPresenter::Verdict::Unchanged)
        return;
    runStep(80, "Set  Screen NO,", TChangeScope::Screens({current, newNo}), [current, newNo](TProgramObj& p) {
        return p.RenumberScreen(current, newNo) ? std::optional(newNo) : std::nullopt;
    });
}

void ScreenCommands::warn(const QString& caption, const QString& text)
{
    window_.dialogs().message(&window_, IShellDialogs::Icon::Warning, caption, text);
}

// Shows the screen panel in the area when the screen editor is asked for and a screen is current,
// creating it on first use with the area as parent. Otherwise it puts the placeholder back, but
// only if the panel is what the area holds now. Whatever widget is taken out is parked rather than
// deleted.
void ScreenCommands::showProperty(QScrollArea& area, QWidget* placeholder, int typeCode)
{
    const Tpageobj* screen = window_.currentScreen();
    if (typeCode == TFormmatinLCDNEW::ScreenEditor && screen) {
        if (!panel_)
            panel_ = new TScreenPropertyPanel(window_, &area);
        // Swapping only when needed keeps the area's widget from being taken out on every reload.
        if (area.widget() != panel_) {
            park(area.takeWidget(), area);
            area.setWidget(panel_);
            panel_->show();
        }
        // Reloads the panel from the current screen on each call, even when it was already
        // showing.
        panel_->LoadScreen(screen);
        return;
    }
    if (panel_ && area.widget() == panel_ && placeholder) {
        park(area.takeWidget(), area);
        area.setWidget(placeholder);
        placeholder->show();
    }
}

void ScreenCommands::park(QWidget* widget, QScrollArea& area)
{
    // Taken out of the area, a widget would belong to no one: it stays a
    // hidden child of the area so that the window still owns it.
    if (!widget)
        return;
    widget->hide();
    widget->setParent(&area);
}
