#pragma once

#include <QString>

// The caption of Undo or Redo with the step it acts on: "&Undo" and "Align
// top" make "&Undo Align top"; a caption that ends in a mnemonic in brackets
// keeps it at the end: "撤销(&U)" and "上对齐" make "撤销 上对齐(&U)". With no
// step the caption stays as it is.
QString UndoCommandText(const QString& caption, const QString& step);
