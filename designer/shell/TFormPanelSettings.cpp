/*
 * Builds the panel settings dialog from a parameters group and a screen-saver group, over a
 * TFormPanelSettingsModel owned by the caller. Each widget edit goes straight into the model,
 * whose setters clamp it. showModel copies the model back into the widgets with signals blocked.
 * RunPanelSettings loads the model from the open project and runs the dialog; on OK only, it
 * applies the model inside a TProjectChange and marks the project modified.
 */
#include "TFormPanelSettings.h"

#include "IShellDialogs.h"
#include "ScaleDialog.h"
#include "TFormPanelSettingsModel.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "TProjectUndoCommand.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Uses the built-in text both as the lookup fallback and whenever the lookup returns an empty
// caption.
QString caption(int key, const char* builtIn)
{
    const QString fallback = QString::fromUtf8(builtIn);
    const QString found = TLanguage::caption(key, fallback);
    return found.isEmpty() ? fallback : found;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int min, int max)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TFormPanelSettings::TFormPanelSettings(TFormPanelSettingsModel& model, QWidget* parent)
    : QDialog(parent), model_(model)
{
    setObjectName(QStringLiteral("Formzd740config"));
    setWindowTitle(caption(314, "设置"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("Btok"));
    ok->setText(caption(165, "确定"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("Btcancel"));
    cancel->setText(caption(166, "取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildParameters());
    layout->addWidget(buildSaver());
    layout->addWidget(buttons);
    // The widgets receive the model's values only after both groups exist, and before scaling.
    showModel();
    ScaleDialog(this);
}

QWidget* TFormPanelSettings::buildParameters()
{
    using M = TFormPanelSettingsModel;
    auto* group = new QGroupBox(caption(315, "屏参数"), this);
    group->setObjectName(QStringLiteral("GroupBoxparameter"));
    initialScreen_ = spinBox(group, "firstPageNO", M::MinScreen, M::MaxScreen);
    password_ = spinBox(group, "SpinEditpassword", M::MinPassword, M::MaxPassword);
    waitTime_ = spinBox(group, "SpinEditprowaittime", M::MinWaitTime, M::MaxWaitTime);

    auto* grid = new QGridLayout(group);
    grid->addWidget(label(group, "LabelInitial", caption(316, "主控画面号")), 0, 0);
    grid->addWidget(initialScreen_, 0, 1);
    // The range text is built from the model's own limits, so it matches the spin box's range.
    grid->addWidget(new QLabel(QStringLiteral("[%1~%2]").arg(M::MinScreen).arg(M::MaxScreen), group), 0, 2);
    grid->addWidget(label(group, "Labelpassword", caption(317, "密码")), 1, 0);
    grid->addWidget(password_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("[%1~%2]").arg(M::MinPassword).arg(M::MaxPassword), group), 1,
                    2);
    grid->addWidget(label(group, "Labelprowaittime", caption(396, "周期")), 2, 0);
    grid->addWidget(waitTime_, 2, 1);
    grid->addWidget(label(group, "Labelprowaittimedw", caption(753, "MS")), 2, 2);

    // Each spin box change goes to the model's setter, which clamps to the same limits as the box.
    connect(initialScreen_, &QSpinBox::valueChanged, this, [this](int n) { model_.setInitialScreen(n); });
    connect(password_, &QSpinBox::valueChanged, this, [this](int n) { model_.setPassword(n); });
    connect(waitTime_, &QSpinBox::valueChanged, this, [this](int n) { model_.setWaitTime(n); });
    return group;
}

QWidget* TFormPanelSettings::buildSaver()
{
    auto* group = new QGroupBox(caption(318, "屏幕保护"), this);
    group->setObjectName(QStringLiteral("GroupBoxscreensaver"));
    saverWait_ = new QComboBox(group);
    saverWait_->setObjectName(QStringLiteral("ComboBoxWtime"));
    // The list is filled in table order, so a combo index is also the model's saver index.
    for (int i = 0; i < int(TFormPanelSettingsModel::saverChoices().size()); ++i)
        saverWait_->addItem(TFormPanelSettingsModel::saverText(i));
    backlightOff_ = new QRadioButton(caption(320, "关闭背景光"), group);
    backlightOff_->setObjectName(QStringLiteral("RadioButton2"));

    auto* grid = new QGridLayout(group);
    grid->addWidget(label(group, "Labelwaitime", caption(318, "屏幕保护")), 0, 0);
    grid->addWidget(saverWait_, 0, 1);
    grid->addWidget(backlightOff_, 1, 1);

    // A saver change only updates whether the backlight option is enabled; no other widget depends
    // on it.
    connect(saverWait_, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.setSaverIndex(index);
        showEnabling();
    });
    // Choosing backlight off changes the model's saver mode, so every widget is redrawn from the
    // model.
    connect(backlightOff_, &QRadioButton::clicked, this, [this] {
        model_.chooseBacklightOff();
        showModel();
    });
    return group;
}

// Values are shown with signals blocked: showing a value is no edit, so an
// out-of-range value from an old file stays as it was unless the user
// changes it.
void TFormPanelSettings::showModel()
{
    // The blockers are released at the end of the function, after showEnabling. A spin box clamps
    // an out-of-range value when set, so it may show a different number from the model, which
    // keeps the stored one until the user edits it.
    const QSignalBlocker b1(initialScreen_), b2(password_), b3(waitTime_), b4(saverWait_), b5(backlightOff_);
    initialScreen_->setValue(model_.initialScreen());
    password_->setValue(model_.password());
    waitTime_->setValue(model_.waitTime());
    saverWait_->setCurrentIndex(model_.saverIndex());
    backlightOff_->setChecked(model_.backlightOff());
    showEnabling();
}

void TFormPanelSettings::showEnabling()
{
    backlightOff_->setEnabled(model_.backlightOffEnabled());
}

void RunPanelSettings(TFormmatinLCDNEW& window)
{
    TProgramObj* project = window.project();
    // Without an open project the command does nothing.
    if (!project)
        return;
    // The model lives on this stack frame, so Cancel discards every edit and leaves the project
    // untouched.
    TFormPanelSettingsModel model;
    model.load(*project);
    TFormPanelSettings dialog(model, &window);
    // Runs through the window's dialogs service; any result other than Accepted ends the command.
    if (window.dialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // The change is created before the model is applied. It receives the dialog's title, the
    // current screen number, the settings scope and a callback that passes a screen number to
    // projectRestored.
    TProjectChange change(window.undoStack(), *project, dialog.windowTitle(), window.currentScreenNo(),
                          TChangeScope::Settings(), [&window](int n) { window.projectRestored(n); });
    model.apply(*project);
    // The settings go into the download image: a changed project must ask
    // to be saved like any other edit.
    project->Modified = true;
    // commit comes last, once both the settings and the modified flag are in the project.
    change.commit();
}
