#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

// The state and rules of the 64-bit spin edit, without a widget, so the
// property panels and the catalogue editor share one behaviour and it can be
// checked without a screen.
//
// The text is what the field holds; the value is always read from it and lies
// in the range: while the user types, the text may be empty, half-written or
// short of the range (more digits may still bring it in), and the value is the
// text clamped (an unreadable text stands for MinValue). A typed number that
// more digits can only take further out (above the largest value, or a
// negative below the smallest) is shown clamped at once. Leaving the field
// (Commit) rewrites the text to the value.
//
// Ranges: the bounds make a closed range, and a range whose bounds are equal
// holds exactly one value (an address part that is fixed for a PLC type). A
// field without limits is asked for with SetUnlimited. Forms carried over from
// the old tools, which wrote equal bounds to mean "no limit", turn on
// SetEqualBoundsMeanUnlimited; nothing else should.
//
// All arithmetic saturates at the 64-bit limits: stepping past them or typing
// more digits than fit gives the largest or smallest value, never a wrapped one.
class THexSpinModel : public QObject
{
    Q_OBJECT

public:
    // Value text styles (mvalstrtype). Any other number behaves as Plain.
    static constexpr std::int32_t PlainStyle = 0;
    static constexpr std::int32_t SignedStyle = 3;
    // Octal: digits 0 to 7 only, shown and read as an unsigned number the way
    // hexadecimal is (a negative value as its 64-bit two's complement). The
    // hex flag, when on, wins over it.
    static constexpr std::int32_t OctalStyle = 8;

    // What a typed character does in the field.
    struct KeyAction
    {
        enum Kind
        {
            Insert,      // put ch into the text (already upper-cased)
            PassThrough, // a control character for the edit box (backspace, copy...)
            Commit,      // Enter: take the typed value and show it as the field will
            Refuse       // swallow, beep, select the whole text, keep the focus
        };
        Kind kind = Refuse;
        QChar ch;
    };

    explicit THexSpinModel(QObject* parent = nullptr);

    // The field's value: the text read in the current style and clamped.
    std::int64_t GetValue() const;
    // Shows v clamped to the range, in the current style.
    void SetValue(std::int64_t v);

    std::int64_t MinValue() const { return min_; }
    std::int64_t MaxValue() const { return max_; }
    // Setting one bound beyond the other moves the other along, so the range
    // is never inverted. A text now outside the range is shown clamped.
    void SetMinValue(std::int64_t v);
    void SetMaxValue(std::int64_t v);
    void SetRange(std::int64_t min, std::int64_t max);
    // The value is not limited; MinValue still names what an unreadable text
    // stands for. Ends with the next bound that is set.
    void SetUnlimited();
    bool IsUnlimited() const { return unlimited_; }
    // Compatibility with the old forms: equal bounds mean "no limit" instead
    // of a one-value range. Off by default.
    void SetEqualBoundsMeanUnlimited(bool on);
    bool EqualBoundsMeanUnlimited() const { return equalMeansUnlimited_; }

    std::int64_t Increment() const { return increment_; }
    void SetIncrement(std::int64_t step) { increment_ = step; }

    // Hexadecimal display and input; re-shows the current value.
    bool hex() const { return hex_; }
    void Sethex(bool on);
    std::int32_t mvalstrtype() const { return style_; }
    void Setmvalstrtype(std::int32_t style);
    // Whether the field shows and takes octal (the octal style without hex).
    bool octal() const { return !hex_ && style_ == OctalStyle; }

    // Typing allowed (the arrows still step when it is off).
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool on) { editorEnabled_ = on; }
    // Most digits the user may type (a leading sign is not counted); 0 = no
    // limit. Texts shown for a value are never cut to it.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }

    const QString& Text() const { return text_; }
    // An edit of the text by the user (the widget has checked it with
    // AcceptTyped); the value follows without rewriting the text.
    void SetText(const QString& text);
    // Leaving the field: the text becomes the value it stands for, clamped.
    void Commit();

    // Adds steps x Increment to the value, saturating, then clamps.
    void StepBy(std::int64_t steps);
    bool CanStepUp() const;
    bool CanStepDown() const;

    KeyAction ClassifyKey(QChar ch) const;
    // The text the field would hold after an edit, normalised (hexadecimal
    // letters upper-cased), or nothing when the edit must be refused: a
    // character outside the style, a sign not at the start, more digits than
    // MaxLength (unless the edit shortens a longer text that was shown).
    std::optional<QString> AcceptTyped(const QString& text) const;

    // The text read in the current style, saturated but not clamped; a text
    // that cannot be read stands for MinValue. Decimal: an optional leading
    // "-" ("+" too in the signed style), then digits only. Hexadecimal: the
    // digits make an unsigned number, and any other character sets the digits
    // read so far back to 0 (as the panel tools always read hexadecimal).
    // Octal: digits 0 to 7 only, unsigned like hexadecimal.
    // Beyond 64 bits it reads as the largest value; sixteen digits with the
    // top bit set are a negative value's two's complement when the range
    // admits negatives, else the largest value too, so they clamp to MaxValue.
    std::int64_t ReadText(const QString& text) const;
    // v written in the current style: upper-case hexadecimal or octal without
    // leading zeros (a negative value as its 64-bit two's complement), else
    // decimal.
    QString FormatValue(std::int64_t v) const;
    std::int64_t Clamp(std::int64_t v) const;

signals:
    void valueChanged(qint64 value);
    void textChanged(const QString& text);

private:
    bool IsAllowedChar(QChar ch) const;
    bool IsDigit(QChar ch) const;
    int DigitCount(const QString& text) const;
    bool NegativesPossible() const { return unlimited_ || min_ < 0; }
    std::optional<std::int64_t> TryRead(const QString& text) const;
    std::optional<std::int64_t> ReadHex(const QString& text) const;
    std::optional<std::int64_t> ReadOctal(const QString& text) const;
    std::optional<std::int64_t> FromUnsigned(std::uint64_t digits, bool tooLong) const;
    std::optional<std::int64_t> ReadDecimal(const QString& text) const;
    void ApplyBounds(std::int64_t min, std::int64_t max);
    void ShowText(const QString& text);

    QString text_ = QStringLiteral("0");
    std::int64_t lastValue_ = 0;
    std::int64_t min_ = 0;
    std::int64_t max_ = 0;
    bool unlimited_ = true;
    bool equalMeansUnlimited_ = false;
    std::int64_t increment_ = 1;
    bool hex_ = false;
    std::int32_t style_ = PlainStyle;
    bool editorEnabled_ = true;
    int maxLength_ = 0;
};
