#pragma once

#include <QStringList>

// zd740 simulate PROJECT.lzd --port DEVICE [--screen N] [--cycles K]
// [--press KEYINDEX] [--enter INDEX=TEXT] [--json] [--png OUT.png]
// [--program-folder DIR] [--lang N] [--trace]: runs a screen against the PLC
// through the project's driver module, as the run window does, and prints
// the live values and the active alarms.
int SimulateCommand(const QStringList& args);
