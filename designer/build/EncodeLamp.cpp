/*
 * Encodes a lamp as one record of type 1: size flag, a shape byte (1 for shape 0, otherwise 0),
 * logic and the lamp's bit address.
 */
#include "EncodeLamp.h"

#include "PackAddressGroup.h"
#include "TLcdLight.h"
#include "TRecordBytes.h"

TEncodedObject EncodeLamp(const TLcdLight& object, const TEncodeContext& context)
{
    TRecordBytes record(1, object, context);
    record.u8(object.DoubleSize ? 1 : 0);
    record.u8(object.Shape == 0 ? 1 : 0);
    record.u8(object.Logic);
    PackAddressGroup(record, {false, TObjectKind::Lamp, 0},
                     {object.StationNo, object.AddrType, object.Addr1, object.Addr2, object.Addr3});
    return {{record.finish()}};
}
