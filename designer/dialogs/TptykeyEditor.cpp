/*
 * Builds the function key's property panel. Position and action sit on the left, the key group in
 * the middle, and on the right a stack of three action pages for the coil, the jump and the
 * register. The radio button ids are the presenter's action values, and showFields picks both the
 * checked button and the stacked page from presenter_.action(). The coil and register each get a
 * binding block, and register field numbers are raised by RegisterBindingOffset so the two blocks'
 * numbers stay apart in change. The key list is built from key pictures, and entries that other
 * keys of the current screen use are disabled.
 */
#include "TptykeyEditor.h"

#include "IPropertyHost.h"
#include "PictureSource.h"
#include "TBindingFields.h"
#include "THEXSpinEdit.h"
#include "TLcdKey.h"
#include "Tpageobj.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// There is one name per offered key, indexed like the key list and the presenter's key index. Each
// name carries a leading space, and listing more names than OfferedKeys fails to compile.
const char* const KeyNames[TptykeyPresenter::OfferedKeys] = {
    " Left", " Right", " 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " CLR",
};

} // namespace

TptykeyEditor::TptykeyEditor(IPropertyHost& host, QWidget* parent)
    : TPresenterPanel(host, TObjectKind::Key, "TptykeyEditor", parent)
{
    setTitleKey(1001, "Function key properties");
    QGroupBox* position = makePositionGroup();
    keyGroup_ = makeKeyGroup();
    actionGroup_ = makeActionGroup();
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("ActionPages"));
    // showFields uses the clamped action value directly as the page index, so this order has to
    // match the presenter's SetCoil, JumpTo and SetRegister values.
    pages_->addWidget(makeCoilPage());
    pages_->addWidget(makeJumpPage());
    pages_->addWidget(makeRegisterPage());

    // The left column stacks position above action, with a stretch below that keeps both at the
    // top; zero margins line it up with the other groups.
    auto* left = new QWidget(this);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(position);
    column->addWidget(actionGroup_);
    column->addStretch(1);
    layOutGroups({left, keyGroup_, pages_});
    applyTexts();
    connectFields();
}

QGroupBox* TptykeyEditor::makeKeyGroup()
{
    QGroupBox* group = makeGroup("GroupBoxKey");
    key_ = makeCombo("pty_key");
    // The icon size matches the 16 passed to PictureName when the list is filled.
    key_->setIconSize(QSize(16, 16));
    keyLabel_ = makeLabel("LabelKey");
    hand_ = makeCheck("pty_hand");
    invisible_ = makeCheck("pty_invisible");
    password_ = makeCheck("pty_password");
    double_ = makeCheck("pty_double");
    reverse_ = makeCheck("pty_reverse");
    auto* form = new QFormLayout(group);
    form->addRow(keyLabel_, key_);
    for (QCheckBox* box : {hand_, invisible_, password_, double_, reverse_})
        form->addRow(box);
    return group;
}

QGroupBox* TptykeyEditor::makeActionGroup()
{
    QGroupBox* group = makeGroup("GroupBoxaction");
    actions_ = new QButtonGroup(this);
    actionCoil_ = makeRadio("pty_actioncoil");
    actionJump_ = makeRadio("pty_actionjump");
    actionRegister_ = makeRadio("pty_actionregister");
    // Button ids are the presenter's action constants, so idToggled reports a value that SetAction
    // takes as it is.
    actions_->addButton(actionCoil_, TptykeyPresenter::SetCoil);
    actions_->addButton(actionJump_, TptykeyPresenter::JumpTo);
    actions_->addButton(actionRegister_, TptykeyPresenter::SetRegister);
    auto* column = new QVBoxLayout(group);
    for (QRadioButton* button : {actionCoil_, actionJump_, actionRegister_})
        column->addWidget(button);
    return group;
}

QWidget* TptykeyEditor::makeCoilPage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    coil_ = new TBindingFields(presenter_.coil(), false, QStringLiteral("Coil"), page,
                               [this](int field, const QString& what, const std::function<void()>& rule) {
                                   // Coil edits go to change with the binding block's own field
                                   // numbers.
                                   change(field, what, rule);
                               });
    auto* operation = new QWidget(page);
    auto* form = new QFormLayout(operation);
    coilOpLabel_ = makeLabel("LabelCoilOp");
    coilOp_ = makeCombo("pty_coilop");
    form->addRow(coilOpLabel_, coilOp_);
    column->addWidget(coil_);
    column->addWidget(operation);
    column->addStretch(1);
    return page;
}

