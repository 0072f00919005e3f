#pragma once

#include <QStringList>

// zd740 download PROJECT.lzd --port DEVICE [--system auto|always|never]
//   [--no-pictures] [--lang N] [--program-folder DIR]
// The whole download into a panel: asks for its status, decides what to
// renew, sends, and ends with the success message or the failure.
int DownloadCommand(const QStringList& args);
