/*
 * Edits a state text through a working TLcdDText. LoadObject copies the object and its context
 * into work_, the setters change work_, and Apply copies the fields back into the real object. The
 * binding lives apart in binding_, read by LoadFrom and written by ApplyTo. Value texts and
 * captions are stored GBK-encoded and converted on each write and read.
 */
#include "TptyDtextPresenter.h"

#include "GbkCodec.h"
#include "TPositionRules.h"

// Starts with an empty context, and LoadObject sets the object's own context before assigning.
TptyDtextPresenter::TptyDtextPresenter() : work_(TObjectContext{}) {}

void TptyDtextPresenter::PrepareForPlc(int plcCode)
{
    loaded_ = false;
    binding_.Prepare(plcCode, TObjectKind::StateText, false);
}

void TptyDtextPresenter::LoadObject(const TLcdDText& states)
{
    work_.setContext(states.context());
    work_.Assign(states);
    binding_.LoadFrom(states);
    loaded_ = true;
}

void TptyDtextPresenter::ShowPosition(const TLcdDText& states)
{
    work_.X = states.X;
    work_.Y = states.Y;
}

void TptyDtextPresenter::Apply(TLcdDText& states) const
{
    binding_.ApplyTo(states);
    states.HexValues = work_.HexValues;
    states.Reverse = work_.Reverse;
    states.States = work_.States;
    // Fits every caption for the size and takes the size of the widest.
    states.SetDoubleSize(work_.DoubleSize);
    // Positioned after SetDoubleSize, because that refit can change Width and Height.
    states.X = TPositionRules::FitPosition(work_.X, states.Width, TLCDBlockObj::PanelWidth);
    states.Y = TPositionRules::FitPosition(work_.Y, states.Height, TLCDBlockObj::PanelHeight);
}

std::int32_t TptyDtextPresenter::SetX(std::int64_t typed)
{
    return work_.X = TPositionRules::FitPosition(typed, work_.Width, TLCDBlockObj::PanelWidth);
}

std::int32_t TptyDtextPresenter::SetY(std::int64_t typed)
{
    return work_.Y = TPositionRules::FitPosition(typed, work_.Height, TLCDBlockObj::PanelHeight);
}

void TptyDtextPresenter::SetValueFormat(int format)
{
    // Any other value leaves the format unchanged.
    if (format == Decimal || format == HexBcd || format == Signed)
        work_.HexValues = std::uint8_t(format);
}

QString TptyDtextPresenter::SetValueText(int row, const QString& typed)
{
    if (isRow(row))
        work_.States[std::size_t(row)].ValueText = GbkCodec::fromUnicode(typed.trimmed());
    return valueText(row);
}

QString TptyDtextPresenter::SetCaption(int row, const QString& typed)
{
    // The row goes to the model's SetCaption unchecked, and caption() answers an empty text for a
    // row outside 0..31.
    work_.SetCaption(row, GbkCodec::fromUnicode(typed));
    return caption(row);
}

void TptyDtextPresenter::SetDoubleSize(bool on)
{
    work_.SetDoubleSize(on);
}

void TptyDtextPresenter::SetReverse(bool on)
{
    work_.Reverse = on;
}

QString TptyDtextPresenter::valueText(int row) const
{
    return isRow(row) ? GbkCodec::toUnicode(work_.States[std::size_t(row)].ValueText) : QString();
}

QString TptyDtextPresenter::caption(int row) const
{
    return isRow(row) ? GbkCodec::toUnicode(work_.States[std::size_t(row)].Caption) : QString();
}
