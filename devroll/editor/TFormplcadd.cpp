/*
 * Builds the "增加" dialog that asks for a new model's ID, name and driver file name, and keeps it
 * open until the entries pass the checks. The getters read the controls directly, so a caller
 * reads Id, Name and DriveFile after exec returns Accepted.
 */
#include "TFormplcadd.h"

#include "EditorChecks.h"
#include "EditorWidgets.h"
#include "THEXSpinEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TFormplcadd::TFormplcadd(QWidget* parent, EditorPrompts prompts)
    : QDialog(parent), prompts_(std::move(prompts))
{
    setObjectName(QStringLiteral("Formplcadd"));
    setWindowTitle(QStringLiteral("增加设备"));
    auto* column = new QVBoxLayout(this);
    auto* form = EditorWidgets::Form(nullptr);
    column->addLayout(form);
    // The ID range starts at 21, just above the codes 2 to 20 that TIdPage::BuiltinLines lists for
    // the built-in models.
    id_ = EditorWidgets::Spin(this, QStringLiteral("SpinEditID"), 21, 255);
    form->addRow(QStringLiteral("设备ID号    "), id_);
    name_ = EditorWidgets::Line(this, QStringLiteral("EditName"));
    name_->setMinimumWidth(240);
    form->addRow(QStringLiteral("设备类型名称      "), name_);
    file_ = EditorWidgets::Line(this, QStringLiteral("EditDriveFile"));
    file_->setMinimumWidth(240);
    form->addRow(QStringLiteral("驱动文件名称"), file_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormplcadd::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormplcadd::reject);
}

int TFormplcadd::Id() const
{
    return int(id_->GetValue());
}

QString TFormplcadd::Name() const
{
    return name_->text().trimmed();
}

QString TFormplcadd::DriveFile() const
{
    return file_->text().trimmed();
}

void TFormplcadd::accept()
{
    // Checks run in order and stop at the first refusal: an empty name (all-blank counts, since
    // Name trims), then the GBK check of the name, then the driver file name.
    QString why = Name().isEmpty() ? QStringLiteral("设备类型名称不能为空")
                                   : EditorChecks::GbkRefusal(QStringLiteral("设备类型名称"), Name());
    if (why.isEmpty())
        why = EditorChecks::DriveFileRefusal(DriveFile());
    if (!why.isEmpty()) {
        // Without a tell callback the refusal is silent, but the return still keeps the dialog
        // open.
        if (prompts_.tell)
            prompts_.tell(windowTitle(), why);
        return;
    }
    QDialog::accept();
}
