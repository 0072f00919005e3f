/*
 * Models an indicator lamp bound to one PLC address, saved to the binary stream and to JSON, whose
 * picture depends on its shape and whether it is lit. IsLit combines Logic with the simulation
 * state, and PictureName encodes shape and lit state as two digits. Refit sets the square size and
 * picks the picture again; Assign, LoadFromStream and ReadJson all end with it.
 */
#include "TLcdLight.h"

#include "Devroll.h"
#include "JsonFields.h"
#include "PictureSource.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

TLcdLight::TLcdLight(const TObjectContext& context) : TLCDBlockObj(TObjectKind::Lamp, context)
{
    StationNo = Devroll::block_GetPlcAddress(context.plcCode);
    const Devroll::AddressParts a = Devroll::block_Getcreateaddress(context.plcCode, TObjectKind::Lamp);
    Addr1 = a[0];
    Addr2 = a[1];
    Addr3 = a[2];
    RefreshGlyph();
}

void TLcdLight::Assign(const TLCDBlockObj& source)
{
    TLCDBlockObj::Assign(source);
    if (const auto* s = dynamic_cast<const TLcdLight*>(&source)) {
        StationNo = s->StationNo;
        Addr1 = s->Addr1;
        Addr2 = s->Addr2;
        Addr3 = s->Addr3;
        AddrType = s->AddrType;
        DoubleSize = s->DoubleSize;
        Shape = s->Shape;
        Logic = s->Logic;
    }
    Refit();
}

void TLcdLight::SaveToStream(TBinaryWriter& out)
{
    TLCDBlockObj::SaveToStream(out);
    out.i32(StationNo);
    out.i32(Addr1);
    out.i32(Addr2);
    out.i32(Addr3);
    out.i32(AddrType);
    out.boolean(DoubleSize);
    out.u8(Shape);
    out.u8(Logic);
}

void TLcdLight::LoadFromStream(TBinaryReader& in)
{
    TLCDBlockObj::LoadFromStream(in);
    StationNo = in.i32("StationNo");
    Addr1 = in.i32("Addr1");
    Addr2 = in.i32("Addr2");
    Addr3 = in.i32("Addr3");
    AddrType = in.i32("AddrType");
    DoubleSize = in.boolean("DoubleSize");
    // In the packed layout the five 32-bit fields take 20 bytes and DoubleSize, Shape and Logic
    // take 3, so one padding byte after Logic brings the tail to 24.
    Shape = in.u8("Shape");
    Logic = in.u8("Logic");
    // Records before 1.3 kept the tail as a packed 24-byte block.
    if (RecordVersion < 1.3)
        in.skip(1, "Logic");
    Refit();
}

void TLcdLight::WriteJson(QJsonObject& json) const
{
    TLCDBlockObj::WriteJson(json);
    json[QStringLiteral("StationNo")] = StationNo;
    json[QStringLiteral("Addr1")] = Addr1;
    json[QStringLiteral("Addr2")] = Addr2;
    json[QStringLiteral("Addr3")] = Addr3;
    json[QStringLiteral("AddrType")] = AddrType;
    json[QStringLiteral("DoubleSize")] = DoubleSize;
    json[QStringLiteral("Shape")] = Shape;
    json[QStringLiteral("Logic")] = Logic;
}

void TLcdLight::ReadJson(const QJsonObject& json)
{
    TLCDBlockObj::ReadJson(json);
    const JsonFields r(json, {});
    r.read("StationNo", StationNo);
    r.read("Addr1", Addr1);
    r.read("Addr2", Addr2);
    r.read("Addr3", Addr3);
    r.read("AddrType", AddrType);
    r.read("DoubleSize", DoubleSize);
    r.read("Shape", Shape);
    r.read("Logic", Logic);
    Refit();
}

bool TLcdLight::IsLit() const
{
    // Logic 0 means positive logic. Outside simulation the lamp shows lit exactly when Logic is 0.
    // While simulating it is lit when LiveState matches that polarity, so a Logic 1 lamp lights
    // when LiveState is false.
    const bool positive = Logic == 0;
    return Simulating ? LiveState == positive : positive;
}

QString TLcdLight::PictureName() const
{
    // Any Shape other than 1 uses the shape-0 picture, and the second digit is the lit state, so a
    // lit Shape 1 lamp gives the suffix "11".
    return QStringLiteral("mlihgt%1%2").arg(Shape == 1 ? 1 : 0).arg(IsLit() ? 1 : 0);
}

void TLcdLight::RefreshGlyph()
{
    Glyph = PictureSource::Find(PictureName());
}

void TLcdLight::Refit()
{
    // Only DoubleSize sets the size, 32 or 16 square; unlike TLcdKey::Refit, the position is not
    // held inside the panel.
    Width = Height = DoubleSize ? 32 : 16;
    RefreshGlyph();
}
