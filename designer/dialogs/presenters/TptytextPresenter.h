#pragma once

#include "TLcdText.h"

#include <QString>
#include <cstdint>

class QFont;

// The static text panel's rules (413): position, the text fitted to the
// panel width, double size, reverse and the Windows font. The presenter edits
// a working copy of the text, so the model's own fitting decides what is
// stored; Apply writes it into the object.
class TptytextPresenter
{
public:
    TptytextPresenter();

    // A static text has no binding: only the fields are forgotten.
    void PrepareForPlc(int plcCode);
    void LoadObject(const TLcdText& text);
    // After the text moved on the canvas: only X and Y follow it.
    void ShowPosition(const TLcdText& text);
    // Writes every field into the text, refits it and keeps it on the panel.
    void Apply(TLcdText& text) const;

    // ---- the change rules; each answers the value now held ----
    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    // The typed text, cut to the field's length and then to the panel width.
    QString SetText(const QString& typed);
    // Fits the text again for the new size.
    void SetDoubleSize(bool on);
    void SetReverse(bool on);
    // "Seletfont": the text is measured in the other font and fitted again.
    void SetUseWinFont(bool on);
    // A font confirmed in the font dialog: stored, and drawn with from now on.
    void SetFont(const QFont& font);

    // The most characters the text field takes: 24 in the Chinese languages
    // (1 and 2), whose panel characters are 8 dots a byte, else 50.
    static int maxTextLength(int language);

    bool loaded() const { return loaded_; }
    std::int32_t x() const { return work_.X; }
    std::int32_t y() const { return work_.Y; }
    std::int32_t width() const { return work_.Width; }
    std::int32_t height() const { return work_.Height; }
    QString text() const;
    int maxTextLength() const { return maxTextLength(work_.context().language); }
    bool doubleSize() const { return work_.DoubleSize; }
    bool reverse() const { return work_.Reverse; }
    bool useWinFont() const { return work_.UseWinFont; }
    const TFontRecord& font() const { return work_.Font; }

private:
    void refit();

    TLcdText work_;
    bool loaded_ = false;
};
