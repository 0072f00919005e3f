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

// The device the options name: device when it is not empty, else entry comm
// of ports; empty when neither names one.
QString PortDevicePath(int comm, const QString& device, const QStringList& ports);

// The device chosen in config.ini ([PORT] DEVICE, else [PORT] COMM).
QString ConfiguredPortDevice();

// Stores the chosen device as [PORT] DEVICE and, when it is in ports, its
// number as [PORT] COMM; an empty device leaves the choice to COMM.
bool StorePortDevice(const QString& device, const QStringList& ports = SerialPortList());
