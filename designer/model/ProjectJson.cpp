/*
 * Converts a project (settings, link record, jump and alarm tables, and screens with their display
 * objects) to one JSON object and back. Each record kind lists its stored fields once, in an
 * each*Field template that takes a visitor. Writer turns each visit into a JSON insert, and Reader
 * turns it into a checked read, so both directions share one field list. fromJson reads PlcCode
 * first and builds the project with that PLC's defaults, so each field present in the JSON
 * overwrites a default and each absent one keeps it. At every level, a field that no step reads is
 * refused when that object's Reader finishes.
 */
#include "ProjectJson.h"

#include "EReadError.h"
#include "JsonFields.h"
#include "ProjectFile.h"

#include <QJsonArray>
#include <QSet>
#include <limits>
#include <optional>

namespace {

// ---- the stored fields, once for both directions ----
// Each eachField calls the visitor for every stored field, in file order.

template <typename P, typename V> void eachField(P& p, V& v)
{
    // The third argument of hex is passed by Reader to JsonFields::toHex as the expected byte
    // count; Writer ignores it.
    v.hex("ReservedBlock", p.ReservedBlock, 100);
    v.real("FormatVersion", p.FormatVersion);
    v.hex("FilePassword", p.FilePassword, -1);
    v.num("PlcCode", p.PlcCode);
    v.num("InitialScreen", p.InitialScreen);
    v.num("PanelPassword", p.PanelPassword);
    v.byte("SaverWait", p.SaverWait);
    v.flag("SaverShowsScreen", p.SaverShowsScreen);
    v.num("SaverScreen", p.SaverScreen);
    v.num("CtrlRegType", p.CtrlRegType);
    v.num("CtrlRegAddr", p.CtrlRegAddr);
    v.num("CtrlRegStation", p.CtrlRegStation);
    v.flag("AutoChangeScreen", p.AutoChangeScreen);
    v.flag("ReportScreenNo", p.ReportScreenNo);
    v.flag("UseRtc", p.UseRtc);
    v.num("WaitTime", p.WaitTime);
    v.byte("JumpStation", p.JumpStation);
    v.num("JumpAddr1", p.JumpAddr1);
    v.num("JumpAddr2", p.JumpAddr2);
    v.num("JumpAddr3", p.JumpAddr3);
    v.num("JumpAddrType", p.JumpAddrType);
    v.num("JumpDataFormat", p.JumpDataFormat);
    v.num("JumpDelay", p.JumpDelay);
}

// The Spare runs go through hex, so the link record's unused bytes pass through JSON and back
// unchanged.
template <typename L, typename V> void eachLinkField(L& l, V& v)
{
    v.hex("Spare0", l.Spare0, 4);
    v.num("BaudRate", l.BaudRate);
    v.hex("Spare8", l.Spare8, 10);
    v.byte("DataBits", l.DataBits);
    v.byte("Parity", l.Parity);
    v.byte("StopBits", l.StopBits);
    v.hex("Spare21", l.Spare21, 11);
    v.num("LinkOption", l.LinkOption);
}

// Used for both BitJumps and Alarms, which fromJson fills as vectors of the same record type.
template <typename A, typename V> void eachAlarmField(A& a, V& v)
{
    v.num("AlarmRow", a.AlarmRow);
    v.byte("AlarmStation", a.AlarmStation);
    v.num("AlarmAddr1", a.AlarmAddr1);
    v.num("AlarmAddr2", a.AlarmAddr2);
    v.num("AlarmAddr3", a.AlarmAddr3);
    v.num("AlarmAddrType", a.AlarmAddrType);
    v.byte("AlarmFlag", a.AlarmFlag);
    v.text("AlarmText", a.AlarmText);
}

template <typename J, typename V> void eachJumpField(J& j, V& v)
{
    v.num("JumpValue", j.JumpValue);
    v.num("JumpTarget", j.JumpTarget);
}

// Screen objects are not listed here; screenJson and screensIn handle the Objects array
// separately.
template <typename S, typename V> void eachScreenField(S& s, V& v)
{
    v.hex("ReservedBlock", s.ReservedBlock, 100);
    v.text("Description", s.Description);
    v.num("ScreenNo", s.ScreenNo);
    v.num("UpScreen", s.UpScreen);
    v.num("DownScreen", s.DownScreen);
    v.num("ScreenSpare", s.ScreenSpare);
}

// ---- to JSON ----

class Writer
{
public:
    // Holds one record's fields; arrayOf, screenJson and toJson take it once the visit is done.
    QJsonObject json;

