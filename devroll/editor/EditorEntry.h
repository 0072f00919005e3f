#pragma once

#include <stdint.h>

/* The one function libdevroll_editor.so shows. libdevroll.so loads the
 * library only when the catalogue editor is asked for, so a host without a
 * display never loads the widget libraries. */
#ifdef __cplusplus
extern "C" {
#endif

/* Asks for the access code and, when it matches, shows the catalogue editor
 * modally on folder (UTF-8), owned by the window whose id is owner (0: none).
 * Answers 1 when the editor was shown, 0 when not (wrong code, one already
 * open, or no widget application running). */
int devroll_editor_run(int32_t lang, intptr_t owner, const char* folder);

#ifdef __cplusplus
}
#endif
