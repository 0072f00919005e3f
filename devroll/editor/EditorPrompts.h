#pragma once

#include <QString>
#include <functional>

class QWidget;

// How the catalogue editor asks and tells: message boxes in the program,
// recorders in the tests.
struct EditorPrompts
{
    // A question with OK and Cancel; true for OK.
    std::function<bool(const QString& caption, const QString& text)> ask;
    // A message the user acknowledges (also errors).
    std::function<void(const QString& caption, const QString& text)> tell;

    // Message boxes over parent.
    static EditorPrompts Boxes(QWidget* parent);
};
