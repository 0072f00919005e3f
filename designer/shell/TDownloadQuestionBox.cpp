/*
 * Answers the download window's OK/Cancel question with a modal Qt message box.
 */
#include "TDownloadQuestionBox.h"

#include <QMessageBox>

bool TDownloadQuestionBox::askOkCancel(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    return box.exec() == QMessageBox::Ok;
}
