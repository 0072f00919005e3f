// The catalogue editor as a user drives it: adding a model, editing every
// page, saving, reopening; the files are read back with devroll-tool dump.

#include "EditorFixture.h"
#include "GbkCodec.h"
#include "TFormplcadd.h"
#include "THEXSpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

// Runs fill on the dialog T once it is shown modally, then accepts it.
template <typename T> void WhenShown(std::function<void(T&)> fill)
{
    // The timer lives on the heap and deletes itself, because WhenShown returns before the modal
    // dialog's event loop starts and the timer must outlive this call.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, fill] {
        // Polls every 20 ms until the active modal widget is a T; any other modal is ignored, so
        // the timer keeps polling until a T appears.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            // The timer is stopped before fill runs, so fill is called only once even if it opens
            // further modals.
            fill(*dialog);
        }
    });
    timer->start();
}

// Arms the add dialog with an id, a name and a driver file; the caller must then click the button
// that opens the dialog, since the timer acts only once the dialog is modal.
void AddThroughDialog(EditorFixture& /*fixture*/, int id, const QString& name, const QString& file)
{
    WhenShown<TFormplcadd>([=](TFormplcadd& d) {
        d.findChild<THEXSpinEdit*>("SpinEditID")->SetValue(id);
        d.findChild<QLineEdit*>("EditName")->setText(name);
        d.findChild<QLineEdit*>("EditDriveFile")->setText(file);
        d.accept();
    });
}

// The value at a dotted path ("BitTypes.0.Parts.1.MaxValue") of a dump.
QJsonValue At(const QJsonObject& dump, const QString& path)
{
    // Walks the dump one segment at a time. A segment that parses as an integer indexes an array
    // and any other segment keys an object, so "BitTypes.0.Name" takes key BitTypes, then index 0,
    // then key Name. A missing step gives an undefined value, which then fails the comparison.
    QJsonValue v = dump;
    for (const QString& part : path.split(u'.')) {
        bool index = false;
        const int i = part.toInt(&index);
        v = index ? v.toArray().at(i) : v.toObject().value(part);
    }
    return v;
}

QStringList ListLines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

class EditorWindow : public EditorFixture
{
protected:
    // The dialog is armed before the click, because the click opens it modally and blocks until
    // the timer fills and accepts it.
    void Add(int id, const QString& name, const QString& file)
    {
        AddThroughDialog(*this, id, name, file);
        Click("Buttonaddplc");
    }
    // Each helper looks up its control on the current page, so the page must be selected first.
    void Spin(const QString& name, qint64 v) { Control<THEXSpinEdit>(name)->SetValue(v); }
    void Line(const QString& name, const QString& text) { Control<QLineEdit>(name)->setText(text); }
    void Tick(const QString& name, bool on) { Control<QAbstractButton>(name)->setChecked(on); }
    void Choose(const QString& name, int entry) { Control<QComboBox>(name)->setCurrentIndex(entry); }
};

TEST_F(EditorWindow, AModelAddedWithId25IsSavedAndListedWhenReopened)
{
    Add(25, "新机型", "m25");
    // After an add, the new model's root is selected. Paths are dot-separated 1-based positions in
    // the tree, so "1" is the first top-level item and "1.5.1" is the first child of its fifth
    // child.
    EXPECT_EQ(form->SelectedPath(), "1");
    EXPECT_EQ(form->Tree()->NodeAt("1.1")->text(0), "设备唯一标识ID号=25 ");
    // A new model starts with one bit type, M, under node 5 and one word type, D, under node 6.
    EXPECT_EQ(form->Tree()->NodeAt("1.5.1")->text(0), "M");
    EXPECT_EQ(form->Tree()->NodeAt("1.6.1")->text(0), "D");
    Click("ButtonPlcSave");
    EXPECT_TRUE(QFile::exists(FilePath("m25")));
    EXPECT_TRUE(Output().contains("设备新机型数据更改,已重新保存至")) << Output().toStdString();
    // Saving asks once before writing the changed model, and the answer true lets the write go
    // ahead.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("保存|设备新机型的数据已经发生变化是否要保存至"));

    // Reopening rebuilds the window and catalogue from the files in the folder, so the checks
    // below see only what was saved.
    Open();
    EXPECT_EQ(form->Tree()->topLevelItem(0)->text(0), "新机型");
    EXPECT_EQ(form->SelectedPath(), "1"); // the last model is selected
    Select("1.1");
    const QStringList lines = ListLines(Control<QListWidget>("ListBoxUsedID"));
    // The used-ID list has 20 lines: it starts with ID 2 and ends with the new model's ID 25.
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.first(), " 2 三菱FX ");
    EXPECT_EQ(lines.last(), "25新机型");
    EXPECT_EQ(Control<THEXSpinEdit>("SpinEditplcID")->GetValue(), 25);
}

