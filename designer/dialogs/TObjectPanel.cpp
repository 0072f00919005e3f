/*
 * Implements the shared behaviour of the object property panels: loading an object into the
 * fields, turning a user's edit into one undoable step, and showing stored values that lie outside
 * a field's range. While fields are filled, the loading_ flag is set so their change signals write
 * nothing. An edit goes signal → typedValue (clamp) → change → the panel's rule → showFields →
 * writeObject, which snapshots the current screen's record before and after applyTo and pushes a
 * TPropertyEditStep only when the two differ. visit_, raised by each load and each focus entry,
 * and the field number together form the merge key that joins repeated edits of one field. The
 * out-of-range marking keeps a field's own range in dynamic properties on the spin edit, beside
 * the widened range the spin edit shows.
 */
#include "TObjectPanel.h"

#include "IPropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLCDBlockObj.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "TProjectRecords.h"
#include "TPropertyEditStep.h"
#include "Tpageobj.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The plain words of a caption for an undo step ("Station NO.:" -> "Station NO.").
QString stepName(const QString& caption)
{
    QString text = caption;
    text.remove(u'&');
    // Only a trailing run of ASCII or full-width colons and whitespace is removed, so "&Width :"
    // becomes "Width" while inner spaces stay.
    text.remove(QRegularExpression(QStringLiteral("[:：\\s]+$")));
    return text.trimmed();
}

} // namespace

TObjectPanel::TObjectPanel(IPropertyHost& host, int typeCode, const char* objectName, QWidget* parent)
    : QWidget(parent), host_(host), typeCode_(typeCode)
{
    setObjectName(QString::fromLatin1(objectName));
}

QString TObjectPanel::caption(int key, const char* builtIn)
{
    const QString fallback = QString::fromUtf8(builtIn);
    const QString found = TLanguage::caption(key, fallback);
    // A language entry that exists but is empty also yields builtIn, so a caption is never blank
    // when builtIn has text.
    return found.isEmpty() ? fallback : found;
}

void TObjectPanel::LoadObject(const TLCDBlockObj& object)
{
    // The type check comes before visit_ is raised, so a call for an object of another type leaves
    // the merge grouping as it was.
    if (object.TypeCode != typeCode_)
        return;
    // A new visit per load means an edit after a reload never joins a step made before it, even in
    // the same field.
    ++visit_;
    whileLoading([&] {
        loadFields(object);
        showFields();
    });
}

// Unlike LoadObject, visit_ is left as it is, so a canvas move does not by itself split the steps
// of the field being edited.
void TObjectPanel::ShowPosition(const TLCDBlockObj& object)
{
    if (object.TypeCode != typeCode_)
        return;
    whileLoading([&] {
        loadPosition(object);
        showFields();
    });
}

void TObjectPanel::whileLoading(const std::function<void()>& fill)
{
    // The previous flag is restored rather than cleared, so a nested call (showFields inside
    // change, loadFields inside writeObject) does not end an outer caller's loading state early.
    const bool was = loading_;
    loading_ = true;
    fill();
    loading_ = was;
}

TLCDBlockObj* TObjectPanel::editedObject() const
{
    const Tpageobj* screen = host_.currentScreen();
    // No screen or no selection gives null, as does a selected object of another type code.
    TLCDBlockObj* object = screen ? screen->FirstSelected() : nullptr;
    return object && object->TypeCode == typeCode_ ? object : nullptr;
}

void TObjectPanel::change(int field, const QString& what, const std::function<void()>& rule, int code,
                          bool redraw)
{
    // Signals raised while fields are being filled, or before any object was loaded into the
    // presenter, are dropped here.
    if (loading_ || !presenterLoaded())
        return;
    rule();
    // The rule may have clamped the field itself or moved others.
    whileLoading([this] { showFields(); });
    writeObject(field, what, code, redraw);
}

void TObjectPanel::onToggled(QAbstractButton* button, int field, std::function<void(bool)> rule, int code,
                             bool redraw)
{
    // button->text() is read when the signal fires, so the step name follows the current language.
    connect(button, &QAbstractButton::toggled, this, [=, this](bool on) {
        change(
            field, button->text(), [&rule, on] { rule(on); }, code, redraw);
    });
}

