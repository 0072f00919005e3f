/*
 * Each call loads the viewer library, passes the page as UTF-8 with mode 0 to its manview export,
 * unloads it, and reports whether the export resolved.
 */
#include "TManview.h"

#include "AppPaths.h"

#include <QLibrary>
#include <cstdint>

bool TManview::Show(const QString& page)
{
    using Export = std::int32_t (*)(const char*, std::int32_t);
    QLibrary library(AppPaths::programFolder() + LibraryName);
    const auto manview = reinterpret_cast<Export>(library.resolve("manview"));
    if (manview)
        manview(page.toUtf8().constData(), 0);
    library.unload();
    return manview != nullptr;
}