TEST_F(EditorWindow, EveryPageRoundTripsThroughTheFile)
{
    Add(25, "新机型", "m25");
    Select("1");
    Line("EditPlcNameCn", "测试机");
    Line("EditPlcNameTw", "測試機");
    Line("EditPlcNameEn", "Test unit");
    // The version is typed with spaces around it and saved as 2.5, so it is trimmed before it is
    // read as a number.
    Line("EditVersion", " 2.5 ");
    Line("EditEditor", "王");
    Control<QPlainTextEdit>("MemoNotes")->setPlainText("第一行");
    Tick("CkBoxPassProtect", true);
    Line("EditPassword", "abc");
    Line("EditPasswordAgain", "abc");
    // Change writes the page shown into the record; the tree caption then shows the Chinese name.
    Change();
    EXPECT_EQ(form->Tree()->topLevelItem(0)->text(0), "测试机");

    Select("1.1");
    Spin("SpinEditplcID", 26);
    Spin("SpinEditPlcIndex", 7);
    Tick("CkBoxBinother", true);
    // Ticking based-on-other enables the base ID box, which is filled next.
    EXPECT_TRUE(Control<QWidget>("CkBoxBinotherID")->isEnabled());
    Spin("CkBoxBinotherID", 3);
    Change();
    EXPECT_EQ(form->Tree()->NodeAt("1.1")->text(0), "设备唯一标识ID号=26 ");

    Select("1.2");
    Line("EditPlcDrivefile", "m26");
    Change();

    Select("1.3");
    // Combo boxes are set by entry index, and the dump below shows what each index stores: baud
    // entry 5 saves as 19200, data bits entry 0 as 7, and stop bits entry 1 as 2.
    Choose("ComboBoxBaud", 5); // 19200
    Choose("ComboBoxDataBits", 0);
    Choose("ComboBoxStopBits", 1);
    Choose("ComboBoxParity", 2);
    Change();

    Select("1.4");
    Tick("CBox_jhendabled", false);
    Spin("SpinEditStationMin", 1);
    Spin("SpinEditStationMax", 31);
    Spin("SpinEditStationDefault", 2);
    Change();

    Select("1.5.1");
    Line("EditLitemname", "X");
    Spin("SpinEditLitemcode", 9);
    Tick("CBox_Litemindex", true);
    // Radix entry 2 is octal: 0777 is entered here, the dump records Radix 2 with that value, and
    // after reopening the field shows 777.
    Choose("CBoxRadix1", 2);
    Spin("SpinEditMin1", 1);
    Spin("SpinEditMax1", 0777);
    Spin("SpinEditDef1", 5);
    Choose("CBoxRadix2", 1);
    Tick("CkBoxVisible2", true);
    Tick("CkBoxEditable2", true);
    Spin("SpinEditMax2", 15);
    Spin("SpinEditDef2", 3);
    Tick("CkBoxVisible3", false);
    Tick("CkBoxEditable3", true);
    Spin("SpinEditMin3", 1);
    Spin("SpinEditMax3", 9);
    Spin("SpinEditDef3", 4);
    for (int i = 0; i < 4; ++i)
        Choose(QStringLiteral("CBoxStorePos%1").arg(i), 3 - i);
    Choose("PackaddressType_L", 1);
    Line("EditFactorA", "2.5");
    Line("EditFactorB", "3");
    Line("EditOffsetC", "-4");
    Tick("CkBoxForLamp", false);
    Tick("RbAlarmMaxAddress", true);
    Spin("AlrmMaxfsmax", 77);
    // Address format 5 enables the second max-address field, which is set next.
    Control<QRadioButton>("RbAddrFormat5")->click();
    Spin("SpinEditMaxAdd1", 99);
    Spin("SpinEditMaxAdd2", 7);
    Change();
    EXPECT_EQ(form->Tree()->NodeAt("1.5.1")->text(0), "X");

    Select("1.6.1");
    Line("EditDitemname", "DW");
    Spin("SpinEditDitemcode", 4);
    Choose("CBoxRadix1", 1);
    Spin("SpinEditMax1", 0xFFFF);
    Spin("SpinEditDef1", 0x10);
    Choose("PackaddressType_D", 2);
    Line("EditFactorA", "0.1");
    Line("EditFactorB", "8");
    Line("EditOffsetC", "2");
    Tick("CkBoxForKey", false);
    Tick("CkBoxForRegister", false);
    Tick("CkBoxCountVisible", false);
    Tick("CkBoxCountEditable", false);
    EXPECT_TRUE(Control<QWidget>("ComboBoxDATASIZE")->isEnabled());
    Spin("SpinEditCountMin", 2);
    Spin("SpinEditCountMax", 2);
    Spin("SpinEditCountDefault", 2);
    // Entry 2 of the data size combo is saved as 32 data bits.
    Choose("ComboBoxDATASIZE", 2);
    Tick("CkBoxLimit", true);
    Spin("SpinEditLimitAddress", 100);
    Spin("SpinEditLimitCount", 2);
    Tick("CkBoxValueEditable", false);
    // A value beyond the 32-bit range survives the round trip, and the dump reports it as the
    // double 99999999999.0.
    Spin("SpinEditValueMax", 99999999999);
    Spin("SpinEditValueMin", -5);
    Spin("SpinEditValueDefault", 7);
    Change();
    // No page refused anything here; a refusal would have recorded a message in told.
    ASSERT_TRUE(told.isEmpty()) << told.join("\n").toStdString();

    Click("ButtonPlcSave");
    // The file is named after the driver file set on page 1.2 (m26), not the m25 given when the
    // model was added.
    ASSERT_TRUE(QFile::exists(FilePath("m26"))) << Output().toStdString();
    const QJsonObject dump = Dump(FilePath("m26"));
    const struct
    {
        const char* path;
        QJsonValue expected;
    } fields[] = {
        {"Captions.0", "测试机"},
        {"Captions.1", "測試機"},
        {"Captions.2", "Test unit"},
        {"History.Version", 2.5},
        {"History.Editor", "王"},
        {"History.Notes", "第一行"},
        {"PassProtect", 1},
        {"Password", "abc"},
        {"PlcID", 26},
        {"PlcIndex", 7},
        {"BasedOnOther", 1},
        {"BaseID", 3},
        {"DriveFile", "m26"},
        {"BaudRate", 19200},
        {"DataBits", 7},
        {"StopBits", 2},
        {"Parity", 2},
        {"StationEditable", 0},
        {"StationUsed", 1},
        {"StationMin", 1},
        {"StationMax", 31},
        {"StationDefault", 2},
        {"BitTypes.0.Name", "X"},
        {"BitTypes.0.Code", 9},
        {"BitTypes.0.CodeIsIndex", 1},
        {"BitTypes.0.Parts.0.Radix", 2},
        {"BitTypes.0.Parts.0.MinValue", 1},
        {"BitTypes.0.Parts.0.MaxValue", 0777},
        {"BitTypes.0.Parts.0.DefValue", 5},
        {"BitTypes.0.Parts.1.Radix", 1},
        {"BitTypes.0.Parts.1.Visible", 1},
        {"BitTypes.0.Parts.1.Editable", 1},
        {"BitTypes.0.Parts.1.MaxValue", 15},
        {"BitTypes.0.Parts.1.DefValue", 3},
        {"BitTypes.0.Parts.2.Visible", 0},
        {"BitTypes.0.Parts.2.Editable", 1},
        {"BitTypes.0.Parts.2.MinValue", 1},
        {"BitTypes.0.Parts.2.MaxValue", 9},
        {"BitTypes.0.Parts.2.DefValue", 4},
        {"BitTypes.0.StorePos.0", 3},
        {"BitTypes.0.StorePos.3", 0},
        {"BitTypes.0.PackMode", 1},
        {"BitTypes.0.FactorA", 2.5},
        {"BitTypes.0.FactorB", 3.0},
        {"BitTypes.0.OffsetC", -4},
        {"BitTypes.0.ForLamp", 0},
        {"BitTypes.0.ForKey", 1},
        {"BitTypes.0.ForAlarm", 1},
        {"BitTypes.0.AlarmMaxMode", 1},
        {"BitTypes.0.AlarmMaxRows", 77},
        {"BitTypes.0.MaxAdd.0", 99},
        {"BitTypes.0.MaxAdd.1", 7},
        {"BitTypes.0.AddrFormat", 5},
        {"WordTypes.0.Name", "DW"},
        {"WordTypes.0.Code", 4},
        {"WordTypes.0.Parts.0.Radix", 1},
        {"WordTypes.0.Parts.0.MaxValue", 0xFFFF},
        {"WordTypes.0.Parts.0.DefValue", 0x10},
        {"WordTypes.0.PackMode", 2},
        {"WordTypes.0.FactorA", 0.1},
        {"WordTypes.0.FactorB", 8.0},
        {"WordTypes.0.OffsetC", 2},
        {"WordTypes.0.ForKey", 0},
        {"WordTypes.0.ForDText", 1},
        {"WordTypes.0.ForRegister", 0},
        {"WordTypes.0.ForGraph", 1},
        {"WordTypes.0.CountVisible", 0},
        {"WordTypes.0.CountEditable", 0},
        {"WordTypes.0.CountMin", 2},
        {"WordTypes.0.CountMax", 2},
        {"WordTypes.0.CountDefault", 2},
        {"WordTypes.0.DataBits", 32},
        {"WordTypes.0.LimitEnabled", 1},
        {"WordTypes.0.LimitAddress", 100},
        {"WordTypes.0.LimitCount", 2},
        {"WordTypes.0.ValueEditable", 0},
        {"WordTypes.0.ValueMax", 99999999999.0},
        {"WordTypes.0.ValueMin", -5},
        {"WordTypes.0.ValueDefault", 7},
    };
    // Each value must match exactly, and the path is printed on failure. Entries that were never
    // set above, such as BitTypes.0.ForKey, check the values a new type starts with.
    for (const auto& f : fields)
        EXPECT_EQ(At(dump, f.path), f.expected) << f.path;

    // Reopened, the pages show what was saved.
    Open();
    // Reopened, the bit type page shows the saved radix, the octal maximum and the address format.
    Select("1.5.1");
    EXPECT_EQ(Control<QComboBox>("CBoxRadix1")->currentIndex(), 2);
    EXPECT_EQ(Control<THEXSpinEdit>("SpinEditMax1")->text(), "777"); // octal
    EXPECT_TRUE(Control<QRadioButton>("RbAddrFormat5")->isChecked());
}

