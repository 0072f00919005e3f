/*
 * Shows and stores the record's identity and history: three names, version, editor, edit time,
 * notes, and the password with its protect flag. Texts are held in the record as GBK bytes,
 * decoded on Load and encoded on Store. Store runs every check before writing anything, so a
 * refusal leaves the record unchanged. The edit time is only shown, never written.
 */
#include "TDevicePage.h"

#include "EditorChecks.h"
#include "EditorWidgets.h"
#include "GbkCodec.h"
#include "TZd740drive.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Used both as the form labels and as the field names in GBK refusals, so a message names the
// label the user sees.
const QString NameLabels[3] = {QStringLiteral("设备类型名称(简体)"), QStringLiteral("设备类型名称(繁体)"),
                               QStringLiteral("设备类型名称(英文)")};

QString text(const QByteArray& gbk)
{
    return GbkCodec::toUnicode(gbk);
}

} // namespace

TDevicePage::TDevicePage(QWidget* parent)
    : TEditorPage(QStringLiteral("GroupBoxpty0"), QStringLiteral("设备"), parent)
{
    auto* column = new QVBoxLayout(this);
    auto* form = EditorWidgets::Form(nullptr);
    column->addLayout(form);
    const QString names[3] = {QStringLiteral("EditPlcNameCn"), QStringLiteral("EditPlcNameTw"),
                              QStringLiteral("EditPlcNameEn")};
    for (int i = 0; i < 3; ++i) {
        names_[i] = EditorWidgets::Line(this, names[i]);
        names_[i]->setMinimumWidth(320);
        form->addRow(NameLabels[i], names_[i]);
    }
    version_ = EditorWidgets::Line(this, QStringLiteral("EditVersion"), 120);
    form->addRow(QStringLiteral("版本号"), version_);
    editor_ = EditorWidgets::Line(this, QStringLiteral("EditEditor"));
    form->addRow(QStringLiteral("编辑人"), editor_);
    editTime_ = EditorWidgets::Line(this, QStringLiteral("EditEditTime"));
    editTime_->setReadOnly(true);
    editTime_->setMinimumWidth(200);
    form->addRow(QStringLiteral("编辑时间"), editTime_);
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("MemoNotes"));
    notes_->setMinimumSize(320, 90);
    notes_->setMaximumHeight(140);
    form->addRow(QStringLiteral("备注说明"), notes_);
    protect_ = EditorWidgets::Check(this, QStringLiteral("CkBoxPassProtect"), QStringLiteral("密码保护"));
    // A row with no label keeps the check box aligned with the fields.
    form->addRow(QString(), protect_);
    const QString passwordNames[2] = {QStringLiteral("EditPassword"), QStringLiteral("EditPasswordAgain")};
    const QString passwordLabels[2] = {QStringLiteral("密码"), QStringLiteral("再次输入密码")};
    for (int i = 0; i < 2; ++i) {
        passwords_[i] = EditorWidgets::Line(this, passwordNames[i], 200);
        passwords_[i]->setEchoMode(QLineEdit::Password);
        form->addRow(passwordLabels[i], passwords_[i]);
    }
    auto* note = new QLabel(QStringLiteral("密码保护只防止误改, 不能阻止有意修改的人。"), this);
    note->setObjectName(QStringLiteral("LabelPasswordNote"));
    form->addRow(QString(), note);
    AddChangeButton(column);
}

void TDevicePage::Load(const TZd740drive& record, int /*item*/)
{
    for (int i = 0; i < 3; ++i)
        names_[i]->setText(text(record.Captions[size_t(i)]));
    // Padded to width 8 with three decimals: 1.1 shows as "   1.100", and ReadDouble trims the
    // blanks when it is read back.
    version_->setText(QString::asprintf("%8.3f", record.History.Version));
    editor_->setText(text(record.History.Editor));
    editTime_->setText(text(record.History.EditTime));
    notes_->setPlainText(text(record.History.Notes));
    protect_->setChecked(record.PassProtect != 0);
    // Both password fields get the stored password, so an untouched page passes the match check in
    // Store.
    for (QLineEdit* password : passwords_)
        password->setText(text(record.Password));
}

QString TDevicePage::Store(TZd740drive& record, int /*item*/)
{
    // The two entries must match only while protection is on.
    if (protect_->isChecked() && passwords_[0]->text() != passwords_[1]->text())
        return QStringLiteral("两次密码不一致，请重新输入密码");
    // The fields are checked in the form's order, and the first text GBK cannot hold names its
    // field.
    const QString refusal = GbkRefusal({{NameLabels[0], names_[0]->text()},
                                        {NameLabels[1], names_[1]->text()},
                                        {NameLabels[2], names_[2]->text()},
                                        {QStringLiteral("编辑人"), editor_->text()},
                                        {QStringLiteral("备注说明"), notes_->toPlainText()},
                                        {QStringLiteral("密码"), passwords_[0]->text()}});
    if (!refusal.isEmpty())
        return refusal;
    // Read after the GBK checks, so a bad name is reported before a bad version.
    const std::optional<double> version = EditorChecks::ReadDouble(version_->text());
    if (!version)
        return EditorChecks::NotANumber(version_->text());
    // Every check has passed, and only from here is the record written.
    for (int i = 0; i < 3; ++i)
        record.Captions[size_t(i)] = GbkCodec::fromUnicode(names_[i]->text());
    record.History.Version = *version;
    record.History.Editor = GbkCodec::fromUnicode(editor_->text());
    record.History.Notes = GbkCodec::fromUnicode(notes_->toPlainText());
    record.PassProtect = protect_->isChecked() ? 1 : 0;
    // The first password entry is stored whether or not protection is on.
    record.Password = GbkCodec::fromUnicode(passwords_[0]->text());
    return {};
}
