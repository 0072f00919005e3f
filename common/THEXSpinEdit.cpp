/*
 * Wraps THexSpinModel in a QAbstractSpinBox: the model owns the text and the value, and the widget
 * only mirrors them. User edits go from the line edit into the model through TakeEditorText. The
 * model's textChanged comes back through ShowModelText, and each side skips the write when the
 * text already matches, so the two never loop. Keys are classified by the model, and each typed
 * character is tried against the text it would produce before the base class inserts it. Stepping,
 * Enter and losing focus call into the model, whose valueChanged the widget forwards.
 */
#include "THEXSpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

THEXSpinEdit::THEXSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    // The editor is filled before the editor connection below exists. The model's textChanged
    // drives both the editor text and the widget's own textChanged, and valueChanged is relayed
    // unchanged.
    lineEdit()->setText(model_.Text());
    connect(&model_, &THexSpinModel::textChanged, this, &THEXSpinEdit::ShowModelText);
    connect(&model_, &THexSpinModel::textChanged, this, &THEXSpinEdit::textChanged);
    connect(&model_, &THexSpinModel::valueChanged, this, &THEXSpinEdit::valueChanged);
    connect(lineEdit(), &QLineEdit::textChanged, this, &THEXSpinEdit::TakeEditorText);
}

void THEXSpinEdit::Sethex(bool on)
{
    model_.Sethex(on);
    ShowRadixHint();
}

void THEXSpinEdit::Setmvalstrtype(int style)
{
    model_.Setmvalstrtype(style);
    ShowRadixHint();
}

void THEXSpinEdit::ShowRadixHint()
{
    // Hex wins over octal here, as in the model, so with both set the hint is HEX. A plain or
    // signed decimal field gets an empty tool tip.
    if (model_.hex())
        setToolTip(QStringLiteral("HEX"));
    else
        setToolTip(model_.octal() ? QStringLiteral("OCT") : QString());
}

void THEXSpinEdit::SetEditorEnabled(bool on)
{
    model_.SetEditorEnabled(on);
    SyncEditorReadOnly();
}

void THEXSpinEdit::stepBy(int steps)
{
    // Read-only refuses a step audibly instead of ignoring it. Otherwise the model adds steps
    // times Increment, saturating and clamping, and its signals rewrite the editor.
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    model_.StepBy(steps);
}

QValidator::State THEXSpinEdit::validate(QString& input, int& /*pos*/) const
{
    // The model's character, sign and length rules decide Invalid, and input is replaced by the
    // normalised text with hex letters upper-cased.
    const std::optional<QString> typed = model_.AcceptTyped(input);
    if (!typed)
        return QValidator::Invalid;
    input = *typed;
    // Half-written or out-of-range text is kept while typing; leaving the
    // field rewrites it.
    const std::int64_t raw = model_.ReadText(input);
    // Acceptable needs the text to be exactly the formatted value and in range. With decimal range
    // 0..100, "050" reads 50 but formats as "50", and "150" clamps to 100, so both are
    // Intermediate, while "50" is Acceptable.
    const bool readsAsWritten = input == model_.FormatValue(raw) && model_.Clamp(raw) == raw;
    return readsAsWritten ? QValidator::Acceptable : QValidator::Intermediate;
}

QSize THEXSpinEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    // Wide enough for eight digits and, when limited, for both formatted bounds. For range
    // -1000..5 it measures "00000000", "-1000" and "5" and keeps the widest; the style then adds
    // the frame and the buttons.
    QStringList samples{QStringLiteral("00000000")};
    if (!model_.IsUnlimited())
        samples << model_.FormatValue(model_.MinValue()) << model_.FormatValue(model_.MaxValue());
    int width = 0;
    for (const QString& s : samples)
        width = std::max(width, fm.horizontalAdvance(s));
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Room for the text cursor, as QSpinBox leaves it.
    const QSize content(width + 2, lineEdit()->sizeHint().height());
    QSize hint = style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
    hint.setHeight(std::max(hint.height(), MinimumHeight()));
    return hint;
}

QSize THEXSpinEdit::minimumSizeHint() const
{
    QSize hint = QAbstractSpinBox::minimumSizeHint();
    hint.setHeight(std::max(hint.height(), MinimumHeight()));
    return hint;
}

