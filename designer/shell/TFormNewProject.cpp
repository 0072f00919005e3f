/*
 * Builds the new-project dialog as a column of group boxes whose widgets are found later by object
 * name, and keeps every list in step with the TPlcSelectModel held in model_. Control runs two
 * ways. syncFromModel pushes the model's indices into the lists under the syncing_ flag. The
 * change handlers push the user's picks into the model, then refresh OK and the baud hint. The
 * syncing_ flag stops the index-change signals the code triggers itself from writing half-updated
 * choices back into the model, and the constructor's order makes sure the widgets exist before
 * applyLanguage or any sync runs.
 */
#include "TFormNewProject.h"

#include "IShellDialogs.h"
#include "ScaleDialog.h"
#include "TLanguage.h"
#include "TWiringWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Adds each value as its decimal text in list order, so a combo index equals the value's position
// in the model's list and model indices can be used directly.
void fillNumbers(QComboBox* box, const QList<int>& values)
{
    for (const int v : values)
        box->addItem(QString::number(v));
}

// Any index at or past the end clears the choice instead: with three entries, index 5 becomes -1,
// so a model index the list cannot show leaves the box empty.
void select(QComboBox* box, int index)
{
    box->setCurrentIndex(index < box->count() ? index : -1);
}

} // namespace

TFormNewProject::TFormNewProject(Mode mode, QWidget* parent, IShellDialogs* dialogs)
    : QDialog(parent), mode_(mode), dialogs_(dialogs), model_(TLanguage::number())
{
    setObjectName(QStringLiteral("Formnewproject"));
    // The widgets come first because applyLanguage looks them up by object name and sets the
    // parity entries, which must already exist.
    buildWidgets();
    applyLanguage();
    // The PLC list is filled before syncFromModel so that the model's PLC index can be selected.
    for (const TPlcSelectModel::Entry& entry : model_.plcList())
        plcList_->addItem(entry.caption);
    // Only a new project chooses a serial port; in change mode the whole port group is hidden.
    portGroup_->setVisible(mode_ == Mode::New);
    syncFromModel();
}

