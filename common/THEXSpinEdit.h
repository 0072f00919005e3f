#pragma once

#include "THexSpinModel.h"

#include <QAbstractSpinBox>
#include <cstdint>

// The numeric field of the property panels and of the catalogue editor: a
// 64-bit value in decimal or hexadecimal with an up/down button pair. PLC
// addresses are often hexadecimal or wider than 32 bits, which QSpinBox cannot
// hold. The widget only shows the model and hands it the user's keys; every
// rule lives in THexSpinModel.
//
// valueChanged fires whenever the value changes, whether by typing, stepping
// or a call; editingFinished when the user leaves the field or presses Enter,
// after the field has been rewritten to the clamped value.
class THEXSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(qint64 Value READ GetValue WRITE SetValue NOTIFY valueChanged USER true)
    Q_PROPERTY(qint64 MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(qint64 MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(qint64 Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(bool hex READ hex WRITE Sethex)
    Q_PROPERTY(int mvalstrtype READ mvalstrtype WRITE Setmvalstrtype)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)

public:
    explicit THEXSpinEdit(QWidget* parent = nullptr);

    qint64 GetValue() const { return model_.GetValue(); }
    void SetValue(qint64 v) { model_.SetValue(v); }
    qint64 MinValue() const { return model_.MinValue(); }
    void SetMinValue(qint64 v) { model_.SetMinValue(v); }
    qint64 MaxValue() const { return model_.MaxValue(); }
    void SetMaxValue(qint64 v) { model_.SetMaxValue(v); }
    void SetRange(qint64 min, qint64 max) { model_.SetRange(min, max); }
    void SetUnlimited() { model_.SetUnlimited(); }
    bool IsUnlimited() const { return model_.IsUnlimited(); }
    // Only for forms carried over from the old tools (see THexSpinModel).
    void SetEqualBoundsMeanUnlimited(bool on) { model_.SetEqualBoundsMeanUnlimited(on); }
    qint64 Increment() const { return model_.Increment(); }
    void SetIncrement(qint64 step) { model_.SetIncrement(step); }
    bool hex() const { return model_.hex(); }
    // Hexadecimal fields carry the hint "HEX".
    void Sethex(bool on);
    int mvalstrtype() const { return model_.mvalstrtype(); }
    // Octal fields carry the hint "OCT".
    void Setmvalstrtype(int style);
    bool EditorEnabled() const { return model_.EditorEnabled(); }
    void SetEditorEnabled(bool on);
    int MaxLength() const { return model_.MaxLength(); }
    void SetMaxLength(int n) { model_.SetMaxLength(n); }

    const THexSpinModel& model() const { return model_; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(qint64 value);
    void textChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowModelText(const QString& text);
    void TakeEditorText(const QString& text);
    void RefuseKey();
    bool TypedTextAccepted(QChar ch) const;
    void SyncEditorReadOnly();
    void ShowRadixHint();
    int MinimumHeight() const;

    THexSpinModel model_;
};
