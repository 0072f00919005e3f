/*
 * Works out which serial device a download uses and which devices to offer. It lists the machine's
 * ports in natural order and turns bare names into /dev paths. The choice lives in config.ini's
 * [PORT] section as a COMM number, a DEVICE path and up to four typed paths. StorePortDevice
 * writes the choice, and ConfiguredPortDevice reads it back through PortDevicePath. PortChoiceList
 * appends the typed paths the machine's list lacks.
 */
#include "SerialPortList.h"

#include "AppPaths.h"
#include "ConfigFile.h"
#include "IniFile.h"

#include <QCollator>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace {

const QString PortSection = QStringLiteral("PORT");
constexpr int TypedPathsKept = 4;

QString typedKey(int n)
{
    return QStringLiteral("TYPED%1").arg(n);
}

// Moves device to the front and rewrites all four TYPED keys; value() gives an empty string past
// the list's end, so a fifth path drops out. For example, TYPED1=a, TYPED2=b with device b become
// b, a, empty, empty. Every write is tried even after one fails, and the result is false if any
// failed.
bool rememberTypedPath(const QString& device)
{
    QStringList typed = TypedPortPaths();
    typed.removeAll(device);
    typed.prepend(device);
    bool ok = true;
    for (int n = 1; n <= TypedPathsKept; ++n)
        ok = WriteConfigString(PortSection, typedKey(n), typed.value(n - 1)) && ok;
    return ok;
}

} // namespace

QString PortSystemPath(const QString& name)
{
    const QString path = name.trimmed();
    if (path.isEmpty())
        return {};
    // A relative path is resolved against the current folder at the time of the call.
    if (path.contains(u'/'))
        return QFileInfo(path).absoluteFilePath();
    return QStringLiteral("/dev/") + path;
}

QStringList TypedPortPaths()
{
    const IniFile config(AppPaths::configFile());
    QStringList typed;
    // Empty keys and repeated paths are skipped, so the list may hold fewer than four entries.
    for (int n = 1; n <= TypedPathsKept; ++n) {
        const QString path = config.readString(PortSection, typedKey(n)).trimmed();
        if (!path.isEmpty() && !typed.contains(path))
            typed.append(path);
    }
    return typed;
}

QStringList PortChoiceList(const QStringList& machinePorts)
{
    QStringList choices = machinePorts;
    for (const QString& typed : TypedPortPaths())
        if (!choices.contains(typed))
            choices.append(typed);
    return choices;
}

QStringList SerialPortList()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append(info.systemLocation());
    ports.removeDuplicates();
    QCollator collator;
    // Numeric mode compares digit runs by value rather than character by character.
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
    // comm counts from 1: comm 2 with ports [ttyS0, ttyS1] gives ttyS1. A comm of 0, a negative
    // one, or one past the end gives an empty path.
    if (comm >= 1 && comm <= ports.size())
        return ports.at(comm - 1);
    return {};
}

QString ConfiguredPortDevice()
{
    const IniFile config(AppPaths::configFile());
    const int comm = config.readInt(PortSection, QStringLiteral("COMM"), 0);
    const QString device = config.readString(PortSection, QStringLiteral("DEVICE"));
    // The machine's ports are listed only when DEVICE is empty, since a nonempty device wins and
    // the list would go unused.
    return PortDevicePath(comm, device, device.trimmed().isEmpty() ? SerialPortList() : QStringList());
}

bool StorePortDevice(const QString& device, const QStringList& ports)
{
    const int index = static_cast<int>(ports.indexOf(device));
    // A device found in ports stores its 1-based number. A device that is not found leaves COMM
    // unchanged.
    if (index >= 0 && !WriteConfigInt(PortSection, QStringLiteral("COMM"), index + 1))
        return false;
    if (index < 0 && !device.trimmed().isEmpty() && !rememberTypedPath(device.trimmed()))
        return false;
    // DEVICE is written last and also when empty, which clears an earlier path so that COMM
    // decides.
    return WriteConfigString(PortSection, QStringLiteral("DEVICE"), device);
}
