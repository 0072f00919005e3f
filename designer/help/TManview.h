#pragma once

#include <QString>

// Designer's call of libmanview.so: the library is loaded by name from the
// program folder for each call and released after it; the viewer it starts
// stays open. A missing library or export does nothing and says nothing.
class TManview
{
public:
    static inline const QString LibraryName = QStringLiteral("libmanview.so");

    // Shows a page with mode 0 (the page itself). False when the library or
    // its export was missing.
    static bool Show(const QString& page);
};
