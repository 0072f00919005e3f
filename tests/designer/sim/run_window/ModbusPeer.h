#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Modbus RTU server we did not write (pymodbus, through the project's test
// script) on one end of a pseudo-terminal pair made by socat; Designer's
// driver opens the other end. The server can be stopped and started again
// while the pair stays, as a PLC that is switched off and on.
class ModbusPeer
{
public:
    static constexpr int Unit = 1;

    ModbusPeer();
    ~ModbusPeer();
    ModbusPeer(const ModbusPeer&) = delete;
    ModbusPeer& operator=(const ModbusPeer&) = delete;

    // False (with why()) when socat or the server did not come up.
    bool open();
    // init: the starting memory, as the server's --init file takes it.
    bool startServer(const QJsonObject& init);
    void stopServer();

    // The end Designer opens.
    QString device() const;
    // The server's memory as last dumped: area ("coils", "holding") to
    // address to value; 0 for an address not listed.
    int value(const QString& area, int address) const;
    QString why() const { return why_; }

private:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QProcess socat_;
    QProcess server_;
    QString why_;
};
