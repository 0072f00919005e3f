#pragma once

#include "TGraphPresenter.h"
#include "TObjectKind.h"

class Tlcdqushitu;

// The trend chart panel's rules (417): the shared graph rules, the number of
// samples drawn ("Dots", never more than the width less 4, lowered when the
// chart is made narrower) and the sample interval in seconds.
class TptyQSTUPresenter : public TGraphPresenter
{
public:
    static constexpr std::int32_t MinDots = 1;
    // The panel keeps the interval in 16 bits.
    static constexpr std::int32_t MinInterval = 1;
    static constexpr std::int32_t MaxInterval = 32767;

    TptyQSTUPresenter() : TGraphPresenter(TObjectKind::TrendChart) {}

    void LoadObject(const Tlcdqushitu& chart);
    // After the chart moved on the canvas: only X and Y follow it.
    void ShowPosition(const Tlcdqushitu& chart);
    // Writes every field into the chart, keeping it on the panel.
    void Apply(Tlcdqushitu& chart) const;

    std::int32_t SetDotCount(std::int64_t typed);
    std::int32_t SetSampleInterval(std::int64_t typed);

    std::int32_t dotCount() const { return dotCount_; }
    std::int32_t maxDotCount() const { return std::max(MinDots, width_ - 4); }
    std::int32_t sampleInterval() const { return sampleInterval_; }

protected:
    void widthChanged() override;

private:
    std::int32_t dotCount_ = 20;
    std::int32_t sampleInterval_ = 5;
};
