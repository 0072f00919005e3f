#include "SerialPortList.h"

#include "AppPaths.h"
#include "ConfigFile.h"
#include "IniFile.h"

#include <QCollator>
#include <QSerialPortInfo>
#include <algorithm>

namespace {

const QString PortSection = QStringLiteral("PORT");

} // namespace

QStringList SerialPortList()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append(info.systemLocation());
    ports.removeDuplicates();
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(ports.begin(), ports.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return ports;
}

QString PortDevicePath(int comm, const QString& device, const QStringList& ports)
{
    const QString path = device.trimmed();
    if (!path.isEmpty())
        return path;
    if (comm >= 1 && comm <= ports.size())
        return ports.at(comm - 1);
    return {};
}

QString ConfiguredPortDevice()
{
    const IniFile config(AppPaths::configFile());
    const int comm = config.readInt(PortSection, QStringLiteral("COMM"), 0);
    const QString device = config.readString(PortSection, QStringLiteral("DEVICE"));
    return PortDevicePath(comm, device, device.trimmed().isEmpty() ? SerialPortList() : QStringList());
}

bool StorePortDevice(const QString& device, const QStringList& ports)
{
    const int index = static_cast<int>(ports.indexOf(device));
    if (index >= 0 && !WriteConfigInt(PortSection, QStringLiteral("COMM"), index + 1))
        return false;
    return WriteConfigString(PortSection, QStringLiteral("DEVICE"), device);
}