TEST_F(EditorWindow, TwoModelsWithOneIdAreNotSaved)
{
    // Two models share ID 30 but have different files, so saving must refuse before asking
    // anything and write no .das file.
    Add(30, "甲", "a30");
    Add(30, "乙", "b30");
    Click("ButtonPlcSave");
    EXPECT_TRUE(Output().contains("设备ID重号: 甲, 乙")) << Output().toStdString();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("错误|请确认"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.das"}).isEmpty());
}

TEST_F(EditorWindow, TypeNamesAreUniqueInTheirList)
{
    Add(25, "新机型", "m25");
    // Node 5 is the bit type list page, where types are added and removed by name.
    Select("1.5");
    ASSERT_EQ(form->CurrentPage()->objectName(), "GroupBoxpty4_0");
    const struct
    {
        const char* typed;
        const char* message; // null: added
    } cases[] = {
        {"M", "已经存在不能添加!"},
        {"   ", "变量名不能为空,请重新输入"},
        {" Y ", nullptr},
        {"Y", "已经存在不能添加!"},
        {"😀", "GBK"},
    };
    // The cases run in order on one shared list: " Y " is trimmed and added as Y, so the later "Y"
    // collides with it, while the blank name and the emoji name are refused.
    for (const auto& c : cases) {
        told.clear();
        Line("EditTypeName", QString::fromUtf8(c.typed));
        Click("ButtonTypeAdd");
        if (c.message) {
            ASSERT_EQ(told.size(), 1) << c.typed;
            EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.message))) << told[0].toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << c.typed;
        }
    }
    // Only Y was added, so the list holds M and Y.
    EXPECT_EQ(catalogue->records()[0]->BitTypes.size(), 2u);
    EXPECT_EQ(form->Tree()->NodeAt("1.5.2")->text(0), "Y");

    // Renaming a type to a name the list holds is refused as well.
    Select("1.5.2");
    told.clear();
    Line("EditLitemname", "M");
    // A rename on a type page is checked against the same list: the duplicate M is refused and the
    // stored name stays Y.
    Change();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(catalogue->records()[0]->BitTypes[1].Name, "Y");

    // Deleting moves the later types up.
    Select("1.5");
    // Row 0 is M; deleting it moves Y to position 1 in both the record and the tree.
    Control<QListWidget>("ListBoxTypeNames")->setCurrentRow(0);
    Click("ButtonTypeDel");
    ASSERT_EQ(catalogue->records()[0]->BitTypes.size(), 1u);
    EXPECT_EQ(catalogue->records()[0]->BitTypes[0].Name, "Y");
    EXPECT_EQ(form->Tree()->NodeAt("1.5.1")->text(0), "Y");
}

