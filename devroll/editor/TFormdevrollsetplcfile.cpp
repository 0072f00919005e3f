/*
 * Runs the catalogue editor window. It scans the folder into the catalogue once and mirrors each
 * record as a tree root. It shows the page that fits the selected node and writes page edits into
 * the in-memory record until changed records are saved, by button or on close. The selected node's
 * path, kept in path_ and parsed by Numbers, is the state every action reads: the first number
 * picks the record, the second a child of the root, the third a type in a group. Roots are added
 * and removed together with their records, at the same position.
 */
#include "TFormdevrollsetplcfile.h"

#include "Catalogue.h"
#include "EditorChecks.h"
#include "GbkCodec.h"
#include "TBitTypePage.h"
#include "TCommPage.h"
#include "TCtrlTree.h"
#include "TDevicePage.h"
#include "TDriveFilePage.h"
#include "TFormplcadd.h"
#include "TIdPage.h"
#include "TPlcReport.h"
#include "TReportDialog.h"
#include "TStationPage.h"
#include "TTypeListPage.h"
#include "TWordTypePage.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The order matches pages_ and the root's children: child n of a root is page n, and both type
// groups (5 and 6) map to TypeListPage.
enum Page
{
    DevicePage,
    IdPage,
    FilePage,
    CommPage,
    StationPage,
    TypeListPage,
    BitPage,
    WordPage
};

// Shown in the status bar as "Ver1.10" through %.2f.
constexpr double EditorVersion = 1.1;
const QString WindowCaption = QStringLiteral("ZD740驱动工具");

QString text(const QByteArray& gbk)
{
    return GbkCodec::toUnicode(gbk);
}

// Used both when a record's nodes are built and when they are refreshed, so an ID change reaches
// the first child's caption.
QString idCaption(const TZd740drive& record)
{
    return QStringLiteral("设备唯一标识ID号=%1 ").arg(record.PlcID);
}

} // namespace

TFormdevrollsetplcfile::TFormdevrollsetplcfile(Catalogue& catalogue, const QString& folder, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue), folder_(folder), prompts_(EditorPrompts::Boxes(this))
{
    setObjectName(QStringLiteral("Formdevrollsetplcfile"));
    setWindowTitle(WindowCaption);
    // mkpath creates the folder and any missing parents, and succeeds when the folder already
    // exists.
    QDir().mkpath(folder_);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    column->addLayout(row, 1);
    row->addWidget(BuildBar());
    row->addWidget(BuildPages(), 1);
    output_ = new QPlainTextEdit(this);
    output_->setObjectName(QStringLiteral("Memooutput"));
    output_->setReadOnly(true);
    output_->setFixedHeight(110);
    column->addWidget(output_);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(folder_, status), 2);
    status->addWidget(new QLabel(QStringLiteral("密码和访问码只防止误改"), status), 1);
    status->addPermanentWidget(new QLabel(QString::asprintf("Ver%.2f", EditorVersion), status));
    column->addWidget(status);
    resize(1180, 780);
}

QWidget* TFormdevrollsetplcfile::BuildBar()
{
    auto* bar = new QGroupBox(QStringLiteral("设备列表"), this);
    bar->setObjectName(QStringLiteral("GroupBoxbar"));
    bar->setFixedWidth(290);
    auto* column = new QVBoxLayout(bar);
    tree_ = new TCtrlTree(bar);
    tree_->setObjectName(QStringLiteral("CtrlTree"));
    column->addWidget(tree_, 1);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    connect(button("Buttonaddplc", QStringLiteral("增加")), &QPushButton::clicked, this,
            qOverload<>(&TFormdevrollsetplcfile::AddModel));
    connect(button("ButtonPlcSave", QStringLiteral("保存")), &QPushButton::clicked, this,
            &TFormdevrollsetplcfile::SaveChanged);
    delete_ = button("Buttonplcdel", QStringLiteral("删除"));
    delete_->setEnabled(false);
    connect(delete_, &QPushButton::clicked, this, &TFormdevrollsetplcfile::DeleteModel);
    connect(button("BtPrint", QStringLiteral("打印")), &QPushButton::clicked, this,
            &TFormdevrollsetplcfile::PrintReport);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &TFormdevrollsetplcfile::NodeSelected);
    return bar;
}

