#pragma once

#include "EditorPrompts.h"

#include <QDialog>
#include <QImage>

// Shows a model's report and lets the user save it as PNG or BMP where they
// choose, or print it (Qt's print dialog also offers PDF).
class TReportDialog : public QDialog
{
    Q_OBJECT

public:
    TReportDialog(QWidget* parent, const QImage& report, EditorPrompts prompts);

    const QImage& Report() const { return report_; }

private:
    void SaveAs();
    void Print();

    QImage report_;
    EditorPrompts prompts_;
};
