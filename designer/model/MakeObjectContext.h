#pragma once

#include "TObjectContext.h"

// The context display objects take, built the same way for the editor window
// and for the command-line tool, so that a project gives the same objects,
// pictures and download image in both: the PLC code, the language, the texts
// the language file gives new static and dynamic texts (keys 145 and 146;
// the built-in ones where the file has none or leaves them empty) and the
// key codes the maintenance markers choose (MarkerFiles::load() first).
TObjectContext MakeObjectContext(int plcCode, int language);
