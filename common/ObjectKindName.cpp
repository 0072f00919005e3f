/*
 * Maps a display object type code to the English name printed by the command line and in builder
 * messages.
 */
#include "ObjectKindName.h"

#include "TObjectKind.h"

QString ObjectKindName(int typeCode)
{
    switch (typeCode) {
    case TObjectKind::Lamp:
        return QStringLiteral("lamp");
    case TObjectKind::Key:
        return QStringLiteral("function key");
    case TObjectKind::StaticText:
        return QStringLiteral("static text");
    case TObjectKind::StateText:
        return QStringLiteral("state text");
    case TObjectKind::Register:
        return QStringLiteral("register");
    case TObjectKind::BarGraph:
        return QStringLiteral("bar graph");
    case TObjectKind::TrendChart:
        return QStringLiteral("trend chart");
    case TObjectKind::Bitmap:
        return QStringLiteral("bitmap");
    case TObjectKind::MessageDisplay:
        return QStringLiteral("message display");
    case TObjectKind::TimeDisplay:
        return QStringLiteral("time display");
    // An unknown code keeps its number, so 42 reads "object 42" and messages can still tell such
    // kinds apart.
    default:
        return QStringLiteral("object %1").arg(typeCode);
    }
}