    void num(const char* name, std::int32_t v) { json.insert(QLatin1String(name), v); }
    // Widened to int so the byte goes in as a JSON number.
    void byte(const char* name, std::uint8_t v) { json.insert(QLatin1String(name), int(v)); }
    void flag(const char* name, bool v) { json.insert(QLatin1String(name), v); }
    void real(const char* name, double v) { json.insert(QLatin1String(name), v); }
    // Goes out as lowercase hex text; for example, bytes 0x0A 0xFF become "0aff".
    void hex(const char* name, const QByteArray& v, int) { json.insert(QLatin1String(name), hexText(v)); }
    // Bytes GBK cannot show as they are go out as {"Hex": ...}, so they come back unchanged.
    void text(const char* name, const QByteArray& v)
    {
        json.insert(QLatin1String(name), JsonFields::textValue(v));
    }

    static QString hexText(const QByteArray& v) { return QString::fromLatin1(v.toHex()); }
};

// Uses a fresh Writer per item, so no field carries over from one item to the next; the array
// keeps the list order.
template <typename T, typename Each> QJsonArray arrayOf(const std::vector<T>& list, Each each)
{
    QJsonArray array;
    for (const T& item : list) {
        Writer w;
        each(item, w);
        array.append(w.json);
    }
    return array;
}

// Splits the file prefix into named numbers: bytes 0 to 3 each become one field, and bytes 4 to 7
// become Language.
QJsonObject prefixJson(const QByteArray& prefix)
{
    // Pads with zero bytes, or cuts, to exactly 8 bytes, so a short prefix reads as zeros instead
    // of past its end.
    const QByteArray p = prefix.leftJustified(8, '\0', true);
    // Cast through uint8_t, so a byte 0xFF becomes 255, not -1.
    const auto byte = [&p](int i) {
        return int(std::uint8_t(p[i]));
    };
    // Little-endian; for example, bytes 01 00 00 00 give 1, and 00 01 00 00 give 256.
    const std::int32_t language = std::int32_t(std::uint32_t(byte(4)) | std::uint32_t(byte(5)) << 8 |
                                               std::uint32_t(byte(6)) << 16 | std::uint32_t(byte(7)) << 24);
    return {{QStringLiteral("ProgramMajor"), byte(0)},
            {QStringLiteral("ProgramMinor"), byte(1)},
            {QStringLiteral("SystemVersion"), byte(2)},
            {QStringLiteral("LibraryVersion"), byte(3)},
            {QStringLiteral("Language"), language}};
}

// Each object writes its own fields through WriteJson. TypeCode is inserted afterwards, so it
// replaces any value the object wrote under that name.
QJsonObject screenJson(const Tpageobj& screen)
{
    Writer w;
    eachScreenField(screen, w);
    QJsonArray objects;
    for (const auto& o : screen.Objects) {
        QJsonObject json;
        o->WriteJson(json);
        json.insert(QStringLiteral("TypeCode"), o->TypeCode);
        objects.append(json);
    }
    w.json.insert(QStringLiteral("Objects"), objects);
    return w.json;
}

// ---- from JSON ----

// The file stores each text and byte run with a 16-bit length.
QByteArray storable(QByteArray bytes, const QString& field)
{
    // 65535 bytes still pass; 65536 or more go to JsonFields::fail with the field's path.
    if (bytes.size() > 65535)
        JsonFields::fail(field, QStringLiteral("%1 bytes are more than a file can store").arg(bytes.size()));
    return bytes;
}

// A text, or {"Hex": "..."} for one GBK cannot give back as it was.
QByteArray textIn(const QJsonValue& v, const QString& field)
{
    return storable(JsonFields::toText(v, field), field);
}

// The visitor of the eachField functions over one JSON object. Unlike the
// display objects, a project file refuses fields it does not know (finish),
// takes 0 and 1 for flags and texts as {"Hex": ...}.
class Reader
{
public:
    // path is the prefix that JsonFields puts on the names of this object's fields in error
    // messages.
    Reader(const QJsonObject& json, QString path) : fields_(json, std::move(path)) {}

