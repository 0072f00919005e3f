#pragma once

#include "TDownloadQuestion.h"

// The question as the user sees it: a message box with OK and Cancel.
class TDownloadQuestionBox : public TDownloadQuestion
{
public:
    bool askOkCancel(QWidget* parent, const QString& caption, const QString& text) override;
};
