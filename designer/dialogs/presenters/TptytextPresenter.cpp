/*
 * Keeps a working copy of a static LCD text while its property panel edits it. LoadObject copies
 * the object in and sets loaded_, and PrepareForPlc only clears that flag, so the next object has
 * to be loaded again. The Set methods change the copy and return what it now holds, and Apply
 * writes the fields back into a target object. The text is held as GBK bytes and turned into
 * Unicode only for the panel.
 */
#include "TptytextPresenter.h"

#include "GbkCodec.h"
#include "TPositionRules.h"

TptytextPresenter::TptytextPresenter() : work_(TObjectContext{}) {}

void TptytextPresenter::PrepareForPlc(int)
{
    loaded_ = false;
}

void TptytextPresenter::LoadObject(const TLcdText& text)
{
    // The object's context carries the language its text is measured in.
    work_.setContext(text.context());
    // The context is set before Assign, so the copied text is held under the object's own context,
    // which carries its language.
    work_.Assign(text);
    loaded_ = true;
}

void TptytextPresenter::ShowPosition(const TLcdText& text)
{
    work_.X = text.X;
    work_.Y = text.Y;
}

void TptytextPresenter::Apply(TLcdText& text) const
{
    text.DoubleSize = work_.DoubleSize;
    text.Reverse = work_.Reverse;
    text.UseWinFont = work_.UseWinFont;
    text.Font = work_.Font;
    // The text is set on the target before X and Y are fitted, so the fit reads the target's Width
    // and Height as they stand after SetTypedText.
    text.SetTypedText(work_.Text);
    // The typed position is pulled back so the text stays on the panel, for its width against
    // PanelWidth and its height against PanelHeight.
    text.X = TPositionRules::FitPosition(work_.X, text.Width, TLCDBlockObj::PanelWidth);
    text.Y = TPositionRules::FitPosition(work_.Y, text.Height, TLCDBlockObj::PanelHeight);
}

int TptytextPresenter::maxTextLength(int language)
{
    // Language 1 or 2 gives 24 and any other value gives 50; for example, language 0 takes 50
    // characters.
    return language == 1 || language == 2 ? 24 : 50;
}

QString TptytextPresenter::text() const
{
    return GbkCodec::toUnicode(work_.Text);
}

std::int32_t TptytextPresenter::SetX(std::int64_t typed)
{
    return work_.X = TPositionRules::FitPosition(typed, work_.Width, TLCDBlockObj::PanelWidth);
}

std::int32_t TptytextPresenter::SetY(std::int64_t typed)
{
    return work_.Y = TPositionRules::FitPosition(typed, work_.Height, TLCDBlockObj::PanelHeight);
}

QString TptytextPresenter::SetText(const QString& typed)
{
    // The string is cut by characters before the GBK conversion: a 30-character entry in language
    // 1 keeps its first 24. Returning text() shows what SetTypedText actually kept.
    work_.SetTypedText(GbkCodec::fromUnicode(typed.left(maxTextLength())));
    return text();
}

void TptytextPresenter::SetDoubleSize(bool on)
{
    work_.DoubleSize = on;
    refit();
}

void TptytextPresenter::SetReverse(bool on)
{
    work_.Reverse = on;
}

void TptytextPresenter::SetUseWinFont(bool on)
{
    work_.UseWinFont = on;
    refit();
}

void TptytextPresenter::SetFont(const QFont& font)
{
    work_.Font.setFromQFont(font);
    work_.UseWinFont = true;
    refit();
}

void TptytextPresenter::refit()
{
    // Sets the held bytes again, so SetTypedText fits them under the size or font that has just
    // changed.
    work_.SetTypedText(work_.Text);
}
