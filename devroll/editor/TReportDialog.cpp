/*
 * Shows a finished report image in a scrollable dialog and offers to save it to a file or print
 * it. The constructor keeps its own copy of the image in report_, builds the preview from that
 * copy and wires the two action buttons to SaveAs and Print. Both of those read only report_, so
 * the preview, the saved file and the printed page all come from the same image. Save errors reach
 * the user through the tell prompt, when one was given.
 */
#include "TReportDialog.h"

#include "TPlcReport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TReportDialog::TReportDialog(QWidget* parent, const QImage& report, EditorPrompts prompts)
    : QDialog(parent), report_(report), prompts_(std::move(prompts))
{
    setObjectName(QStringLiteral("FormReport"));
    setWindowTitle(QStringLiteral("打印"));
    auto* column = new QVBoxLayout(this);
    auto* area = new QScrollArea(this);
    auto* picture = new QLabel(area);
    picture->setObjectName(QStringLiteral("ImageReport"));
    picture->setPixmap(QPixmap::fromImage(report_));
    area->setWidget(picture);
    // The scroll area asks for the image size plus 24 dots of margin, capped at 1024 by 600; for
    // example, a 1000 by 400 report asks for 1024 by 424.
    area->setMinimumSize(std::min(report_.width() + 24, 1024), std::min(report_.height() + 24, 600));
    column->addWidget(area);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存图片..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("ButtonSaveReport"));
    QPushButton* print = buttons->addButton(QStringLiteral("打印..."), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("ButtonPrintReport"));
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    connect(save, &QPushButton::clicked, this, &TReportDialog::SaveAs);
    connect(print, &QPushButton::clicked, this, &TReportDialog::Print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TReportDialog::SaveAs()
{
    const QString png = QStringLiteral("PNG图片 (*.png)");
    QString filter = png;
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("保存图片"), QStringLiteral("objprint.png"),
                                     png + QStringLiteral(";;BMP图片 (*.bmp)"), &filter);
    if (path.isEmpty())
        return;
    // A name typed without a suffix takes the suffix of the chosen filter, so that Save, which
    // picks the format from the suffix, does not refuse it.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == png ? QStringLiteral(".png") : QStringLiteral(".bmp");
    // When no tell prompt is set, a save error is dropped without any message.
    if (const QString error = TPlcReport::Save(report_, path); !error.isEmpty() && prompts_.tell)
        prompts_.tell(windowTitle(), error);
}

void TReportDialog::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize size = report_.size();
    // The image size is scaled to fit the page while keeping its aspect ratio. The viewport then
    // starts at the page's corner and the window maps image dots onto it, so drawing at 0,0 fills
    // exactly the scaled area.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(report_.rect());
    painter.drawImage(0, 0, report_);
}