QWidget* TFormdevrollsetplcfile::BuildPages()
{
    stack_ = new QStackedWidget(this);
    stack_->setObjectName(QStringLiteral("Pages"));
    idPage_ = new TIdPage(stack_);
    listPage_ = new TTypeListPage(stack_);
    pages_ = {new TDevicePage(stack_),  idPage_,   new TDriveFilePage(stack_), new TCommPage(stack_),
              new TStationPage(stack_), listPage_, new TBitTypePage(stack_),   new TWordTypePage(stack_)};
    // Index 0 of the stack is the blank page for a node that names no record; the pages follow at
    // 1 to 8.
    stack_->addWidget(new QWidget(stack_)); // nothing selected
    for (TEditorPage* page : pages_) {
        stack_->addWidget(page);
        // Each page's change button applies that page to the record of the current path.
        connect(page, &TEditorPage::changeRequested, this, [this, page] { ApplyPage(page); });
    }
    connect(listPage_, &TTypeListPage::addRequested, this, &TFormdevrollsetplcfile::AddType);
    connect(listPage_, &TTypeListPage::removeRequested, this, &TFormdevrollsetplcfile::RemoveType);
    return stack_;
}

void TFormdevrollsetplcfile::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The folder is scanned once, on the first show, not when the dialog is built. A later show
    // keeps the tree as it is.
    if (!filled_) {
        filled_ = true;
        Fill();
    }
}

void TFormdevrollsetplcfile::Fill()
{
    catalogue_.scan(folder_);
    for (const QString& warning : catalogue_.lastScanWarnings())
        output_->appendPlainText(QStringLiteral("警告: ") + warning);
    for (const QString& error : catalogue_.lastScanErrors())
        output_->appendPlainText(QStringLiteral("未读入: ") + error);
    for (const auto& record : catalogue_.records())
        if (record)
            AddNodes(*record);
    RefreshUsedIds();
    // On an empty tree, topLevelItem(-1) is null and nothing is selected.
    if (QTreeWidgetItem* last = tree_->topLevelItem(tree_->topLevelItemCount() - 1)) {
        last->setExpanded(true);
        // Selecting the node emits currentItemChanged, which runs NodeSelected and shows the
        // device page.
        tree_->setCurrentItem(last);
    }
}

void TFormdevrollsetplcfile::AddNodes(const TZd740drive& record)
{
    QTreeWidgetItem* root = tree_->InsertAsFinalChild(nullptr, text(record.Captions[0]));
    tree_->InsertAsFinalChild(root, idCaption(record));
    for (const QString& caption :
         {QStringLiteral("驱动文件名标识"), QStringLiteral("通信参数"), QStringLiteral("局号参数")})
        tree_->InsertAsFinalChild(root, caption);
    QTreeWidgetItem* bits = tree_->InsertAsFinalChild(root, QStringLiteral("开关量"));
    for (const TdrivevalueL& type : record.BitTypes)
        tree_->InsertAsFinalChild(bits, text(type.Name));
    QTreeWidgetItem* words = tree_->InsertAsFinalChild(root, QStringLiteral("数字量"));
    for (const TdrivevalueD& type : record.WordTypes)
        tree_->InsertAsFinalChild(words, text(type.Name));
}

void TFormdevrollsetplcfile::RefreshCaptions(int r)
{
    const TZd740drive* record = Record(r);
    QTreeWidgetItem* root = tree_->topLevelItem(r - 1);
    // r is 1-based. A root without the six children AddNodes gives it is left alone.
    if (!record || !root || root->childCount() < 6)
        return;
    root->setText(0, text(record->Captions[0]));
    root->child(0)->setText(0, idCaption(*record));
    // Bounded by both the node count and the type count, so a mismatch only leaves the extra
    // captions unchanged.
    for (int k = 0; k < root->child(4)->childCount() && k < int(record->BitTypes.size()); ++k)
        root->child(4)->child(k)->setText(0, text(record->BitTypes[size_t(k)].Name));
    for (int k = 0; k < root->child(5)->childCount() && k < int(record->WordTypes.size()); ++k)
        root->child(5)->child(k)->setText(0, text(record->WordTypes[size_t(k)].Name));
}