QWidget* TptykeyEditor::makeJumpPage()
{
    jumpGroup_ = makeGroup("GroupBoxJump");
    jumpScreenLabel_ = makeLabel("LabelJumpScreen");
    jumpScreen_ = makeSpin("pty_jumpscreen");
    setSpinRange(jumpScreen_, 0, TptykeyPresenter::LastJumpScreen);
    alarmList_ = makeCheck("pty_alarmlist");
    auto* form = new QFormLayout(jumpGroup_);
    form->addRow(jumpScreenLabel_, jumpScreen_);
    form->addRow(alarmList_);
    return jumpGroup_;
}

QWidget* TptykeyEditor::makeRegisterPage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    register_ = new TBindingFields(presenter_.reg(), false, QStringLiteral("Reg"), page,
                                   [this](int field, const QString& what, const std::function<void()>& rule) {
                                       // Adding RegisterBindingOffset keeps register numbers apart
                                       // from the coil's: binding field 0 becomes 20, field 1
                                       // becomes 21, and so on.
                                       change(field + RegisterBindingOffset, what, rule);
                                   });
    auto* valueBox = new QWidget(page);
    auto* form = new QFormLayout(valueBox);
    formatLabel_ = makeLabel("LabelDatatype");
    format_ = makeCombo("pty_datatype");
    valueLabel_ = makeLabel("LabelParameter");
    value_ = makeSpin("pty_value");
    form->addRow(formatLabel_, format_);
    form->addRow(valueLabel_, value_);
    column->addWidget(register_);
    column->addWidget(valueBox);
    column->addStretch(1);
    return page;
}

void TptykeyEditor::connectFields()
{
    connectPosition();
    onIndex(key_, KeyField, keyLabel_, [this](int i) { presenter_.SetKeyIndex(i); });
    onToggled(hand_, HandField, [this](bool on) { presenter_.SetHandMark(on); });
    onToggled(invisible_, InvisibleField, [this](bool on) { presenter_.SetInvisible(on); });
    onToggled(password_, PasswordField, [this](bool on) { presenter_.SetKeyPassword(on); });
    onToggled(alarmList_, AlarmListField, [this](bool on) { presenter_.SetJumpToAlarmList(on); });
    connectStyle();
    // idToggled also fires for the button being turned off, so only the newly checked id becomes a
    // change, labelled with the action group's title.
    connect(actions_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            change(ActionField, actionGroup_->title(), [this, id] { presenter_.SetAction(id); });
    });
    onIndex(coilOp_, CoilOpField, coilOpLabel_, [this](int i) { presenter_.SetCoilOp(i); });
    onValue(jumpScreen_, JumpScreenField, jumpScreenLabel_,
            [this](qint64 v) { presenter_.SetJumpScreen(v); });
    onIndex(format_, FormatField, formatLabel_, [this](int i) { presenter_.SetValueFormat(i); });
    onValue(value_, ValueField, valueLabel_, [this](qint64 v) { presenter_.SetValue(v); });
}

void TptykeyEditor::applyTexts()
{
    whileLoading([this] {
        applyPositionTexts();
        keyGroup_->setTitle(caption(179, "Style"));
        keyLabel_->setText(caption(1033, "Key"));
        hand_->setText(caption(1034, "Hand"));
        invisible_->setText(caption(1035, "Invisible"));
        password_->setText(caption(1018, "Password"));
        double_->setText(caption(180, "Double"));
        reverse_->setText(caption(181, "Reverse"));
        actionGroup_->setTitle(caption(1036, "Action"));
        actionCoil_->setText(caption(1037, "Set Coil"));
        actionJump_->setText(caption(1038, "Jump to "));
        actionRegister_->setText(caption(1039, "Set Register"));
        coil_->applyTexts(caption(1072, "Coil"));
        coilOpLabel_->setText(caption(1074, "Operation"));
        // The operation index is saved before the list is cleared and refilled in the current
        // language, then restored; -1 becomes 0.
        const int op = coilOp_->currentIndex();
        coilOp_->clear();
        coilOp_->addItems(
            {caption(1040, "ON"), caption(1041, "OFF"), caption(1042, "Reverse"), caption(1043, "ON->OFF")});
        coilOp_->setCurrentIndex(std::max(0, op));
        jumpGroup_->setTitle(caption(1073, "Jump"));
        jumpScreenLabel_->setText(caption(219, "Screen NO."));
        alarmList_->setText(caption(261, "Alarm List"));
        register_->applyTexts(caption(192, "Register"));
        formatLabel_->setText(caption(191, "Datatype"));
        valueLabel_->setText(caption(1044, "Parameter"));
        const int format = format_->currentIndex();
        format_->clear();
        // The order DEC, HEX/BCD, Signed is the index that SetValueFormat receives and valueFormat
        // returns.
        format_->addItems({caption(189, "DEC"), caption(188, "HEX/BCD"), caption(190, "Signed")});
        format_->setCurrentIndex(std::max(0, format));
    });
}