void TFormNewProject::buildWidgets()
{
    auto* column = new QVBoxLayout(this);

    auto* plcGroup = new QGroupBox(this);
    plcGroup->setObjectName(QStringLiteral("PLCTYPE"));
    auto* plcRow = new QHBoxLayout(plcGroup);
    auto* plcLabel = new QLabel(plcGroup);
    plcLabel->setObjectName(QStringLiteral("LPLC"));
    plcList_ = new QComboBox(plcGroup);
    plcList_->setObjectName(QStringLiteral("ComboBox_DEVROLL"));
    plcList_->setMinimumContentsLength(24);
    plcRow->addWidget(plcLabel);
    plcRow->addWidget(plcList_, 1);
    column->addWidget(plcGroup);

    auto* serialGroup = new QGroupBox(this);
    serialGroup->setObjectName(QStringLiteral("COMMUNICATEPARAMETERS"));
    // The grid is created on serialGroup here because addChoice fetches it from the group's layout
    // and casts it to QGridLayout.
    auto* grid = new QGridLayout(serialGroup);
    // Rows 0 to 3 hold the four visible settings; row 4 holds the hidden interface box and row 5
    // the hint, which spans both columns.
    baud_ = addChoice(serialGroup, "ComboBox1", "LBaudrate", 0);
    dataBits_ = addChoice(serialGroup, "ComboBox2", "LDatabits", 1);
    stopBits_ = addChoice(serialGroup, "ComboBox3", "LStopBits", 2);
    parity_ = addChoice(serialGroup, "ComboBox4", "LParity", 3);
    // The interface choice follows the model's defaults but is never shown.
    interface_ = new QComboBox(serialGroup);
    interface_->setObjectName(QStringLiteral("ComboBox5"));
    interface_->addItems(TPlcSelectModel::interfaceNames());
    interface_->hide();
    grid->addWidget(interface_, 4, 1);
    fillNumbers(baud_, TPlcSelectModel::baudRates());
    fillNumbers(dataBits_, TPlcSelectModel::dataBitsList());
    fillNumbers(stopBits_, TPlcSelectModel::stopBitsList());
    // Parity entries start with empty text; applyLanguage fills in their captions.
    for (int i = 0; i < TPlcSelectModel::ParityCount; ++i)
        parity_->addItem(QString());
    baudHint_ = new QLabel(serialGroup);
    baudHint_->setObjectName(QStringLiteral("LBaudHint"));
    baudHint_->setWordWrap(true);
    // Stays hidden until showBaudHint finds a PLC selected with no baud choice.
    baudHint_->hide();
    grid->addWidget(baudHint_, 5, 0, 1, 2);
    column->addWidget(serialGroup);

    portGroup_ = new QGroupBox(this);
    portGroup_->setObjectName(QStringLiteral("PORTNO"));
    auto* portRow = new QHBoxLayout(portGroup_);
    auto* portLabel = new QLabel(portGroup_);
    portLabel->setObjectName(QStringLiteral("PORTCAPTION"));
    ports_ = new QComboBox(portGroup_);
    ports_->setObjectName(QStringLiteral("ComboPortList"));
    junction_ = new QPushButton(QStringLiteral("..."), portGroup_);
    junction_->setObjectName(QStringLiteral("JUNCTION"));
    // Shown only when the wiring picture exists; showEvent decides again, taking the mode into
    // account.
    junction_->setVisible(TWiringWindow::pictureExists());
    portRow->addWidget(portLabel);
    portRow->addWidget(ports_, 1);
    portRow->addWidget(junction_);
    column->addWidget(portGroup_);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("Btok"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("Btcancel"));
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    // The PLC list has its own handler because the model must take the PLC choice before the other
    // lists are reselected from it.
    connect(plcList_, &QComboBox::currentIndexChanged, this, &TFormNewProject::ComboBox_DEVROLLChange);
    // All six serial lists share one handler that rereads every box, so it does not matter which
    // one fired.
    for (QComboBox* box : {baud_, dataBits_, stopBits_, parity_, interface_, ports_})
        connect(box, &QComboBox::currentIndexChanged, this, &TFormNewProject::serialChange);
    connect(junction_, &QPushButton::clicked, this, &TFormNewProject::JUNCTIONClick);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* TFormNewProject::addChoice(QGroupBox* group, const char* name, const char* labelName, int row)
{
    // Assumes the group's layout is a QGridLayout that the caller has already set; buildWidgets
    // creates it before calling here.
    auto* grid = static_cast<QGridLayout*>(group->layout());
    auto* label = new QLabel(group);
    label->setObjectName(QString::fromLatin1(labelName));
    auto* box = new QComboBox(group);
    box->setObjectName(QString::fromLatin1(name));
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

void TFormNewProject::applyLanguage()
{
    // Tries the name as a group box, then a label, then a button, and sets the title or text of
    // the first match; a name with no match is skipped silently. The built-in text is the fallback
    // for a missing key.
    const auto text = [this](const char* name, int key, const char* builtIn) {
        const QString caption = TLanguage::caption(key, QString::fromUtf8(builtIn));
        if (auto* group = findChild<QGroupBox*>(QString::fromLatin1(name)))
            group->setTitle(caption);
        else if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(caption);
        else if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
            button->setText(caption);
    };
    // The title depends on the mode, so a change-mode dialog needs no later retitle.
    setWindowTitle(mode_ == Mode::Change ? TLanguage::caption(150, QStringLiteral("Change PLC type"))
                                         : TLanguage::caption(149, QStringLiteral("New project")));
    text("PLCTYPE", 151, "Target PLC/Ccontroller  Type");
    text("LPLC", 152, "PLC   ");
    text("COMMUNICATEPARAMETERS", 153, "Communication settings");
    text("LBaudrate", 154, "Baud rate");
    text("LDatabits", 155, "Data bits");
    text("LStopBits", 156, "Stop Bits");
    text("LParity", 157, "Parity");
    text("PORTNO", 158, "Serial Port");
    text("PORTCAPTION", 159, "Port");
    text("Btok", 165, "OK");
    text("Btcancel", 166, "Cancel");
    // Only the first three parity entries get captions here.
    parity_->setItemText(0, TLanguage::caption(162, QStringLiteral("None")));
    parity_->setItemText(1, TLanguage::caption(163, QStringLiteral("Odd")));
    parity_->setItemText(2, TLanguage::caption(164, QStringLiteral("Even")));
}

void TFormNewProject::prepareNew(int rememberedIndex, const QStringList& ports, const QString& configuredPort)
{
    // The model is told first. The port list is then rebuilt with syncing_ set, because clearing
    // and refilling ports_ fires currentIndexChanged, which would otherwise push an index from the
    // half-built list into the model. syncFromModel then selects the model's port.
    model_.prepareNew(rememberedIndex);
    model_.setPorts(ports, configuredPort);
    syncing_ = true;
    ports_->clear();
    ports_->addItems(ports);
    syncing_ = false;
    syncFromModel();
}

void TFormNewProject::prepareChange(const TProgramObj& project)
{
    model_.prepareChange(project);
    syncFromModel();
}

void TFormNewProject::choosePlc(int index)
{
    // Goes through the widget, so the index-change signal reaches ComboBox_DEVROLLChange just as a
    // user's pick would, unless a sync is in progress.
    plcList_->setCurrentIndex(index);
}

void TFormNewProject::syncFromModel()
{
    // Each select call below can emit currentIndexChanged. With syncing_ set, the handlers return
    // at once, so the model is read but never rewritten while the lists are being set.
    syncing_ = true;
    select(plcList_, model_.plcIndex());
    select(baud_, model_.baudIndex());
    select(dataBits_, model_.dataBitsIndex());
    select(stopBits_, model_.stopBitsIndex());
    select(parity_, model_.parityIndex());
    select(interface_, model_.interfaceIndex());
    select(ports_, model_.portIndex());
    ok_->setEnabled(model_.canAccept());
    showBaudHint();
    syncing_ = false;
}

void TFormNewProject::showBaudHint()
{
    // A model whose rate the panel cannot carry leaves the baud list without
    // a choice (and OK greyed): say why and what the user may choose instead.
    const bool show = model_.selectedPlc() && model_.baudIndex() == TPlcSelectModel::NoSelection;
    // With a selected PLC and no baud choice, the text first names the rejected rate when the
    // model reports one above 0, then lists every offered rate; with rates 9600 and 19200 it would
    // end in "9600, 19200".
    if (show) {
        QStringList rates;
        for (const int rate : TPlcSelectModel::baudRates())
            rates << QString::number(rate);
        QString text;
        if (model_.unsupportedBaud() > 0)
            text = TLanguage::caption(1281, QStringLiteral("The panel cannot use %1 baud."))
                       .arg(model_.unsupportedBaud()) +
                   u' ';
        text += TLanguage::caption(1282, QStringLiteral("Choose a rate the panel supports: %1"))
                    .arg(rates.join(QStringLiteral(", ")));
        baudHint_->setText(text);
    }
    // The text is rebuilt only while the hint is shown; hiding it keeps the old text.
    baudHint_->setVisible(show);
}

void TFormNewProject::ComboBox_DEVROLLChange(int index)
{
    // Ignores the signals that syncFromModel causes itself.
    if (syncing_)
        return;
    model_.selectPlc(index);
    // After the model takes the PLC, every list is reselected from the model so that each shows
    // whatever setting the model now holds.
    syncFromModel();
}

void TFormNewProject::serialChange()
{
    if (syncing_)
        return;
    // Copies all six current indices into the model, including -1 for an empty box. Afterwards
    // only OK and the hint are updated; the lists are not reselected here.
    model_.setBaudIndex(baud_->currentIndex());
    model_.setDataBitsIndex(dataBits_->currentIndex());
    model_.setStopBitsIndex(stopBits_->currentIndex());
    model_.setParityIndex(parity_->currentIndex());
    model_.setInterfaceIndex(interface_->currentIndex());
    model_.setPortIndex(ports_->currentIndex());
    ok_->setEnabled(model_.canAccept());
    showBaudHint();
}

void TFormNewProject::JUNCTIONClick()
{
    TWiringWindow chart(this);
    // If the picture cannot be read, an error naming its path is shown, and the chart window is
    // still run afterwards.
    if (!chart.loadPicture()) {
        const QString caption = TLanguage::text(294, QStringLiteral("Comm chart"));
        const QString text = TLanguage::text(293, QStringLiteral("Cannot read")) + QStringLiteral("  ") +
                             TWiringWindow::picturePath() + QStringLiteral("  ") + caption;
        // Messages and the modal run go through dialogs_ when one was given; otherwise they go
        // straight to QMessageBox and exec.
        if (dialogs_)
            dialogs_->message(this, IShellDialogs::Icon::Error, caption, text);
        else
            QMessageBox::critical(this, caption, text);
    }
    if (dialogs_)
        dialogs_->execDialog(chart);
    else
        chart.exec();
}

void TFormNewProject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Scaling runs after the base show handling. junction_ is then shown only for a new project
    // whose wiring picture exists, replacing the visibility set in buildWidgets.
    ScaleDialog(this);
    junction_->setVisible(mode_ == Mode::New && TWiringWindow::pictureExists());
}
