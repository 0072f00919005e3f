#pragma once

#include <QJsonObject>
#include <QString>
#include <chrono>
#include <string>
#include <sys/types.h>

// A Modbus server we did not write (libmodbus's for RTU, pymodbus's for
// ASCII) on one end of a socat pseudo-terminal pair, started through
// modbus_pty_server.py; the other end is the device for the module.
class PtyModbusServer
{
public:
    enum class Framer
    {
        Rtu,
        Ascii
    };

    // What the fixture needs on this machine; empty when all is there,
    // else what is missing.
    static std::string missingTools();

    // size addresses per area; folder receives the links, the logs,
    // init.json (from init) and dump.json.
    PtyModbusServer(Framer framer, int unit, int size, const QJsonObject& init, const QString& folder);
    ~PtyModbusServer();
    PtyModbusServer(const PtyModbusServer&) = delete;
    PtyModbusServer& operator=(const PtyModbusServer&) = delete;

    // The module's side of the line; empty when the fixture did not start.
    const std::string& device() const { return device_; }
    std::string log() const;

    bool pause();  // the server stops, the line stays
    bool resume(); // the server starts again from its last memory

    // The value at address of an area ("coils", "discrete", "input",
    // "holding") as the server's last dump shows it.
    int value(const char* area, int address) const;
    // Waits until the dump shows value (the RTU server writes it just after
    // its reply); true when it did within timeout.
    bool waitForValue(const char* area, int address, int value,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    std::string readLine(std::chrono::milliseconds timeout);

    QString folder_;
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::string device_;
};
