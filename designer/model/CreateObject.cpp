// The factory of display objects by type code, declared in TLCDBlockObj.h.

#include "TLCDBlockObj.h"
#include "TLcdBZTU.h"
#include "TLcdBitmap.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TLcdLightDtext.h"
#include "TLcdText.h"
#include "TLcdTimepiece.h"
#include "Tlcdqushitu.h"

// Returns a new object of the kind the code names, built with the context, or null for any other
// code; a caller must check for null before loading into it, as the clipboard paste does.
std::unique_ptr<TLCDBlockObj> CreateObject(int typeCode, const TObjectContext& context)
{
    switch (typeCode) {
    case TObjectKind::Lamp:
        return std::make_unique<TLcdLight>(context);
    case TObjectKind::Key:
        return std::make_unique<TLcdKey>(context);
    case TObjectKind::StaticText:
        return std::make_unique<TLcdText>(context);
    case TObjectKind::StateText:
        return std::make_unique<TLcdDText>(context);
    case TObjectKind::Register:
        return std::make_unique<TLcdFText>(context);
    case TObjectKind::BarGraph:
        return std::make_unique<TLcdBZTU>(context);
    case TObjectKind::TrendChart:
        return std::make_unique<Tlcdqushitu>(context);
    case TObjectKind::Bitmap:
        return std::make_unique<TLcdBitmap>(context);
    case TObjectKind::MessageDisplay:
        return std::make_unique<TLcdLightDtext>(context);
    case TObjectKind::TimeDisplay:
        return std::make_unique<TLcdTimepiece>(context);
    default:
        return nullptr; // 419 is the alarm list, not a display object
    }
}

// The size of a freshly placed object. Texts take 8 per character of their default text by 16
// high, so a five-character default gives 40 by 16. Bitmaps take the last picture's size, and an
// unknown code gives 0 by 0.
QSize DefaultPlacementSize(int typeCode, const TObjectContext& context)
{
    switch (typeCode) {
    case TObjectKind::Lamp:
    case TObjectKind::Key:
        return {16, 16};
    case TObjectKind::StaticText:
        return {8 * int(context.staticTextDefault.size()), 16};
    case TObjectKind::StateText:
        return {8 * int(context.dynamicTextDefault.size()), 16};
    case TObjectKind::Register:
        return {40, 16};
    case TObjectKind::BarGraph:
        return {16, 48};
    case TObjectKind::TrendChart:
        return {96, 48};
    case TObjectKind::Bitmap:
        return TLcdBitmap::LastPictureSize();
    case TObjectKind::MessageDisplay:
        return {24, 16}; // "OFF"
    case TObjectKind::TimeDisplay:
        return {72, 16};
    default:
        return {0, 0};
    }
}