void TObjectPanel::onValue(THEXSpinEdit* spin, int field, const QString& what,
                           std::function<void(qint64)> rule, int code, bool redraw)
{
    connect(spin, &THEXSpinEdit::valueChanged, this, [=, this](qint64 typed) {
        // The rule only ever sees the clamped value, so a presenter receives nothing outside the
        // field's own range from typing.
        const qint64 v = typedValue(spin, typed);
        change(
            field, what, [&rule, v] { rule(v); }, code, redraw);
    });
}

void TObjectPanel::onValue(THEXSpinEdit* spin, int field, const QLabel* label,
                           std::function<void(qint64)> rule, int code, bool redraw)
{
    connect(spin, &THEXSpinEdit::valueChanged, this, [=, this](qint64 typed) {
        const qint64 v = typedValue(spin, typed);
        // The label's text is read at each change, not when connecting, so captions changed later
        // still name the step.
        change(
            field, label->text(), [&rule, v] { rule(v); }, code, redraw);
    });
}

void TObjectPanel::onIndex(QComboBox* list, int field, const QLabel* label, std::function<void(int)> rule,
                           int code, bool redraw)
{
    // currentIndexChanged also fires when the panel sets the index itself; the loading check in
    // change filters those.
    connect(list, &QComboBox::currentIndexChanged, this, [=, this](int i) {
        change(
            field, label->text(), [&rule, i] { rule(i); }, code, redraw);
    });
}

void TObjectPanel::writeObject(int field, const QString& what, int code, bool redraw)
{
    TProgramObj* project = host_.project();
    TLCDBlockObj* object = editedObject();
    const Tpageobj* screen = host_.currentScreen();
    if (!project || !object || !screen || !presenterLoaded())
        return;
    // The object's position in the screen's list is stored with the step, so objectRestored can
    // find it again after the project is rebuilt.
    int index = 0;
    while (index < int(screen->Objects.size()) && screen->Objects[std::size_t(index)].get() != object)
        ++index;
    // Only the screen's record is kept: a keystroke costs the same in a
    // project of one screen or of hundreds.
    QByteArray before = TProjectRecords::ScreenRecord(*screen);
    // applyTo runs between the two records, so any difference between them is exactly what this
    // edit changed.
    applyTo(*object);
    QByteArray after = TProjectRecords::ScreenRecord(*screen);
    // The object may have refitted itself: the fields show what it now holds.
    whileLoading([this, object] {
        // Reloaded under the loading flag so the refreshed widgets do not write again.
        loadFields(*object);
        showFields();
    });
    // When the object already held these values (say a typed value clamped to what was stored)
    // neither a step nor a property-changed message is sent.
    if (after == before)
        return;
    // The callback captures only the host, not the panel.
    IPropertyHost* host = &host_;
    // Example: visit_ 3 and XField 120 give 3 × 128 + 120 = 504; further X edits in that visit
    // carry 504 again and join, while Y (121) gives 505 and stays separate; a negative field never
    // merges.
    const int mergeKey = field < 0 ? TPropertyEditStep::NoMerge : visit_ * 128 + field;
    if (QUndoStack* stack = host_.undoStack())
        stack->push(new TPropertyEditStep(
            *project, stepName(what), std::move(before), std::move(after), host_.currentScreenNo(), index,
            mergeKey,
            [host](int screenNo, int objectIndex) { host->objectRestored(screenNo, objectIndex); }));
    // A code of 0 falls back to the panel's own type code; redraw is passed on as 1 or 0.
    host_.propertyChanged(code ? code : typeCode_, redraw ? 1 : 0);
}

