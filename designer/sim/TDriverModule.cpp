/*
 * Finds, loads and calls a PLC driver shared library. FileFor picks the module for a PLC code in a
 * folder, and Load resolves the seven exports by name into function pointers. Each call wrapper
 * checks its pointer and gives a neutral result (0, false, or nothing done) when the export is
 * absent. Unload, also run by the destructor, closes the port before it drops the pointers and
 * frees the library.
 */
#include "TDriverModule.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace {

constexpr const char* FallbackBaseName = "ZD740DLL";

} // namespace

TDriverModule::~TDriverModule()
{
    Unload();
}

QString TDriverModule::BaseNameFor(int plcCode)
{
    // Indexed by PLC code, so the order fixes which code names which module; code 3 gives
    // "ZD740_S7200". A code outside 0..21 gets a numbered name, so 25 gives "ZD740_linkmods25".
    static const std::array<const char*, 22> names{
        "ZD740_SR",
        "ZD740_FAB",
        "ZD740_FX",
        "ZD740_S7200",
        "ZD740_FP1",
        "ZD740_CMP",
        "ZD740_DVP",
        "ZD740_VIGOR",
        "ZD740_Koyo_SG",
        "ZD740_ADC_DL1",
        "ZD740_MODBUSRTU",
        "ZD740_modbus_ASCII",
        "ZD740_modbus_RTU_EXTEND",
        "ZD740_modbus_ASCII_EXTEND",
        "ZD740_YongHong",
        "ZD740_TWIDO",
        "ZD740_AB_DF1",
        "ZD740_Xingjie_fc",
        "ZD740_HITACHI",
        "ZD740_FREE",
        "ZD740_EMERSON_EC20",
        "ZD740_MOELLER_EASA800",
    };
    if (plcCode >= 0 && plcCode < int(names.size()))
        return QString::fromLatin1(names[std::size_t(plcCode)]);
    return QStringLiteral("ZD740_linkmods%1").arg(plcCode);
}

QString TDriverModule::FileFor(const QString& devicesFolder, int plcCode)
{
    const QDir dir(devicesFolder);
    // The listing is read once and serves both lookups; the name comparison ignores case.
    const QStringList files = dir.entryList({QStringLiteral("*.so")}, QDir::Files | QDir::Readable);
    const auto find = [&](const QString& base) -> QString {
        for (const QString& f : files)
            if (f.compare(base + QStringLiteral(".so"), Qt::CaseInsensitive) == 0)
                return dir.absoluteFilePath(f);
        return {};
    };
    const QString own = find(BaseNameFor(plcCode));
    // The model's own module wins. The fallback is tried only when that module is absent, and an
    // empty string comes back when both are.
    return own.isEmpty() ? find(QString::fromLatin1(FallbackBaseName)) : own;
}

bool TDriverModule::IsFallback(const QString& file)
{
    // Compares the name up to its last dot, ignoring case and folder, so "/x/zd740dll.so" counts
    // as the fallback.
    return QFileInfo(file).completeBaseName().compare(QString::fromLatin1(FallbackBaseName),
                                                      Qt::CaseInsensitive) == 0;
}

bool TDriverModule::Load(const QString& file)
{
    // Unloading first means a failed Load leaves no module loaded at all, rather than the previous
    // one.
    Unload();
    auto library = std::make_unique<QLibrary>(file);
    if (!library->load()) {
        error_ = library->errorString();
        return false;
    }
    // A missing export resolves to null, which the wrappers check; the library object moves into
    // library_ only after all exports are taken.
    const auto resolve = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(library->resolve(name));
    };
    resolve(setHandle_, "OnlineSetHandle");
    resolve(readVer_, "OnlineReadVer");
    resolve(commOpen_, "OnlineCommopen");
    resolve(commClose_, "OnlineCommClose");
    resolve(dataTo_, "Onlinedatatodriver");
    resolve(dataFrom_, "Onlinedatafromdriver");
    resolve(typeCode_, "onlineGetPartypecode");
    library_ = std::move(library);
    file_ = file;
    error_.clear();
    return true;
}

void TDriverModule::Unload()
{
    if (!library_)
        return;
    // The port closes while commClose_ is still set and the library still loaded; after the
    // pointers are nulled it could no longer be called.
    CommClose();
    setHandle_ = nullptr;
    readVer_ = nullptr;
    commOpen_ = nullptr;
    commClose_ = nullptr;
    dataTo_ = nullptr;
    dataFrom_ = nullptr;
    typeCode_ = nullptr;
    library_->unload();
    library_.reset();
    file_.clear();
}

std::int32_t TDriverModule::SetHandle(const zd740_notice_sink* sink) const
{
    return setHandle_ ? setHandle_(reinterpret_cast<intptr_t>(sink)) : 0;
}

std::int32_t TDriverModule::ReadVer() const
{
    return readVer_ ? readVer_() : 0;
}

bool TDriverModule::CommOpen(std::int32_t baud, std::uint8_t dataBits, std::uint8_t stopBits,
                             std::uint8_t parity, const QString& device) const
{
    if (!commOpen_)
        return false;
    const QByteArray path = device.toUtf8();
    // path lives until the call returns, so constData stays valid throughout; only a result of
    // exactly 1 counts as opened.
    return commOpen_(0, baud, dataBits, stopBits, parity, 0, path.constData()) == 1;
}

void TDriverModule::CommClose() const
{
    if (commClose_)
        commClose_();
}

void TDriverModule::DataToDriver(const std::uint8_t* request, std::int32_t length) const
{
    if (dataTo_)
        dataTo_(length, request);
}

bool TDriverModule::DataFromDriver(std::int32_t kind, std::int32_t& length, std::uint8_t* buffer) const
{
    length = 0;
    if (!dataFrom_)
        return false;
    const std::int32_t result = dataFrom_(kind, &length, buffer);
    // The length the driver reports is clamped to 0..ZD740_FETCH_BUFFER_BYTES; success needs both
    // a non-zero result and at least one byte.
    length = std::clamp<std::int32_t>(length, 0, ZD740_FETCH_BUFFER_BYTES);
    return result != 0 && length > 0;
}

std::int32_t TDriverModule::TypeCode(std::int32_t objectKind, std::int32_t wordFlag,
                                     std::int32_t typeIndex) const
{
    // Only the low byte is kept, as frame byte 3 holds one byte: 0x1234 becomes 0x34.
    return typeCode_ ? (typeCode_(objectKind, wordFlag, typeIndex) & 0xFF) : 0;
}
