#pragma once

#include <QString>

class QWidget;

// The question the download window asks before it gives up a running
// download, behind an interface so that tests answer it without a modal box.
class TDownloadQuestion
{
public:
    virtual ~TDownloadQuestion() = default;

    // An OK / Cancel question with the question icon: true for OK.
    virtual bool askOkCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
};
