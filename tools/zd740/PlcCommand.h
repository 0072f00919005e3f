#pragma once

#include <QStringList>

// zd740 plc --port DEVICE [--baud N] [--data-bits 7|8] [--stop-bits 1|2]
// [--parity none|odd|even] [--project P.lzd] [--quiet] [--lang N]
// [--program-folder DIR]: the PC as the PLC of a panel that speaks the free
// protocol. It answers every request on DEVICE from its stores until SIGINT
// or SIGTERM and prints each frame received and sent; with --project it also
// prints every change of a screen object's live value. Once the port is
// open it says so on stderr ("zd740: answering on DEVICE").
int PlcCommand(const QStringList& args);
