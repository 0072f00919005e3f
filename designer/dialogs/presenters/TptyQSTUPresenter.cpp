/*
 * Adds the dot count and the sample interval to the graph rules shared through TGraphPresenter.
 * The width is kept by the base class, and widthChanged is its hook for lowering the dot count
 * when the chart becomes narrower.
 */
#include "TptyQSTUPresenter.h"

#include "Tlcdqushitu.h"

void TptyQSTUPresenter::LoadObject(const Tlcdqushitu& chart)
{
    LoadGraph(chart);
    dotCount_ = chart.DotCount;
    sampleInterval_ = chart.SampleInterval;
}

void TptyQSTUPresenter::ShowPosition(const Tlcdqushitu& chart)
{
    ShowGraphPosition(chart);
}

void TptyQSTUPresenter::Apply(Tlcdqushitu& chart) const
{
    chart.DotCount = dotCount_;
    chart.SampleInterval = sampleInterval_;
    // Made narrower, the chart lowers its dots itself.
    ApplyGraph(chart);
}

std::int32_t TptyQSTUPresenter::SetDotCount(std::int64_t typed)
{
    // The upper bound is maxDotCount(). For a width of 60, the allowed range is 1..56.
    return dotCount_ = std::int32_t(std::clamp<std::int64_t>(typed, MinDots, maxDotCount()));
}

std::int32_t TptyQSTUPresenter::SetSampleInterval(std::int64_t typed)
{
    return sampleInterval_ = std::int32_t(std::clamp<std::int64_t>(typed, MinInterval, MaxInterval));
}

void TptyQSTUPresenter::widthChanged()
{
    // For a width of 60, a dot count of 80 drops to 56, while a count of 30 stays as it is.
    dotCount_ = std::min(dotCount_, width_ - 4);
}