void TptykeyEditor::showPrepared()
{
    coil_->showPrepared();
    register_->showPrepared();
}

void TptykeyEditor::fillKeyList(const TLCDBlockObj& object)
{
    // Each entry shows the picture of a key on that panel key.
    TLcdKey probe(object.context());
    key_->clear();
    for (int i = 0; i < TptykeyPresenter::OfferedKeys; ++i) {
        // A temporary key built from the object's context is stepped through every index to get
        // each key's 16-pixel picture name. A picture that is not found gives an empty icon, but
        // the name is still listed.
        probe.KeyIndex = i;
        const QImage picture = PictureSource::Find(probe.PictureName(16));
        key_->addItem(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)),
                      QString::fromLatin1(KeyNames[i]));
    }
}

void TptykeyEditor::loadFields(const TLCDBlockObj& object)
{
    const auto& key = static_cast<const TLcdKey&>(object);
    const Tpageobj* screen = host().currentScreen();
    // KeysUsedBesides is called only when there is a current screen; otherwise an empty list is
    // passed.
    presenter_.LoadObject(key, screen ? TptykeyPresenter::KeysUsedBesides(*screen, key) : QList<int>{});
    // The list is rebuilt only when its size differs from OfferedKeys, so it is normally built on
    // the first load and kept afterwards.
    if (key_->count() != TptykeyPresenter::OfferedKeys)
        fillKeyList(object);
}

void TptykeyEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    // Panel keys other keys of the screen sit on cannot be chosen.
    if (auto* items = qobject_cast<QStandardItemModel*>(key_->model()))
        for (int i = 0; i < items->rowCount(); ++i)
            items->item(i)->setEnabled(i == presenter_.keyIndex() || presenter_.keyOffered(i));
    // An index beyond the list selects nothing (-1) rather than a wrong entry.
    key_->setCurrentIndex(presenter_.keyIndex() < key_->count() ? presenter_.keyIndex() : -1);
    // Hand, double and reverse share one enabled state from lookEditable; invisible and password
    // are always left enabled.
    for (QCheckBox* box : {hand_, double_, reverse_})
        box->setEnabled(presenter_.lookEditable());
    hand_->setChecked(presenter_.handMark());
    invisible_->setChecked(presenter_.invisible());
    password_->setChecked(presenter_.keyPassword());
    showStyle();
    // QButtonGroup::button returns null for an unknown id, and then no radio button is checked.
    if (QAbstractButton* button = actions_->button(presenter_.action()))
        button->setChecked(true);
    // The clamp keeps the page index within the three pages, so an action of 5 shows the register
    // page and -1 shows the coil page.
    pages_->setCurrentIndex(std::clamp(presenter_.action(), 0, 2));
    coil_->showFields();
    coilOp_->setCurrentIndex(presenter_.coilOp());
    jumpScreen_->setEnabled(presenter_.jumpScreenEditable());
    showValue(jumpScreen_, presenter_.jumpScreen());
    alarmList_->setChecked(presenter_.jumpToAlarmList());
    register_->showFields();
    format_->setCurrentIndex(presenter_.valueFormat());
    // The spin's hex mode and range come from the presenter for the current data type and are set
    // before the value is shown.
    value_->Sethex(presenter_.valueHex());
    const auto range = presenter_.valueRange();
    setSpinRange(value_, range.min, range.max);
    showValue(value_, presenter_.value());
}
