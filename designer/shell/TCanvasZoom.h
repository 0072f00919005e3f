#pragma once

#include <QObject>

class QAction;
class QScrollArea;
class TCanvasEditor;
class TCanvasView;

// The zoom of the screen canvas: the View menu's zoom in, zoom out, fit to
// window and 100% (2.25 pixels per dot), Ctrl with the wheel, and the zoom
// kept in config.ini for the next start. Fit to window stays on while the
// window is resized, until another zoom is chosen.
class TCanvasZoom : public QObject
{
    Q_OBJECT

public:
    static constexpr double Normal = 2.25;

    TCanvasZoom(TCanvasView& canvas, TCanvasEditor& editor, QScrollArea* area, QObject* parent);

    // The View menu's entries, by their names (any may be null).
    void connectActions(QAction* zoomIn, QAction* zoomOut, QAction* fit, QAction* normal);

    double zoom() const { return zoom_; }
    bool fitting() const { return fitting_; }
    void setZoom(double zoom);
    void zoomIn() { step(+1); }
    void zoomOut() { step(-1); }
    void fitToWindow();
    void normalSize() { setZoom(Normal); }

    // The zoom steps: the next one above (direction +1) or below (-1).
    static double nextStep(double zoom, int direction);
    // The largest zoom (a multiple of 0.25) at which the panel fits a viewport.
    static double fitZoom(int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int direction);
    void apply(double zoom);
    void remember() const;

    TCanvasView& canvas_;
    TCanvasEditor& editor_;
    QScrollArea* area_;
    double zoom_ = Normal;
    bool fitting_ = false;
};
