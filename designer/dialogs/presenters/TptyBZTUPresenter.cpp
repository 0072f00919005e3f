/*
 * Adds the fill direction to the shared graph rules for loading, applying and editing a bar graph.
 */
#include "TptyBZTUPresenter.h"

#include "TLcdBZTU.h"

void TptyBZTUPresenter::LoadObject(const TLcdBZTU& bar)
{
    LoadGraph(bar);
    direction_ = bar.Direction;
}

void TptyBZTUPresenter::ShowPosition(const TLcdBZTU& bar)
{
    ShowGraphPosition(bar);
}

void TptyBZTUPresenter::Apply(TLcdBZTU& bar) const
{
    ApplyGraph(bar);
    bar.Direction = direction_;
}

int TptyBZTUPresenter::SetDirection(int direction)
{
    // A direction out of range or unchanged returns the held one without touching the frame.
    if (direction < Up || direction > Right || direction == direction_)
        return direction_;
    direction_ = direction;
    // TLcdBZTU gives the frame for the new direction, and the position is then refitted to the
    // enforced size.
    const TLcdBZTU::Frame frame = TLcdBZTU::FrameForDirection(direction, {x_, y_, width_, height_});
    x_ = frame.X;
    y_ = frame.Y;
    // The bar keeps the size the canvas allows it.
    width_ = std::max(frame.Width, MinSize);
    height_ = std::max(frame.Height, MinSize);
    keepOnPanel();
    return direction_;
}