    void num(const char* name, std::int32_t& v) { fields_.read(name, v); }
    void byte(const char* name, std::uint8_t& v) { fields_.read(name, v); }
    void flag(const char* name, bool& v)
    {
        // Accepts true or false, or a number that toInteger limits to 0 or 1; when take yields
        // nothing, v keeps its value.
        if (const auto value = take(name))
            v = value->isBool() ? value->toBool() : JsonFields::toInteger(*value, field(name), 0, 1) != 0;
    }
    void real(const char* name, double& v) { fields_.read(name, v); }
    void hex(const char* name, QByteArray& v, int size)
    {
        // toHex gets the expected byte count, and its result must also pass the 16-bit length
        // limit.
        if (const auto value = take(name))
            v = storable(JsonFields::toHex(*value, field(name), size), field(name));
    }
    void text(const char* name, QByteArray& v)
    {
        if (const auto value = take(name))
            v = textIn(*value, field(name));
    }
    // A list field: each element as a JSON object with its path.
    template <typename F> void list(const char* name, F&& each)
    {
        QJsonArray array;
        if (!fields_.readArray(name, array, std::numeric_limits<qsizetype>::max()))
            return;
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString where = JsonFields::at(field(name), i);
            each(JsonFields::toObject(array[i], where), where);
        }
    }
    std::optional<QJsonValue> take(const char* name) { return fields_.take(name); }
    // Refuses the fields of this object that were not read.
    void finish() const { fields_.rejectUnknown(); }
    QString field(const char* name) const { return fields_.pathOf(name); }

private:
    JsonFields fields_;
};

// Without a FilePrefix object, the result is ProjectFile::makePrefix(1). Otherwise the program
// bytes start from that prefix's first two bytes, the two version bytes start at 0 and Language at
// 1, and any field present overrides its start value.
QByteArray prefixIn(Reader& top)
{
    QByteArray prefix = ProjectFile::makePrefix(1);
    const auto value = top.take("FilePrefix");
    if (!value)
        return prefix;
    const QString path = top.field("FilePrefix");
    const QJsonObject json = JsonFields::toObject(*value, path);
    Reader r(json, path);
    std::uint8_t bytes[4] = {std::uint8_t(prefix[0]), std::uint8_t(prefix[1]), 0, 0};
    std::int32_t language = 1;
    r.byte("ProgramMajor", bytes[0]);
    r.byte("ProgramMinor", bytes[1]);
    r.byte("SystemVersion", bytes[2]);
    r.byte("LibraryVersion", bytes[3]);
    r.num("Language", language);
    r.finish();
    // makePrefix sets its own bytes 0 and 1, so the program bytes read above are written over them
    // afterwards.
    prefix = ProjectFile::makePrefix(language, bytes[2], bytes[3]);
    prefix[0] = char(bytes[0]);
    prefix[1] = char(bytes[1]);
    return prefix;
}

// Makes one display object. TypeCode must be present and pass IsObjectTypeCode, and CreateObject
// must return an object for it. An EReadError from the object's ReadJson is reported again under
// this object's path.
std::unique_ptr<TLCDBlockObj> objectIn(const QJsonObject& json, const QString& path,
                                       const TObjectContext& context)
{
    const QString typeField = JsonFields::inside(path, QStringLiteral("TypeCode"));
    // read would leave a missing TypeCode at 0, so its absence is caught here first.
    if (!json.contains(QStringLiteral("TypeCode")))
        JsonFields::fail(typeField, QStringLiteral("missing; every object needs its type code"));
    std::int32_t typeCode = 0;
    JsonFields(json, path).read("TypeCode", typeCode);
    std::unique_ptr<TLCDBlockObj> object =
        Tpageobj::IsObjectTypeCode(typeCode) ? CreateObject(typeCode, context) : nullptr;
    if (!object)
        JsonFields::fail(typeField, QStringLiteral("%1 makes no display object").arg(typeCode));
    try {
        object->ReadJson(json);
    } catch (const EReadError& e) {
        JsonFields::fail(path, QString::fromStdString(e.what()));
    }
    // Set after ReadJson, so whatever the object read cannot change its type code.
    object->TypeCode = typeCode;
    return object;
}

