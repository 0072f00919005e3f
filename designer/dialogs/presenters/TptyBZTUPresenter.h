#pragma once

#include "TGraphPresenter.h"
#include "TObjectKind.h"

class TLcdBZTU;

// The bar graph panel's rules (416): the shared graph rules and the fill
// direction, which turns the bar so that its long side follows it.
class TptyBZTUPresenter : public TGraphPresenter
{
public:
    enum Direction
    {
        Up,
        Down,
        Left,
        Right,
    };

    TptyBZTUPresenter() : TGraphPresenter(TObjectKind::BarGraph) {}

    void LoadObject(const TLcdBZTU& bar);
    // After the bar moved on the canvas: only X and Y follow it.
    void ShowPosition(const TLcdBZTU& bar);
    // Writes every field into the bar, keeping it on the panel.
    void Apply(TLcdBZTU& bar) const;

    // Another direction; a vertical bar becomes at least as high as wide and
    // a horizontal one at least as wide as high. Answers the direction held.
    int SetDirection(int direction);

    int direction() const { return direction_; }

private:
    int direction_ = Up;
};
