/*
 * Encodes a bar graph as one record of type 6: direction, the value's address, register count,
 * data format, size, both scale ends as 32-bit values and the scale's dot image.
 */
#include "EncodeBarGraph.h"

#include "Devroll.h"
#include "ObjectDotImages.h"
#include "PackAddressGroup.h"
#include "TLcdBZTU.h"
#include "TRecordBytes.h"

TEncodedObject EncodeBarGraph(const TLcdBZTU& object, const TEncodeContext& context)
{
    constexpr int role = 4;
    TRecordBytes record(6, object, context);
    record.u8(object.Direction);
    PackAddressGroup(record, {true, TObjectKind::BarGraph, role, object.Addr2, 4},
                     {object.StationNo, object.AddrType, object.Addr1, object.Addr2, object.Addr3});
    // The count comes from Devroll for this PLC and address type; an answer of 0 or less falls
    // back to the object's RegCount.
    const std::int32_t count =
        Devroll::Driver_PackDjcqcount(1, context.plcCode, role, object.AddrType, std::uint32_t(object.Addr1));
    record.u8(count > 0 ? count : object.RegCount);
    record.u8(object.DataFormat);
    record.u8(object.Height);
    record.u8(object.Width);
    record.int32(object.FullScale, "full scale");
    record.int32(object.ZeroScale, "zero scale");
    record.append(BarScaleDotImage(object).bytes);
    return {{record.finish()}};
}
