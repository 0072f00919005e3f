/*
 * Edits a working copy of a message display and writes it into a real display on Apply. LoadObject
 * copies the display into the working copy and its bit binding. The Set methods change only the
 * working copy, and refit it after a caption or font change, so the getters answer the captions as
 * they will be stored. Apply copies the binding and the look fields into the target, refits that
 * target, then keeps its position on the panel. Captions are held as GBK bytes and converted back
 * to text for the fields.
 */
#include "TptyLightDtextPresenter.h"

#include "GbkCodec.h"
#include "TPositionRules.h"

#include <algorithm>

namespace {

QByteArray captionBytes(const QString& typed)
{
    // The text is cut to MaxCaptionLength characters before encoding. A 60-character entry
    // therefore keeps its first 50, and the byte count can exceed 50 where a character needs more
    // than one byte.
    return GbkCodec::fromUnicode(typed.left(TptyLightDtextPresenter::MaxCaptionLength));
}

} // namespace

// The working copy starts with an empty context until LoadObject gives it the loaded display's
// context.
TptyLightDtextPresenter::TptyLightDtextPresenter() : work_(TObjectContext{}) {}

void TptyLightDtextPresenter::PrepareForPlc(int plcCode)
{
    // Cleared here and set again only by LoadObject, so loaded() reports a display loaded after
    // the last PrepareForPlc.
    loaded_ = false;
    binding_.Prepare(plcCode, TObjectKind::MessageDisplay, true);
}

void TptyLightDtextPresenter::LoadObject(const TLcdLightDtext& message)
{
    work_.setContext(message.context());
    work_.Assign(message);
    // Assign refits the copy; the fields show where the display stands.
    work_.X = message.X;
    work_.Y = message.Y;
    binding_.LoadFrom(message);
    loaded_ = true;
}

void TptyLightDtextPresenter::ShowPosition(const TLcdLightDtext& message)
{
    work_.X = message.X;
    work_.Y = message.Y;
}

void TptyLightDtextPresenter::Apply(TLcdLightDtext& message) const
{
    binding_.ApplyTo(message);
    message.OnCaption = work_.OnCaption;
    message.OffCaption = work_.OffCaption;
    message.UseWinFont = work_.UseWinFont;
    message.Font = work_.Font;
    message.Reverse = work_.Reverse;
    // Refit runs before the position is fitted, so the clamp uses the refitted Width and Height. A
    // display that grew near the edge is then pulled fully onto the panel.
    Refit(message);
    message.X = TPositionRules::FitPosition(work_.X, message.Width, TLCDBlockObj::PanelWidth);
    message.Y = TPositionRules::FitPosition(work_.Y, message.Height, TLCDBlockObj::PanelHeight);
}

void TptyLightDtextPresenter::Refit(TLcdLightDtext& message)
{
    const int limit = TLCDBlockObj::PanelWidth;
    message.OnCaption = message.FitTextToWidth(message.OnCaption, limit, message.DoubleSize);
    message.OffCaption = message.FitTextToWidth(message.OffCaption, limit, message.DoubleSize);
    const QByteArray shown = message.RefreshShownText();
    // "ON/OFF", shown while both captions are blank, is wider than either.
    TextExtent size{2, 16};
    // The size is the largest width and height over both captions and the shown text. With an ON
    // caption 40 dots wide and an OFF caption 24 wide, the width is 40, whichever caption is
    // shown.
    for (const QByteArray& text : {message.OnCaption, message.OffCaption, shown}) {
        const TextExtent e = message.MeasureText(text);
        size.Width = std::max(size.Width, e.Width);
        size.Height = std::max(size.Height, e.Height);
    }
    message.Width = size.Width;
    message.Height = size.Height;
    message.SetText(shown);
    message.Fit();
}

std::int32_t TptyLightDtextPresenter::SetX(std::int64_t typed)
{
    // This uses the working copy's Width as left by its last Refit.
    return work_.X = TPositionRules::FitPosition(typed, work_.Width, TLCDBlockObj::PanelWidth);
}

std::int32_t TptyLightDtextPresenter::SetY(std::int64_t typed)
{
    return work_.Y = TPositionRules::FitPosition(typed, work_.Height, TLCDBlockObj::PanelHeight);
}

QString TptyLightDtextPresenter::SetOnCaption(const QString& typed)
{
    work_.OnCaption = captionBytes(typed);
    // Refit cuts the caption to the panel width, so the answer can be shorter than what was typed.
    Refit(work_);
    return onCaption();
}

QString TptyLightDtextPresenter::SetOffCaption(const QString& typed)
{
    work_.OffCaption = captionBytes(typed);
    Refit(work_);
    return offCaption();
}

void TptyLightDtextPresenter::SetFont(const QFont& font)
{
    // UseWinFont is set so that Apply carries the font over. The refit follows because the new
    // font changes the measured size.
    work_.Font.setFromQFont(font);
    work_.UseWinFont = true;
    Refit(work_);
}

void TptyLightDtextPresenter::SetReverse(bool on)
{
    work_.Reverse = on;
}

QString TptyLightDtextPresenter::onCaption() const
{
    return GbkCodec::toUnicode(work_.OnCaption);
}

QString TptyLightDtextPresenter::offCaption() const
{
    return GbkCodec::toUnicode(work_.OffCaption);
}