// Screens are built into a local vector. The project's screens are replaced only when at least one
// screen was read, so a missing or empty Screens array keeps the screens the project was built
// with.
void screensIn(Reader& top, TProgramObj& project, const std::shared_ptr<const TObjectContext>& context)
{
    std::vector<std::unique_ptr<Tpageobj>> screens;
    QSet<std::int32_t> numbers;
    top.list("Screens", [&](const QJsonObject& json, const QString& path) {
        const std::int32_t n = std::int32_t(screens.size()) + 1;
        // Built from the screen's 1-based place, passed as n, n - 1 and n + 1: for the third
        // screen, 3, 2 and 4. Its fields are read over these values.
        auto screen = std::make_unique<Tpageobj>(context, n, n - 1, n + 1);
        Reader r(json, path);
        eachScreenField(*screen, r);
        r.list("Objects", [&](const QJsonObject& o, const QString& where) {
            screen->AppendObject(objectIn(o, where, *context));
        });
        r.finish();
        // Uniqueness is checked on the number as read; a repeat fails at the second screen's
        // ScreenNo path.
        if (numbers.contains(screen->ScreenNo))
            JsonFields::fail(r.field("ScreenNo"),
                             QStringLiteral("screen number %1 appears twice").arg(screen->ScreenNo));
        numbers.insert(screen->ScreenNo);
        screens.push_back(std::move(screen));
    });
    if (!screens.empty())
        project.Screens = std::move(screens);
}

} // namespace

// Top-level fields come from eachField. FilePrefix, Link, the three lists and Screens are added as
// nested values. BitJumps and Alarms both use the alarm field list.
QJsonObject ProjectJson::toJson(const TProgramObj& project, const QByteArray& prefix)
{
    Writer w;
    eachField(project, w);
    Writer link;
    eachLinkField(project.Link, link);
    w.json.insert(QStringLiteral("FilePrefix"), prefixJson(prefix));
    w.json.insert(QStringLiteral("Link"), link.json);
    w.json.insert(QStringLiteral("Jumps"),
                  arrayOf(project.Jumps, [](const auto& j, Writer& v) { eachJumpField(j, v); }));
    w.json.insert(QStringLiteral("BitJumps"),
                  arrayOf(project.BitJumps, [](const auto& a, Writer& v) { eachAlarmField(a, v); }));
    w.json.insert(QStringLiteral("Alarms"),
                  arrayOf(project.Alarms, [](const auto& a, Writer& v) { eachAlarmField(a, v); }));
    QJsonArray screens;
    for (const auto& screen : project.Screens)
        screens.append(screenJson(*screen));
    w.json.insert(QStringLiteral("Screens"), screens);
    return w.json;
}

// The result is marked Modified.
ProjectJson::Made ProjectJson::fromJson(const QJsonObject& json, const TObjectContext& context)
{
    Made made;
    Reader top(json, {});
    std::int32_t plcCode = 0;
    // Read before anything else, because the project's context and defaults depend on the PLC
    // model.
    top.num("PlcCode", plcCode);
    // A copy of the caller's context with only plcCode replaced.
    TObjectContext forPlc = context;
    forPlc.plcCode = plcCode;
    made.project = std::make_unique<TProgramObj>(forPlc);
    TProgramObj& project = *made.project;
    project.ApplyPlcDefaults(plcCode);

    // FilePrefix is taken before eachField reads the top-level fields.
    made.prefix = prefixIn(top);
    eachField(project, top);
    // Link is optional; when present, its own Reader refuses unknown fields inside it.
    if (const auto link = top.take("Link")) {
        const QJsonObject linkJson = JsonFields::toObject(*link, top.field("Link"));
        Reader r(linkJson, top.field("Link"));
        eachLinkField(project.Link, r);
        r.finish();
    }
    top.list("Jumps", [&project](const QJsonObject& o, const QString& path) {
        Reader r(o, path);
        // A default record is appended first, and the fields present fill it in.
        eachJumpField(project.Jumps.emplace_back(), r);
        r.finish();
    });
    // BitJumps and Alarms share one reading loop, because both are vectors of TParameterALM.
    for (const auto& entries :
         {std::pair{"BitJumps", &project.BitJumps}, std::pair{"Alarms", &project.Alarms}}) {
        std::vector<TParameterALM>* list = entries.second;
        top.list(entries.first, [list](const QJsonObject& o, const QString& path) {
            Reader r(o, path);
            eachAlarmField(list->emplace_back(), r);
            r.finish();
        });
    }
    // Uses the project's screenContext, so screens and their objects get the context built for
    // this PLC.
    screensIn(top, project, project.screenContext());
    // Runs last, so any top-level field that no step took is refused.
    top.finish();
    project.Modified = true;
    return made;
}
