/*
 * C export that forwards a non-null path to HelpViewer::Show.
 */
#include "HelpViewer.h"
#include "manview.h"

#include <QString>

extern "C" __attribute__((visibility("default"))) int32_t manview(const char* path, int32_t mode)
{
    if (path)
        HelpViewer::Show(QString::fromUtf8(path), mode);
    return 1;
}
