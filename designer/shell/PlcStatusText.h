#pragma once

#include <QString>

// The PLC model of a project as the status bar names it: devroll's hint for
// the code in the language, or, for a model devroll has no hint for, the
// language file's name of the model (key 500 + code) and its driver version
// ("FX ver1.00").
QString PlcStatusText(int plcCode, int language);
