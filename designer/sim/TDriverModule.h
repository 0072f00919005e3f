#pragma once

#include "zd740driver.h"

#include <QLibrary>
#include <QString>
#include <cstdint>
#include <memory>

// One driver module loaded from the Devices/ folder, with its seven exports
// looked up by name. A missing export is skipped with the interface's
// default result.
class TDriverModule
{
public:
    TDriverModule() = default;
    ~TDriverModule();
    TDriverModule(const TDriverModule&) = delete;
    TDriverModule& operator=(const TDriverModule&) = delete;

    // The module file's base name for a PLC code ("ZD740_FX", ...).
    static QString BaseNameFor(int plcCode);
    // The file the simulator loads for a PLC code: the model's own module
    // (its name matched without regard to case, ending in .so), else
    // ZD740DLL.so; empty when neither exists.
    static QString FileFor(const QString& devicesFolder, int plcCode);
    // Whether a file is the fallback module (the virtual PLC).
    static bool IsFallback(const QString& file);

    // Unloads any module first; false with errorString() when it fails.
    bool Load(const QString& file);
    // Closes the port, forgets the exports and frees the library.
    void Unload();
    bool isLoaded() const { return library_ && library_->isLoaded(); }
    QString fileName() const { return file_; }
    QString errorString() const { return error_; }

    std::int32_t SetHandle(const zd740_notice_sink* sink) const;
    bool hasReadVer() const { return readVer_ != nullptr; }
    std::int32_t ReadVer() const;
    bool CommOpen(std::int32_t baud, std::uint8_t dataBits, std::uint8_t stopBits, std::uint8_t parity,
                  const QString& device) const;
    void CommClose() const;
    void DataToDriver(const std::uint8_t* request, std::int32_t length) const;
    // The oldest bytes of a notice kind; false when nothing was fetched.
    bool DataFromDriver(std::int32_t kind, std::int32_t& length, std::uint8_t* buffer) const;
    std::int32_t TypeCode(std::int32_t objectKind, std::int32_t wordFlag, std::int32_t typeIndex) const;

private:
    std::unique_ptr<QLibrary> library_;
    QString file_;
    QString error_;
    OnlineSetHandle_fn setHandle_ = nullptr;
    OnlineReadVer_fn readVer_ = nullptr;
    OnlineCommopen_fn commOpen_ = nullptr;
    OnlineCommClose_fn commClose_ = nullptr;
    Onlinedatatodriver_fn dataTo_ = nullptr;
    Onlinedatafromdriver_fn dataFrom_ = nullptr;
    onlineGetPartypecode_fn typeCode_ = nullptr;
};
