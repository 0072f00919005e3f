/*
 * Holds a bitmap's position, size and picture apart from the bitmap and writes them back with
 * Apply. Size setters clamp into MinimumSize..panel and pull the position back so the object stays
 * on the panel. Invert changes only the held picture. PrepareForPlc only clears the loaded flag,
 * since a bitmap has no binding.
 */
#include "TptybmpPresenter.h"

#include "TLcdBitmap.h"
#include "TPositionRules.h"

#include <algorithm>

void TptybmpPresenter::PrepareForPlc(int /*plcCode*/)
{
    loaded_ = false;
}

void TptybmpPresenter::LoadObject(const TLcdBitmap& bitmap)
{
    x_ = bitmap.X;
    y_ = bitmap.Y;
    width_ = bitmap.Width;
    height_ = bitmap.Height;
    picture_ = bitmap.Picture;
    loaded_ = true;
}

void TptybmpPresenter::ShowPosition(const TLcdBitmap& bitmap)
{
    x_ = bitmap.X;
    y_ = bitmap.Y;
}

void TptybmpPresenter::Apply(TLcdBitmap& bitmap) const
{
    bitmap.Width = width_;
    bitmap.Height = height_;
    // The position is written as held; the setters have already fitted it to the current size.
    bitmap.X = x_;
    bitmap.Y = y_;
    // An untouched picture stays the very image read from the file, so its
    // bytes are saved back unchanged.
    if (bitmap.Picture != picture_)
        bitmap.Picture = picture_;
}

std::int32_t TptybmpPresenter::SetX(std::int64_t typed)
{
    return x_ = TPositionRules::FitPosition(typed, width_, TLCDBlockObj::PanelWidth);
}

std::int32_t TptybmpPresenter::SetY(std::int64_t typed)
{
    return y_ = TPositionRules::FitPosition(typed, height_, TLCDBlockObj::PanelHeight);
}

std::int32_t TptybmpPresenter::SetWidth(std::int64_t typed)
{
    // A typed 0 becomes 2, and a width beyond the panel becomes the panel width. X is then fitted
    // so that the new width stays on the panel.
    width_ = std::int32_t(std::clamp<std::int64_t>(typed, MinimumSize, TLCDBlockObj::PanelWidth));
    x_ = TPositionRules::FitPosition(x_, width_, TLCDBlockObj::PanelWidth);
    return width_;
}

std::int32_t TptybmpPresenter::SetHeight(std::int64_t typed)
{
    height_ = std::int32_t(std::clamp<std::int64_t>(typed, MinimumSize, TLCDBlockObj::PanelHeight));
    y_ = TPositionRules::FitPosition(y_, height_, TLCDBlockObj::PanelHeight);
    return height_;
}

void TptybmpPresenter::Invert()
{
    // A null picture, one that holds no image, is left as it is.
    if (!picture_.isNull())
        picture_.invertPixels();
}
