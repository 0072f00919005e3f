#pragma once

#include "TBindingPresenter.h"
#include "TLcdLightDtext.h"

#include <QString>
#include <cstdint>

class QFont;

// The message display panel's rules (420): position, the bit it shows, the
// ON and OFF captions, the font and reverse. The captions are refitted on a
// working copy as the display refits itself, so the fields show them as
// stored.
class TptyLightDtextPresenter
{
public:
    static constexpr int MaxCaptionLength = 50;

    TptyLightDtextPresenter();

    // The station range and the bit type list of the model.
    void PrepareForPlc(int plcCode);
    void LoadObject(const TLcdLightDtext& message);
    // After the display moved on the canvas: only X and Y follow it.
    void ShowPosition(const TLcdLightDtext& message);
    // Writes every field into the display, refits it and keeps it on the panel.
    void Apply(TLcdLightDtext& message) const;

    // ---- the change rules; each answers the value now held ----
    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    QString SetOnCaption(const QString& typed);
    QString SetOffCaption(const QString& typed);
    // A font confirmed in the font dialog: stored, and drawn with from now on.
    void SetFont(const QFont& font);
    void SetReverse(bool on);

    TBindingPresenter& binding() { return binding_; }
    const TBindingPresenter& binding() const { return binding_; }
    bool loaded() const { return loaded_; }
    std::int32_t x() const { return work_.X; }
    std::int32_t y() const { return work_.Y; }
    QString onCaption() const;
    QString offCaption() const;
    const TFontRecord& font() const { return work_.Font; }
    bool reverse() const { return work_.Reverse; }

    // The display's captions cut to the panel width, its text the caption it
    // shows and its size that of the larger caption; then Fit.
    static void Refit(TLcdLightDtext& message);

private:
    TBindingPresenter binding_;
    TLcdLightDtext work_;
    bool loaded_ = false;
};
