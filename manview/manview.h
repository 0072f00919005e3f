#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Opens a help page in the desktop's viewer and returns 1, whatever happens.
//
// path: the page, a zero-terminated UTF-8 file path. mode 0 shows that page
// (the default topic); any other mode shows the topic of help context 1,
// which is the page "context1.html" in the same folder. The viewer is
// xdg-open, or the first command of $BROWSER when xdg-open is missing; it
// runs detached and stays open after the library is released. A missing page
// is the viewer's to report.
int32_t manview(const char* path, int32_t mode);

#ifdef __cplusplus
}
#endif
