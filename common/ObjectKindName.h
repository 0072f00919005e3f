#pragma once

#include <QString>

// The English name of a display object kind, as the command line and the
// builder's messages print it; a code this build does not know is "object N".
QString ObjectKindName(int typeCode);