TEST_F(EditorWindow, RefusedPagesLeaveTheRecordAsItWas)
{
    Add(25, "新机型", "m25");
    const struct
    {
        const char* path;
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"1.2", "EditPlcDrivefile", "../evil", "驱动文件名"},
        {"1.2", "EditPlcDrivefile", "sub/m25", "驱动文件名"},
        {"1.2", "EditPlcDrivefile", ".m25", "驱动文件名"},
        {"1.2", "EditPlcDrivefile", "m😀", "GBK"},
        {"1", "EditPlcNameEn", "PLC 😀", "设备类型名称(英文)"},
        {"1", "EditVersion", "1,5x", "不是有效的数值"},
        {"1.5.1", "EditFactorA", "a", "不是有效的数值"},
        {"1.6.1", "EditOffsetC", "1.5", "不是有效的数值"},
    };
    for (const auto& c : cases) {
        // Selecting another page first makes the target page reload from the record, which
        // discards text left over from the previous case.
        Select("1.3"); // away and back: the page shows the record again
        Select(c.path);
        told.clear();
        // A copy of the record taken before typing, compared field by field afterwards to show
        // that a refusal writes nothing.
        const TZd740drive before = *catalogue->records()[0];
        Line(c.field, QString::fromUtf8(c.text));
        Change();
        ASSERT_EQ(told.size(), 1) << c.text;
        EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.message)))
            << c.text << ": " << c.text << " " << c.message << " " << told[0].toStdString();
        const TZd740drive& after = *catalogue->records()[0];
        EXPECT_EQ(after.DriveFile, before.DriveFile);
        EXPECT_EQ(after.Captions, before.Captions);
        EXPECT_EQ(after.History, before.History);
        EXPECT_EQ(after.BitTypes, before.BitTypes);
        EXPECT_EQ(after.WordTypes, before.WordTypes);
    }

    // Passwords that differ leave the device page unwritten.
    Select("1");
    told.clear();
    Line("EditPlcNameCn", "改名");
    Tick("CkBoxPassProtect", true);
    Line("EditPassword", "1");
    Line("EditPasswordAgain", "2");
    Change();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith("两次密码不一致，请重新输入密码"));
    // Captions hold GBK bytes, so the unchanged name is compared in its GbkCodec form.
    EXPECT_EQ(catalogue->records()[0]->Captions[0], GbkCodec::fromUnicode("新机型"));
}

