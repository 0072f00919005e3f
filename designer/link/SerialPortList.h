#pragma once

#include <QString>
#include <QStringList>

// The serial ports to choose from. The options keep the choice as [PORT] COMM,
// a number n that names entry n of the machine's list (counted from 1), or as
// [PORT] DEVICE, a device path that wins over the number and may name any
// device, such as a pseudo-terminal.

// The device paths of the machine's serial ports, in natural order
// ("/dev/ttyS2" before "/dev/ttyS10").
QStringList SerialPortList();

// The device path a port name stands for: a name with a slash is a path as
// it stands (relative ones to the current folder), a bare name is one under
// /dev ("ttyUSB0" is "/dev/ttyUSB0").
QString PortSystemPath(const QString& name);

// Devices the user typed that the machine's list did not hold (a
// pseudo-terminal, an adapter that was unplugged), newest first. The options
// keep the last few as [PORT] TYPED1, TYPED2, ...
QStringList TypedPortPaths();

// The ports to offer: the machine's list, then the typed devices it lacks.
QStringList PortChoiceList(const QStringList& machinePorts = SerialPortList());

// The device the options name: device when it is not empty, else entry comm
// of ports; empty when neither names one.
QString PortDevicePath(int comm, const QString& device, const QStringList& ports);

// The device chosen in config.ini ([PORT] DEVICE, else [PORT] COMM).
QString ConfiguredPortDevice();

// Stores the chosen device as [PORT] DEVICE and, when it is in ports, its
// number as [PORT] COMM; an empty device leaves the choice to COMM. A device
// ports does not hold is kept among the typed ones, so it is offered again.
bool StorePortDevice(const QString& device, const QStringList& ports = SerialPortList());
