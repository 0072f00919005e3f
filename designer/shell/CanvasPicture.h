#pragma once

#include <QImage>

class Tpageobj;

// The editor's canvas: 2.25 screen pixels per panel dot.
inline constexpr double CanvasZoom = 2.25;

// The canvas background: black, with white 2 x 2 pixel grid points every
// 8 dots when the grid is on.
QImage CanvasBackground(bool gridOn);

// The background with the screen's objects drawn on it, selection marks
// included. A null screen gives the background alone. Exceptions of the
// drawing pass through to the caller.
QImage CanvasPicture(const Tpageobj* screen, bool gridOn);