void TFormdevrollsetplcfile::RefreshUsedIds()
{
    QStringList lines;
    for (const auto& record : catalogue_.records())
        if (record)
            lines << QString::number(record->PlcID) + text(record->Captions[0]);
    idPage_->ShowUsedIds(lines);
}

bool TFormdevrollsetplcfile::SelectPath(const QString& path)
{
    QTreeWidgetItem* node = tree_->NodeAt(path);
    if (!node)
        return false;
    // Ancestors are expanded so the chosen node is visible, and setCurrentItem then runs
    // NodeSelected.
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree_->setCurrentItem(node);
    return true;
}

QList<int> TFormdevrollsetplcfile::Numbers() const
{
    return TCtrlTree::Numbers(path_);
}

TZd740drive* TFormdevrollsetplcfile::Record(int r) const
{
    const auto& records = catalogue_.records();
    // r is 1-based. Outside 1 to the record count, the answer is null.
    return r >= 1 && r <= int(records.size()) ? records[size_t(r - 1)].get() : nullptr;
}

TEditorPage* TFormdevrollsetplcfile::CurrentPage() const
{
    return qobject_cast<TEditorPage*>(stack_->currentWidget());
}

void TFormdevrollsetplcfile::NodeSelected()
{
    path_ = tree_->PathOf(tree_->currentItem());
    const QList<int> n = Numbers();
    // Only a root node, a whole record, can be deleted.
    delete_->setEnabled(n.size() == 1);
    const TZd740drive* record = n.isEmpty() ? nullptr : Record(n[0]);
    if (!record) {
        stack_->setCurrentIndex(0);
        return;
    }
    if (n.size() == 1)
        ShowPage(pages_[DevicePage], 0);
    else if (n.size() == 2)
        ShowPage(pages_[std::min(n[1], int(TypeListPage))], n[1]);
    else if (n[1] == 5 || n[1] == 6)
        ShowPage(pages_[n[1] == 5 ? BitPage : WordPage], n[2]);
}

void TFormdevrollsetplcfile::ShowPage(TEditorPage* page, int item)
{
    // Precondition: the first number of path_ names an existing record.
    page->Load(*Record(Numbers()[0]), item);
    stack_->setCurrentWidget(page);
}

void TFormdevrollsetplcfile::ApplyPage(TEditorPage* page)
{
    const QList<int> n = Numbers();
    // The path is checked again because the tree may have changed since the node was selected.
    TZd740drive* record = n.isEmpty() || !tree_->NodeAt(path_) ? nullptr : Record(n[0]);
    if (!record)
        return;
    // Type pages get the type's 1-based number and the other pages get 0, as TEditorPage expects.
    const QString why = page->Store(*record, n.size() == 3 ? n[2] : 0);
    if (!why.isEmpty()) {
        Tell(why);
        return;
    }
    // Modified is set only after a successful Store. Captions and the used-ID list are refreshed,
    // since a name or ID may have changed.
    record->Modified = 1;
    RefreshCaptions(n[0]);
    RefreshUsedIds();
}

void TFormdevrollsetplcfile::AddType(const QString& name)
{
    const QList<int> n = Numbers();
    // Types are added only while a group node (a path of two numbers) is selected. Group 5 takes
    // bit types and any other group takes word types.
    TZd740drive* record = n.size() == 2 ? Record(n[0]) : nullptr;
    if (!record)
        return;
    if (name.isEmpty()) {
        Tell(QStringLiteral("变量名不能为空,请重新输入"));
        listPage_->FocusName();
        return;
    }
    if (listPage_->Lists(name)) {
        Tell(QStringLiteral("已经存在不能添加!"));
        return;
    }
    if (const QString why = EditorChecks::GbkRefusal(QStringLiteral("变量名称"), name); !why.isEmpty()) {
        Tell(why);
        return;
    }
    // The tree node and the record's type are both appended last, so child k of the group stays
    // type k.
    tree_->InsertAsFinalChild(tree_->NodeAt(path_), name);
    if (n[1] == 5)
        record->appendBitType(GbkCodec::fromUnicode(name));
    else
        record->appendWordType(GbkCodec::fromUnicode(name));
    record->Modified = 1;
    listPage_->Append(name);
}

