#pragma once

#include <QImage>
#include <cstdint>

class TLcdBitmap;

// The bitmap panel's rules (418): position, the size of the object on the
// panel, and the inversion of its picture.
class TptybmpPresenter
{
public:
    // The smallest size the canvas leaves a bitmap too.
    static constexpr std::int32_t MinimumSize = 2;

    void PrepareForPlc(int plcCode);
    void LoadObject(const TLcdBitmap& bitmap);
    void ShowPosition(const TLcdBitmap& bitmap);
    void Apply(TLcdBitmap& bitmap) const;

    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    // The size is cut to the panel and the object moved back onto it.
    std::int32_t SetWidth(std::int64_t typed);
    std::int32_t SetHeight(std::int64_t typed);
    // Lit dots go dark and dark dots light.
    void Invert();

    bool loaded() const { return loaded_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    const QImage& picture() const { return picture_; }

private:
    bool loaded_ = false;
    std::int32_t x_ = 0, y_ = 0;
    std::int32_t width_ = 16, height_ = 16;
    QImage picture_;
};