namespace {

// A field's own range is kept beside the spin edit: while the field shows a
// stored value outside it, the spin edit's range is widened to that value.
const char* const RangeMin = "fieldRangeMin";
const char* const RangeMax = "fieldRangeMax";
const char* const OutOfRange = "outOfRange";

struct FieldRange
{
    qint64 min = 0;
    qint64 max = 0;
};

// The dynamic properties hold the field's own range once one was set; otherwise the spin edit's
// current range is taken as the field's range.
FieldRange fieldRange(const THEXSpinEdit* spin)
{
    const QVariant min = spin->property(RangeMin);
    const QVariant max = spin->property(RangeMax);
    if (min.isValid() && max.isValid())
        return {min.toLongLong(), max.toLongLong()};
    return {spin->MinValue(), spin->MaxValue()};
}

// The tooltip formats the stored value and both bounds with the spin edit's own model, so a hex
// field shows them in hex.
void markOutOfRange(THEXSpinEdit* spin, const FieldRange& range)
{
    spin->setProperty(OutOfRange, true);
    QPalette palette = spin->palette();
    palette.setColor(QPalette::Base, QColor(255, 214, 214));
    palette.setColor(QPalette::Text, QColor(160, 0, 0));
    spin->setPalette(palette);
    const THexSpinModel& m = spin->model();
    spin->setToolTip(
        TObjectPanel::caption(1260, "The stored value %1 lies outside this field's range, %2 to %3.")
            .arg(m.FormatValue(spin->GetValue()), m.FormatValue(range.min), m.FormatValue(range.max)));
}

// A field that was never marked keeps its palette and tooltip untouched.
void unmark(THEXSpinEdit* spin)
{
    if (!TObjectPanel::isOutOfRange(spin))
        return;
    spin->setProperty(OutOfRange, false);
    // A default QPalette resets the colours set by markOutOfRange.
    spin->setPalette(QPalette());
    spin->setToolTip(QString());
}

} // namespace

void TObjectPanel::setSpinRange(THEXSpinEdit* spin, qint64 min, qint64 max)
{
    // Signals are blocked so any clamping by SetRange does not emit valueChanged and start a
    // write.
    const QSignalBlocker quiet(spin);
    spin->setProperty(RangeMin, min);
    // A max below min is raised to min: setSpinRange(spin, 10, 5) stores 10..10.
    spin->setProperty(RangeMax, std::max(min, max));
    const FieldRange range = fieldRange(spin);
    // A stored value outside the new range stays shown, as stored.
    const qint64 shown = spin->GetValue();
    // Only a field already marked keeps a widened range; example: a field marked while showing 80,
    // given the range 0..63, gets 0..80 and stays marked, while an unmarked field is clamped by
    // SetRange below.
    if (isOutOfRange(spin) && (shown < range.min || shown > range.max)) {
        spin->SetRange(std::min(range.min, shown), std::max(range.max, shown));
        markOutOfRange(spin, range);
        return;
    }
    unmark(spin);
    spin->SetRange(range.min, range.max);
}

void TObjectPanel::showValue(THEXSpinEdit* spin, qint64 value)
{
    const FieldRange range = fieldRange(spin);
    // Unlimited spin edits skip the range check and are never marked.
    if (!spin->IsUnlimited() && (value < range.min || value > range.max)) {
        // An old file or a PLC change: the field shows what the object holds,
        // marked, and the object keeps it until the user types a new value.
        spin->setProperty(RangeMin, range.min);
        spin->setProperty(RangeMax, range.max);
        {
            const QSignalBlocker quiet(spin);
            // Example: range 0..63 and stored value 80 give a spin range of 0..80, so SetValue can
            // show 80 without clamping it.
            spin->SetRange(std::min(range.min, value), std::max(range.max, value));
        }
        // The value is set when either the numeric value or the value read back from the text
        // differs from the stored one.
        if (spin->GetValue() != value || spin->model().ReadText(spin->model().Text()) != value)
            spin->SetValue(value);
        markOutOfRange(spin, range);
        return;
    }
    // The value is back inside the range: the marking goes and the spin edit returns to the
    // field's own range.
    if (isOutOfRange(spin)) {
        const QSignalBlocker quiet(spin);
        unmark(spin);
        spin->SetRange(range.min, range.max);
    }
    // The text itself is compared: "-5" in a field of 0..63 reads as 0 but
    // must show the 0 that is stored.
    if (spin->model().ReadText(spin->model().Text()) != value)
        spin->SetValue(value);
}

bool TObjectPanel::isOutOfRange(const THEXSpinEdit* spin)
{
    return spin->property(OutOfRange).toBool();
}

qint64 TObjectPanel::typedValue(const THEXSpinEdit* spin, qint64 typed)
{
    const FieldRange range = fieldRange(spin);
    // Example: a field with own range 0..63, widened to 0..80 to show a stored 80, turns a typed
    // 70 into 63; an unlimited field passes the typed value through.
    return spin->IsUnlimited() ? typed : std::clamp(typed, range.min, range.max);
}

