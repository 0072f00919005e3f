#pragma once

#include <QIcon>
#include <QString>

// The pictures of the tool buttons, drawn by the program itself (the
// platform's standard icons where one fits). A command without a picture
// gets a null icon and shows its text.
QIcon ToolIcon(const QString& commandName);
