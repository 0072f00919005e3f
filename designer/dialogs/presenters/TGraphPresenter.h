#pragma once

#include "TBindingPresenter.h"
#include "TDataFormatRules.h"
#include "TLCDBlockObj.h"
#include "TPositionRules.h"
#include "TValueRangePresenter.h"

#include <algorithm>
#include <cstdint>

// The rules the bar graph and the trend chart panels share: position and
// size, the word binding with its register count, the data type, and the
// scale ("high" FullScale, "low" ZeroScale) within the range of a word of
// the chosen type, count and data type. The panels' own presenters add
// their fields and load and write their object through LoadGraph and
// ApplyGraph.
class TGraphPresenter
{
public:
    // The canvas never makes a graph smaller than this either way.
    static constexpr std::int32_t MinSize = 16;

    explicit TGraphPresenter(int kind) : kind_(kind) {}
    virtual ~TGraphPresenter() = default;

    void PrepareForPlc(int plcCode);

    // ---- the change rules; each answers the value now held ----
    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    // Up to the panel's width (height); the graph is pulled back onto the panel.
    std::int32_t SetWidth(std::int64_t typed);
    std::int32_t SetHeight(std::int64_t typed);
    void SetHexBcd(bool on);
    bool SetSigned(bool on);
    // After any rule of the binding ran: the scale follows the type and the count.
    void BindingChanged();
    std::int64_t SetFullScale(std::int64_t typed);
    std::int64_t SetZeroScale(std::int64_t typed);

    // ---- what the fields show ----
    int kind() const { return kind_; }
    TBindingPresenter& binding() { return binding_; }
    const TBindingPresenter& binding() const { return binding_; }
    const TDataFormatRules& dataFormat() const { return format_; }
    const TValueRangePresenter& scaleRange() const { return range_; }
    bool loaded() const { return loaded_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int64_t fullScale() const { return fullScale_; }
    std::int64_t zeroScale() const { return zeroScale_; }

protected:
    template <class Graph> void LoadGraph(const Graph& graph);
    template <class Graph> void ShowGraphPosition(const Graph& graph);
    // Every shared field, the size through the object's own clamping.
    template <class Graph> void ApplyGraph(Graph& graph) const;
    // The width was changed (the trend chart keeps its dots inside).
    virtual void widthChanged() {}

    void keepOnPanel();

    std::int32_t x_ = 0, y_ = 0;
    std::int32_t width_ = MinSize, height_ = MinSize;

private:
    void refreshScaleRange();

    int kind_;
    TBindingPresenter binding_;
    TDataFormatRules format_;
    TValueRangePresenter range_;
    bool loaded_ = false;
    std::int64_t fullScale_ = 0, zeroScale_ = 0;
};

template <class Graph> void TGraphPresenter::LoadGraph(const Graph& graph)
{
    x_ = graph.X;
    y_ = graph.Y;
    width_ = graph.Width;
    height_ = graph.Height;
    format_.Load(graph.DataFormat);
    binding_.LoadFrom(graph, graph.RegCount);
    fullScale_ = graph.FullScale;
    zeroScale_ = graph.ZeroScale;
    loaded_ = false; // the stored scale stays until something changes its range
    refreshScaleRange();
    loaded_ = true;
}

template <class Graph> void TGraphPresenter::ShowGraphPosition(const Graph& graph)
{
    x_ = graph.X;
    y_ = graph.Y;
}

template <class Graph> void TGraphPresenter::ApplyGraph(Graph& graph) const
{
    binding_.ApplyTo(graph);
    graph.RegCount = binding_.regCount();
    graph.DataFormat = decltype(graph.DataFormat)(format_.format());
    graph.Signed = format_.isSigned();
    graph.FullScale = fullScale_;
    graph.ZeroScale = zeroScale_;
    graph.SetWidthClamped(width_);
    graph.SetHeightClamped(height_);
    graph.X = TPositionRules::FitPosition(x_, graph.Width, TLCDBlockObj::PanelWidth);
    graph.Y = TPositionRules::FitPosition(y_, graph.Height, TLCDBlockObj::PanelHeight);
}
