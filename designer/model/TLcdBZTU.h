#pragma once

#include "TLCDBlockObj.h"

// A bar graph (416): a PLC word shown as a filled bar between ZeroScale and FullScale.
class TLcdBZTU : public TLCDBlockObj
{
public:
    explicit TLcdBZTU(const TObjectContext& context);

    std::int32_t StationNo = 0;
    std::int32_t Addr1 = 0;
    std::int32_t Addr2 = 0; // 1: bound to a function block
    std::int32_t Addr3 = 0;
    std::int32_t RegCount = 1;
    std::int32_t AddrType = 0;
    std::uint8_t DataFormat = 0; // 0 unsigned decimal, 1 HEX/BCD, 2 signed decimal
    bool Signed = false;
    std::int32_t SpareW = 16;
    std::int32_t SpareH = 48;
    std::int64_t FullScale = 65535;
    std::int64_t ZeroScale = 0;
    std::int32_t Direction = 0; // 0 up, 1 down, 2 left, 3 right

    // The bar-graph copy: every field from StationNo through Direction.
    void Assign(const TLCDBlockObj& source) override;
    void SaveToStream(TBinaryWriter& out) override;
    void LoadFromStream(TBinaryReader& in) override;
    void WriteJson(QJsonObject& json) const override;
    void ReadJson(const QJsonObject& json) override;
    bool HasResizeHandles() const override { return true; }

    // A bar's place and size in dots.
    struct Frame
    {
        std::int32_t X = 0, Y = 0, Width = 16, Height = 48;
    };

    // Sets Direction; a vertical bar is made at least as high as wide (at
    // most 64) and a horizontal one at least as wide as high, by swapping
    // Width and Height; then the bar is pulled back inside the panel.
    void SetDirection(std::int32_t direction);
    // The frame a bar of that frame takes for a direction, as SetDirection
    // sets it (the property panel shows it before it writes the bar).
    static Frame FrameForDirection(std::int32_t direction, Frame frame);
    static bool IsVertical(std::int32_t direction) { return direction == 0 || direction == 1; }
    bool IsVertical() const { return IsVertical(Direction); }
};
