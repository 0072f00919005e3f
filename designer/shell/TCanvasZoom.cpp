/*
 * Keeps one zoom value applied to both the editor and the canvas. The value comes from a fixed
 * step table, a fit computed from the scroll area's viewport, or config at start. setZoom and
 * fitToWindow save the value and the fit flag to config; apply alone does not. While fitting, an
 * event filter recomputes the fit on each viewport resize until setZoom ends fit mode.
 */
#include "TCanvasZoom.h"

#include "ConfigFile.h"
#include "TCanvasEditor.h"
#include "TCanvasView.h"
#include "Tpageobj.h"

#include <QAction>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// nextStep searches this table in order, so it must stay ascending.
constexpr double Steps[] = {1.0, 1.5, 2.25, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0};

const QString Section = QStringLiteral("Option");
const QString ZoomKey = QStringLiteral("CanvasZoom"); // hundredths of a pixel per dot
const QString FitKey = QStringLiteral("CanvasZoomFit");

} // namespace

TCanvasZoom::TCanvasZoom(TCanvasView& canvas, TCanvasEditor& editor, QScrollArea* area, QObject* parent)
    : QObject(parent), canvas_(canvas), editor_(editor), area_(area)
{
    setObjectName(QStringLiteral("CanvasZoom"));
    int hundredths = 0;
    int fit = 0;
    ReadConfigInt(Section, ZoomKey, hundredths);
    ReadConfigInt(Section, FitKey, fit);
    // A stored 300 restores zoom 3.0. A value of 0 or below leaves the default Normal in place.
    if (hundredths > 0)
        apply(std::clamp(hundredths / 100.0, TCanvasEditor::MinZoom, TCanvasEditor::MaxZoom));
    // The saved fit mode is kept only when there is a scroll area, and the fit itself is first
    // applied on the viewport's next Resize event.
    fitting_ = fit != 0 && area_;
    if (area_)
        area_->viewport()->installEventFilter(this);
}

void TCanvasZoom::connectActions(QAction* zoomIn, QAction* zoomOut, QAction* fit, QAction* normal)
{
    const auto hook = [this](QAction* a, void (TCanvasZoom::*run)()) {
        // Null actions are skipped, so a missing menu entry leaves its zoom unhooked.
        if (a)
            connect(a, &QAction::triggered, this, run);
    };
    hook(zoomIn, &TCanvasZoom::zoomIn);
    hook(zoomOut, &TCanvasZoom::zoomOut);
    hook(fit, &TCanvasZoom::fitToWindow);
    hook(normal, &TCanvasZoom::normalSize);
    // Keyboards without a plus key of their own reach it as Ctrl+=.
    if (zoomIn)
        zoomIn->setShortcuts({zoomIn->shortcut(), QKeySequence(QStringLiteral("Ctrl+="))});
}

void TCanvasZoom::setZoom(double zoom)
{
    // Any explicit zoom, whether stepped or 100%, ends fit mode.
    fitting_ = false;
    apply(std::clamp(zoom, TCanvasEditor::MinZoom, TCanvasEditor::MaxZoom));
    remember();
}

void TCanvasZoom::step(int direction)
{
    setZoom(nextStep(zoom_, direction));
}

void TCanvasZoom::fitToWindow()
{
    fitting_ = true;
    // Without a scroll area, fit mode is set and saved but the zoom stays as it was.
    if (area_)
        apply(fitZoom(area_->viewport()->width(), area_->viewport()->height()));
    remember();
}

double TCanvasZoom::nextStep(double zoom, int direction)
{
    if (direction > 0) {
        for (const double s : Steps)
            if (s > zoom + 1e-9)
                return s;
        return Steps[std::size(Steps) - 1];
    }
    for (auto it = std::rbegin(Steps); it != std::rend(Steps); ++it)
        if (*it < zoom - 1e-9)
            return *it;
    return Steps[0];
}

double TCanvasZoom::fitZoom(int width, int height)
{
    // The scroll area's frame takes nothing of the viewport; a pixel is kept
    // free so that no scroll bar appears on the edge.
    const double across = double(width - 1) / Tpageobj::PanelWidth;
    const double down = double(height - 1) / Tpageobj::PanelHeight;
    // For example, across 2.6 and down 3.1: the minimum 2.6 times 4 is 10.4, which floors to 10,
    // giving a zoom of 2.5.
    const double fit = std::floor(std::min(across, down) * 4) / 4;
    return std::clamp(fit, TCanvasEditor::MinZoom, TCanvasEditor::MaxZoom);
}

void TCanvasZoom::apply(double zoom)
{
    // The canvas is checked too, so the first apply still reaches it when only this object's zoom_
    // already matches.
    if (zoom == zoom_ && canvas_.zoom() == zoom)
        return;
    zoom_ = zoom;
    editor_.setZoom(zoom);
    canvas_.setZoom(zoom);
    // The placement frame of a creation tool follows at the next mouse move.
}

void TCanvasZoom::remember() const
{
    // Stored in hundredths, so 2.25 is written as 225.
    WriteConfigInt(Section, ZoomKey, int(std::lround(zoom_ * 100)));
    WriteConfigInt(Section, FitKey, fitting_ ? 1 : 0);
}

bool TCanvasZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (fitting_ && area_ && watched == area_->viewport() && event->type() == QEvent::Resize)
        apply(fitZoom(area_->viewport()->width(), area_->viewport()->height()));
    // The filter never consumes the event; the viewport still handles its resize.
    return QObject::eventFilter(watched, event);
}
