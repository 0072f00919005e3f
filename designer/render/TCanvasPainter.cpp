/*
 * Sends each display object to the painting function for its kind. The kind is chosen by TypeCode,
 * and the cast must also succeed. Paint draws the object as the editor shows it; PaintBody draws
 * only its content. PaintBody uses the live values SetLiveValue stores per object. Live state sits
 * in a map keyed by the object's address and is tagged with its ObjectId. An object that lands at
 * a reused address therefore starts with fresh state. Both paths wrap the drawing in save/restore,
 * so the canvas settings are the same afterwards.
 */
#include "TCanvasPainter.h"

#include "DigitObjectPainting.h"
#include "GraphPainting.h"
#include "PictureObjectPainting.h"
#include "TLcdBZTU.h"
#include "TLcdBitmap.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TLcdLightDtext.h"
#include "TLcdText.h"
#include "TLcdTimepiece.h"
#include "TextObjectPainting.h"
#include "Tlcdqushitu.h"

#include <QPainter>

namespace {

// Restores pen, brush and the other painter settings the drawing touches.
class PainterState
{
public:
    // The settings are saved on construction and restored on destruction, so they are put back at
    // every exit from Paint or PaintBody.
    explicit PainterState(QPainter& canvas) : canvas_(canvas) { canvas_.save(); }
    ~PainterState() { canvas_.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    QPainter& canvas_;
};

} // namespace

void TCanvasPainter::Paint(TLCDBlockObj& object, QPainter& canvas)
{
    // Returns before the save, so an inactive painter is never saved or restored and nothing is
    // drawn.
    if (!canvas.isActive())
        return;
    // The save is undone when state leaves scope after the switch, whichever case ran.
    const PainterState state(canvas);
    // The type code says what the object is; a mismatching object draws nothing.
    switch (object.TypeCode) {
    case TObjectKind::Lamp:
        if (auto* lamp = dynamic_cast<TLcdLight*>(&object))
            PaintLamp(*lamp, canvas);
        break;
    case TObjectKind::Key:
        if (auto* key = dynamic_cast<TLcdKey*>(&object))
            PaintKey(*key, canvas);
        break;
    case TObjectKind::StaticText:
        if (auto* text = dynamic_cast<TLcdText*>(&object))
            PaintStaticText(*text, canvas);
        break;
    case TObjectKind::StateText:
        if (auto* states = dynamic_cast<TLcdDText*>(&object))
            PaintStateText(*states, canvas);
        break;
    case TObjectKind::Register:
        if (auto* reg = dynamic_cast<TLcdFText*>(&object))
            PaintRegister(*reg, canvas);
        break;
    case TObjectKind::BarGraph:
        if (auto* bar = dynamic_cast<TLcdBZTU*>(&object))
            PaintBarGraph(*bar, canvas);
        break;
    case TObjectKind::TrendChart:
        if (auto* trend = dynamic_cast<Tlcdqushitu*>(&object))
            PaintTrendChart(*trend, canvas);
        break;
    case TObjectKind::Bitmap:
        if (auto* bitmap = dynamic_cast<TLcdBitmap*>(&object))
            PaintBitmap(*bitmap, canvas);
        break;
    case TObjectKind::MessageDisplay:
        if (auto* message = dynamic_cast<TLcdLightDtext*>(&object))
            PaintMessageDisplay(*message, canvas);
        break;
    case TObjectKind::TimeDisplay:
        if (auto* time = dynamic_cast<TLcdTimepiece*>(&object))
            PaintTimeDisplay(*time, canvas);
        break;
    default:
        break;
    }
}

void TCanvasPainter::PaintBody(TLCDBlockObj& object, QPainter& canvas)
{
    if (!canvas.isActive())
        return;
    const PainterState state(canvas);
    switch (object.TypeCode) {
    case TObjectKind::Lamp:
        if (auto* lamp = dynamic_cast<TLcdLight*>(&object))
            PaintLampBody(*lamp, canvas);
        break;
    case TObjectKind::Key:
        if (auto* key = dynamic_cast<TLcdKey*>(&object))
            PaintKeyBody(*key, canvas);
        break;
    case TObjectKind::StaticText:
    // The cast to TLcdText succeeds for a message display, because the text painters also take
    // TLcdLightDtext as a TLcdText.
    case TObjectKind::MessageDisplay: // a message display shows its text as a static text does
        if (auto* text = dynamic_cast<TLcdText*>(&object))
            PaintStaticTextBody(*text, canvas);
        break;
    case TObjectKind::StateText:
        if (auto* states = dynamic_cast<TLcdDText*>(&object))
            PaintStateTextBody(*states, canvas);
        break;
    case TObjectKind::Register:
        if (auto* reg = dynamic_cast<TLcdFText*>(&object)) {
            // The length the call returns is stored and passed back on the next call, so each
            // register keeps what was last drawn for it.
            LiveState& live = liveStateOf(object);
            live.drawnLength = PaintRegisterValue(*reg, canvas, live.value, live.drawnLength);
        }
        break;
    case TObjectKind::BarGraph:
        if (auto* bar = dynamic_cast<TLcdBZTU*>(&object))
            PaintBarGraphBody(*bar, canvas, liveStateOf(object).value);
        break;
    case TObjectKind::TrendChart:
        // A trend chart draws its own SampleValues, not the live state.
        if (auto* trend = dynamic_cast<Tlcdqushitu*>(&object))
            PaintTrendChartBody(*trend, canvas);
        break;
    case TObjectKind::Bitmap:
        if (auto* bitmap = dynamic_cast<TLcdBitmap*>(&object))
            PaintBitmapBody(*bitmap, canvas);
        break;
    default: // a time display has no content of its own to show
        break;
    }
}

void TCanvasPainter::SetLiveValue(const TLCDBlockObj& object, std::int64_t value)
{
    // Creates the entry on first use, so a value may be set before the object is ever painted.
    liveStateOf(object).value = value;
}

void TCanvasPainter::ClearLiveState()
{
    // Every stored value and drawn length is dropped; the next PaintBody starts each object
    // afresh.
    live_.clear();
}

TCanvasPainter::LiveState& TCanvasPainter::liveStateOf(const TLCDBlockObj& object)
{
    // operator[] inserts an entry the first time an address is seen.
    LiveState& live = live_[&object];
    // A new entry, or one left by a destroyed object at the same address, is replaced by fresh
    // state carrying this object's id, so stale values never show.
    if (live.objectId != object.ObjectId)
        live = LiveState{object.ObjectId};
    return live;
}