QAbstractSpinBox::StepEnabled THEXSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    // Each direction is enabled only when one Increment would move the clamped value, so an
    // increment of 0 disables both.
    StepEnabled enabled = StepNone;
    if (model_.CanStepUp())
        enabled |= StepUpEnabled;
    if (model_.CanStepDown())
        enabled |= StepDownEnabled;
    return enabled;
}

void THEXSpinEdit::keyPressEvent(QKeyEvent* event)
{
    // Arrow and page keys go to the base class, which steps through stepBy; in read-only they beep
    // instead. Keys whose text is not exactly one character also go straight to the base class.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (isReadOnly()) {
            QApplication::beep();
            event->accept();
            return;
        }
        QAbstractSpinBox::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (event->text().size() != 1) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    const THexSpinModel::KeyAction action = model_.ClassifyKey(event->text().at(0));
    switch (action.kind) {
    case THexSpinModel::KeyAction::Commit:
        // Enter stays in the field (it never pressed a dialog's default
        // button) but now shows the value the field has taken.
        model_.Commit();
        selectAll();
        event->accept();
        emit editingFinished();
        return;
    case THexSpinModel::KeyAction::Refuse:
        RefuseKey();
        event->accept();
        return;
    case THexSpinModel::KeyAction::Insert: {
        // The would-be text is checked first, so the edit box never holds a text the model
        // refuses.
        if (!TypedTextAccepted(action.ch)) {
            RefuseKey();
            event->accept();
            return;
        }
        // The key is re-sent with the model's character, so a typed lowercase hex letter reaches
        // the edit box already upper-cased.
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), QString(action.ch),
                        event->isAutoRepeat(), event->count());
        QAbstractSpinBox::keyPressEvent(&typed);
        event->setAccepted(typed.isAccepted());
        return;
    }
    case THexSpinModel::KeyAction::PassThrough:
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
}

void THEXSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // Rewrite the text first so that editingFinished reports the final value.
    model_.Commit();
    QAbstractSpinBox::focusOutEvent(event);
}

void THEXSpinEdit::mousePressEvent(QMouseEvent* event)
{
    // In read-only, a left click on a step button beeps and is consumed, matching the arrow keys.
    // Clicks on the text still reach the base class, so the text can be selected.
    if (isReadOnly() && event->button() == Qt::LeftButton) {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        const QStyle::SubControl hit =
            style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, event->position().toPoint(), this);
        if (hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QAbstractSpinBox::mousePressEvent(event);
}

void THEXSpinEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        SyncEditorReadOnly();
    QAbstractSpinBox::changeEvent(event);
}

void THEXSpinEdit::ShowModelText(const QString& text)
{
    // Skipping an identical text keeps the cursor and selection intact when the change came from
    // the editor itself.
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    update(); // the step buttons may have changed state
}

void THEXSpinEdit::TakeEditorText(const QString& text)
{
    // SetText may replace a number that can only grow out of range with its clamped form, and
    // ShowModelText then writes that form back into the editor.
    if (text != model_.Text())
        model_.SetText(text);
}

void THEXSpinEdit::RefuseKey()
{
    QApplication::beep();
    selectAll();
}

bool THEXSpinEdit::TypedTextAccepted(QChar ch) const
{
    const QLineEdit* edit = lineEdit();
    // Builds the edit box's text after the key: the selection replaced by ch, or ch inserted at
    // the cursor. For example, "12" with the cursor at 1 and ch '5' gives "152".
    QString text = edit->text();
    if (edit->hasSelectedText())
        text.replace(edit->selectionStart(), edit->selectedText().size(), ch);
    else
        text.insert(edit->cursorPosition(), ch);
    return model_.AcceptTyped(text).has_value();
}

void THEXSpinEdit::SyncEditorReadOnly()
{
    // Typing off still lets the arrows step; the edit box itself refuses cut,
    // paste and delete.
    lineEdit()->setReadOnly(isReadOnly() || !model_.EditorEnabled());
}

int THEXSpinEdit::MinimumHeight() const
{
    const int fieldFont = QFontMetrics(font()).height();
    const int systemFont = QFontMetrics(QApplication::font()).height();
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // With a field font of height 16, a system font of 14 and a frame width of 2, this gives 16 +
    // 8 + 3 + 2 = 29 pixels.
    return fieldFont + 4 * border + std::min(systemFont, fieldFont) / 4 + 2;
}