void TFormdevrollsetplcfile::RemoveType(int row)
{
    const QList<int> n = Numbers();
    TZd740drive* record = n.size() == 2 ? Record(n[0]) : nullptr;
    QTreeWidgetItem* group = tree_->NodeAt(path_);
    if (!record || !group || row < 0 || row >= group->childCount())
        return;
    // row is 0-based and is the same index in the tree group, the record's types and the list
    // page.
    delete group->takeChild(row);
    if (n[1] == 5)
        record->deleteBitType(row);
    else
        record->deleteWordType(row);
    listPage_->RemoveRow(row);
}

void TFormdevrollsetplcfile::AddModel()
{
    TFormplcadd dialog(this, prompts_);
    if (dialog.exec() == QDialog::Accepted)
        AddModel(dialog.Id(), dialog.Name(), dialog.DriveFile());
}

void TFormdevrollsetplcfile::AddModel(int id, const QString& name, const QString& driveFile)
{
    // All three captions start as the same name. The new record's root is the last one, and
    // selecting it shows the device page.
    TZd740drive* record = catalogue_.add();
    record->PlcID = id;
    const QByteArray caption = GbkCodec::fromUnicode(name);
    record->Captions = {caption, caption, caption};
    record->DriveFile = GbkCodec::fromUnicode(driveFile);
    AddNodes(*record);
    RefreshUsedIds();
    QTreeWidgetItem* root = tree_->topLevelItem(tree_->topLevelItemCount() - 1);
    root->setExpanded(true);
    tree_->setCurrentItem(root);
}

void TFormdevrollsetplcfile::DeleteModel()
{
    const QList<int> n = Numbers();
    TZd740drive* record = n.size() == 1 ? Record(n[0]) : nullptr;
    if (!record)
        return;
    // Copied before the catalogue entry is removed, since the file is removed afterwards.
    const QString file = record->FilePath;
    const QString question = QStringLiteral("删除") + text(record->Captions[0]) + QStringLiteral("\r\n") +
                             QStringLiteral("和其驱动文件: ") + file;
    // Without an ask function, nothing is deleted.
    if (!prompts_.ask || !prompts_.ask(QStringLiteral("删除"), question))
        return;
    catalogue_.remove(n[0] - 1);
    // The record and its root go at the same index, which keeps later roots aligned with their
    // records.
    delete tree_->takeTopLevelItem(n[0] - 1);
    RefreshUsedIds();
    if (!file.isEmpty() && QFile::exists(file) && !QFile::remove(file))
        Tell(QStringLiteral("删除失败"));
}

void TFormdevrollsetplcfile::SaveChanged()
{
    const Catalogue::SaveResult result = catalogue_.saveChanged(folder_, [this](const QString& question) {
        // Without an ask function, every confirmation counts as yes.
        return !prompts_.ask || prompts_.ask(Catalogue::confirmCaption(), question);
    });
    Print(result.lines);
    if (result.blocked && prompts_.tell)
        prompts_.tell(Catalogue::blockedCaption(), Catalogue::blockedMessage());
    if (TEditorPage* page = CurrentPage(); page && !Numbers().isEmpty())
        ShowPage(page, Numbers().size() == 3 ? Numbers()[2] : Numbers().value(1));
}

QImage TFormdevrollsetplcfile::Report() const
{
    const QList<int> n = Numbers();
    const TZd740drive* record = n.isEmpty() ? nullptr : Record(n[0]);
    // A null image when no record is selected, which PrintReport takes as nothing to print.
    return record ? TPlcReport::Draw(*record) : QImage();
}

void TFormdevrollsetplcfile::PrintReport()
{
    const QImage report = Report();
    if (report.isNull())
        return;
    TReportDialog dialog(this, report, prompts_);
    dialog.exec();
}

void TFormdevrollsetplcfile::done(int result)
{
    // Every close, accepted or rejected, goes through done, so changed records are saved before
    // the dialog ends.
    SaveChanged();
    QDialog::done(result);
}

void TFormdevrollsetplcfile::Tell(const QString& message) const
{
    // Without a tell function, the message is dropped.
    if (prompts_.tell)
        prompts_.tell(WindowCaption, message);
}

void TFormdevrollsetplcfile::Print(const QStringList& lines)
{
    for (const QString& line : lines)
        output_->appendPlainText(QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