bool TObjectPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Each entry of focus starts a new visit, so a field's edits join while it keeps focus and a
    // return to it later opens a new step.
    if (event->type() == QEvent::FocusIn)
        ++visit_;
    return QWidget::eventFilter(watched, event);
}

void TObjectPanel::watchFocus()
{
    // Every field that takes typing, also those of the binding fields and
    // the other helper groups, counts its visits.
    for (QWidget* field : findChildren<QWidget*>())
        if (qobject_cast<THEXSpinEdit*>(field) || qobject_cast<QLineEdit*>(field))
            field->installEventFilter(this);
}

THEXSpinEdit* TObjectPanel::makeSpin(const char* name)
{
    // The panel is the parent, so Qt deletes the widget with the panel; the same holds for the
    // other make helpers.
    auto* spin = new THEXSpinEdit(this);
    spin->setObjectName(QString::fromLatin1(name));
    return spin;
}

QCheckBox* TObjectPanel::makeCheck(const char* name)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QComboBox* TObjectPanel::makeCombo(const char* name)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QRadioButton* TObjectPanel::makeRadio(const char* name)
{
    auto* button = new QRadioButton(this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit* TObjectPanel::makeLine(const char* name)
{
    auto* line = new QLineEdit(this);
    line->setObjectName(QString::fromLatin1(name));
    return line;
}

QLabel* TObjectPanel::makeLabel(const char* name)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QGroupBox* TObjectPanel::makeGroup(const char* name)
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

QGroupBox* TObjectPanel::makePositionGroup()
{
    // Setting the base's positionGroup_ here is what lets applyPositionTexts caption the X and Y
    // labels.
    positionGroup_ = makeGroup("XYGroupBox");
    auto* form = new QFormLayout(positionGroup_);
    x_ = makeSpin("pty_x");
    y_ = makeSpin("pty_y");
    setSpinRange(x_, 0, TLCDBlockObj::PanelWidth - 1);
    setSpinRange(y_, 0, TLCDBlockObj::PanelHeight - 1);
    xLabel_ = makeLabel("LabelX");
    yLabel_ = makeLabel("LabelY");
    form->addRow(xLabel_, x_);
    form->addRow(yLabel_, y_);
    return positionGroup_;
}

QGroupBox* TObjectPanel::makeStyleGroup()
{
    style_ = makeGroup("GroupBoxStyle");
    double_ = makeCheck("pty_double");
    reverse_ = makeCheck("pty_reverse");
    auto* column = new QVBoxLayout(style_);
    column->addWidget(double_);
    column->addWidget(reverse_);
    return style_;
}

void TObjectPanel::setTitleKey(int key, const char* builtIn)
{
    titleKey_ = key;
    titleBuiltIn_ = builtIn;
}

void TObjectPanel::applyPositionTexts()
{
    // A titleKey_ of 0 means setTitleKey was never called and the title is left alone.
    if (titleKey_) {
        setWindowTitle(caption(titleKey_, titleBuiltIn_));
        // frame_ exists only after layOutGroups, so a call made earlier sets just the window
        // title.
        if (frame_)
            frame_->setTitle(windowTitle());
    }
    if (style_) {
        style_->setTitle(caption(179, "Style"));
        double_->setText(caption(180, "Double"));
        reverse_->setText(caption(181, "Reverse"));
    }
    // Panels without a position group still get their title and style captions above.
    if (!positionGroup_)
        return;
    positionGroup_->setTitle(caption(176, "Position"));
    xLabel_->setText(caption(177, "X"));
    yLabel_->setText(caption(178, "Y"));
}

QWidget* TObjectPanel::makeColumn(std::initializer_list<QWidget*> groups)
{
    auto* column = new QWidget(this);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    for (QWidget* group : groups)
        stack->addWidget(group);
    // The trailing stretch keeps the groups packed at the top of the column.
    stack->addStretch(1);
    return column;
}

void TObjectPanel::layOutGroups(std::initializer_list<QWidget*> groups)
{
    frame_ = makeGroup("PTY_GROUB");
    auto* row = new QHBoxLayout(frame_);
    // The property area is short: the frame takes little room of its own.
    row->setContentsMargins(4, 2, 4, 2);
    for (QWidget* group : groups)
        row->addWidget(group, 0, Qt::AlignTop);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(frame_);
    column->addStretch(1);
    // Run last so every field inside the groups just added is already a child of the panel.
    watchFocus();
}
