/*
 * Shows and stores the name of the record's catalogue file. Load decodes the stored GBK bytes.
 * Store writes the text back as GBK only when DriveFileRefusal accepts it, so an empty, path-like
 * or unencodable name leaves the record unchanged.
 */
#include "TDriveFilePage.h"

#include "EditorChecks.h"
#include "EditorWidgets.h"
#include "GbkCodec.h"
#include "TZd740drive.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TDriveFilePage::TDriveFilePage(QWidget* parent)
    : TEditorPage(QStringLiteral("GroupBoxpty2"), QStringLiteral("设备驱动文件名"), parent)
{
    auto* column = new QVBoxLayout(this);
    auto* form = EditorWidgets::Form(nullptr);
    column->addLayout(form);
    file_ = EditorWidgets::Line(this, QStringLiteral("EditPlcDrivefile"));
    file_->setMinimumWidth(240);
    form->addRow(QStringLiteral("驱动文件名"), file_);
    form->addRow(
        QString(),
        new QLabel(QStringLiteral("保存为驱动文件夹中的\"驱动文件名.das\"(不含文件夹和扩展名)"), this));
    AddChangeButton(column);
}

void TDriveFilePage::Load(const TZd740drive& record, int /*item*/)
{
    file_->setText(GbkCodec::toUnicode(record.DriveFile));
}

QString TDriveFilePage::Store(TZd740drive& record, int /*item*/)
{
    const QString name = file_->text();
    if (const QString why = EditorChecks::DriveFileRefusal(name); !why.isEmpty())
        return why;
    // The refusal check comes first, so the record holds only plain file names.
    record.DriveFile = GbkCodec::fromUnicode(name);
    return {};
}
