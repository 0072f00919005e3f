#pragma once

#include "TEncodeContext.h"

#include <QImage>

class Tpageobj;

// The 192 x 64 picture the panel shows for a screen before any PLC value has
// arrived, lit dots white on black: drawn from the records the image builder
// packs for it, in the panel's order. Static texts and bitmaps (merged as the
// builder merges them), bar graph scales and trend chart frames appear; what
// the panel draws from PLC values (registers, state and message texts, lamps,
// the clock, bars and samples) and what it draws from its own picture library
// (keys) do not. Raises EEncodeError when the screen cannot be encoded.
QImage PanelScreenPicture(const Tpageobj& screen, const TEncodeContext& context);