TEST_F(EditorWindow, TheAddDialogRefusesUnusableNames)
{
    told.clear();
    // The fill accepts with an unusable driver file. The dialog stays open, so the test rejects it
    // to end the modal loop.
    WhenShown<TFormplcadd>([this](TFormplcadd& d) {
        d.findChild<QLineEdit*>("EditName")->setText("甲");
        d.findChild<QLineEdit*>("EditDriveFile")->setText("../a");
        d.accept();
        EXPECT_TRUE(d.isVisible()); // refused: still open
        d.reject();
    });
    Click("Buttonaddplc");
    // Exactly one message is told and no model is added.
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(catalogue->records().empty());
}

TEST_F(EditorWindow, RadixChoicesAndAddressFormatsSwitchTheFields)
{
    Add(25, "新机型", "m25");
    Select("1.5.1");
    auto* max1 = Control<THEXSpinEdit>("SpinEditMax1");
    // The stored 64 is redisplayed in each radix as the combo changes: octal 100, hex 40, decimal
    // 64.
    max1->SetValue(64);
    Choose("CBoxRadix1", 2);
    EXPECT_EQ(max1->text(), "100");
    Choose("CBoxRadix1", 1);
    EXPECT_EQ(max1->text(), "40");
    Choose("CBoxRadix1", 0);
    EXPECT_EQ(max1->text(), "64");

    auto* maxAdd1 = Control<THEXSpinEdit>("SpinEditMaxAdd1");
    auto* maxAdd2 = Control<THEXSpinEdit>("SpinEditMaxAdd2");
    maxAdd1->SetValue(255);
    maxAdd2->SetValue(15);
    const struct
    {
        int format;
        const char* first;
        const char* second;
        bool secondEnabled;
    } cases[] = {
        {1, "255", "15", false}, {2, "FF", "15", false}, {3, "377", "15", false}, {4, "255", "F", true},
        {5, "255", "17", true},  {6, "FF", "F", true},   {7, "377", "17", true},  {8, "FF", "17", true},
    };
    // Each format sets how the two address fields are shown: 255 appears as 255, FF or 377, and 15
    // as 15, F or 17. The second field is enabled only from format 4 on, and the third in none of
    // these formats.
    for (const auto& c : cases) {
        Control<QRadioButton>(QStringLiteral("RbAddrFormat%1").arg(c.format))->click();
        EXPECT_EQ(maxAdd1->text(), c.first) << c.format;
        EXPECT_EQ(maxAdd2->text(), c.second) << c.format;
        EXPECT_EQ(maxAdd2->isEnabled(), c.secondEnabled) << c.format;
        EXPECT_FALSE(Control<QWidget>("SpinEditMaxAdd3")->isEnabled());
    }
}

