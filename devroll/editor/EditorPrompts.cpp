/*
 * Builds the program's prompts as message boxes over parent. ask answers true only when OK is
 * pressed, so Cancel or closing the box counts as no.
 */
#include "EditorPrompts.h"

#include <QMessageBox>

EditorPrompts EditorPrompts::Boxes(QWidget* parent)
{
    EditorPrompts prompts;
    prompts.ask = [parent](const QString& caption, const QString& text) {
        return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    };
    prompts.tell = [parent](const QString& caption, const QString& text) {
        QMessageBox::information(parent, caption, text);
    };
    return prompts;
}
