/*
 * Reads the form's output log as plain text so tests can match the messages it prints.
 */
#include "EditorFixture.h"

#include <QPlainTextEdit>

QString EditorFixture::Output() const
{
    return form->Output()->toPlainText();
}