TEST_F(EditorWindow, DeletingAModelRemovesItsFile)
{
    Add(25, "新机型", "m25");
    Add(26, "另一个", "m26");
    Click("ButtonPlcSave");
    ASSERT_TRUE(QFile::exists(FilePath("m25")));
    Open();
    Select("1.1");
    // Deletion is enabled only when a model root is selected; here a child node is selected.
    EXPECT_FALSE(form->findChild<QWidget*>("Buttonplcdel")->isEnabled()); // roots only
    Select("1");
    // Answered no, the delete keeps the file; answered yes, the file, the record and the tree node
    // all go and the remaining model becomes the first item.
    answer = false;
    Click("Buttonplcdel");
    EXPECT_TRUE(QFile::exists(FilePath("m25")));
    answer = true;
    asked.clear();
    Click("Buttonplcdel");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("删除|删除新机型\r\n和其驱动文件: "));
    EXPECT_FALSE(QFile::exists(FilePath("m25")));
    EXPECT_EQ(catalogue->records().size(), 1u);
    EXPECT_EQ(form->Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(form->Tree()->topLevelItem(0)->text(0), "另一个");
}

TEST_F(EditorWindow, ClosingSavesLikeTheSaveButton)
{
    Add(25, "新机型", "m25");
    // Closing the window saves the changed model the same way the save button does, so the file
    // exists and the output reports the save.
    form->close();
    EXPECT_TRUE(QFile::exists(FilePath("m25")));
    EXPECT_TRUE(Output().contains("数据更改,已重新保存至"));
}
