#pragma once

#include "TBindingPresenter.h"
#include "TLcdDText.h"

#include <QString>
#include <cstdint>

// The state text panel's rules (414): position, the word it reads, how its
// value texts are written (HEX/BCD, decimal, signed), the 32 states of value
// and caption, double size and reverse. Captions go through the model's
// caption setter on a working copy, so the panel shows them as stored.
class TptyDtextPresenter
{
public:
    // HexValues: how the value texts are read.
    enum ValueFormat
    {
        Decimal = 0,
        HexBcd = 1,
        Signed = 2,
    };

    TptyDtextPresenter();

    // The station range and the type list (or the block kinds) of the model.
    void PrepareForPlc(int plcCode);
    void LoadObject(const TLcdDText& states);
    // After the state text moved on the canvas: only X and Y follow it.
    void ShowPosition(const TLcdDText& states);
    // Writes every field into the state text, refits its captions and size
    // and keeps it on the panel.
    void Apply(TLcdDText& states) const;

    // ---- the change rules; each answers the value now held ----
    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    void SetValueFormat(int format);
    // A value text of state row 0..31 (a row outside changes nothing).
    QString SetValueText(int row, const QString& typed);
    // A caption of state row 0..31, cut to what the panel shows.
    QString SetCaption(int row, const QString& typed);
    // Double size: every caption is fitted again.
    void SetDoubleSize(bool on);
    void SetReverse(bool on);

    TBindingPresenter& binding() { return binding_; }
    const TBindingPresenter& binding() const { return binding_; }
    bool loaded() const { return loaded_; }
    std::int32_t x() const { return work_.X; }
    std::int32_t y() const { return work_.Y; }
    int valueFormat() const { return work_.HexValues; }
    QString valueText(int row) const;
    QString caption(int row) const;
    bool doubleSize() const { return work_.DoubleSize; }
    bool reverse() const { return work_.Reverse; }

private:
    static bool isRow(int row) { return row >= 0 && row < TLcdDText::StateCount; }

    TBindingPresenter binding_;
    TLcdDText work_;
    bool loaded_ = false;
};
