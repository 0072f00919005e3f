/*
 * Checks the model report drawn from a driver record. ThreeBitsTwoWords builds one record in code,
 * and the tests read that record's picture size, its text rows and the files the picture is saved
 * to. The last test builds the same types through the editor window's pages and expects the
 * window's report to come out the same size. It then steps through the pages by tree path and
 * saves each page and the report as pictures under ArtefactPath.
 */
#include "Artefacts.h"
#include "EditorFixture.h"
#include "GbkCodec.h"
#include "TPlcReport.h"
#include "TZd740drive.h"

#include <QImageReader>
#include <QLineEdit>

namespace {

// The two types appended here land at bit type indexes 1 and 2, because BitRow(r, 1) reads X.
// Index 0 is a type the record already holds, and its row shows a hidden part.
TZd740drive ThreeBitsTwoWords()
{
    TZd740drive r;
    r.PlcID = 25;
    // There is one caption per language, with the two Chinese ones stored in GBK. Row 0 of the
    // model rows compares equal to them in Unicode, numbered 1 to 3.
    r.Captions = {GbkCodec::fromUnicode("新机型"), GbkCodec::fromUnicode("新機型"), "New unit"};
    r.DriveFile = "m25";
    r.appendBitType("X");
    r.appendBitType("Y");
    r.BitTypes[1].Parts[0].Radix = 2;
    r.BitTypes[1].AddrFormat = 5;
    r.BitTypes[1].AlarmMaxMode = 1;
    // 0777 is octal for 511. With AddrFormat 5, column 11 of this type's row therefore reads
    // 地址511.7.
    r.BitTypes[1].MaxAdd = {0777, 7, 0};
    // The second appended type gets FactorA 2, which BitRow prints with two decimals in column 6.
    r.BitTypes[2].PackMode = 1;
    r.BitTypes[2].FactorA = 2;
    r.appendWordType("R");
    return r;
}

} // namespace

TEST(PlcReport, IsAThousandDotsWideAndTwentyPerTypeHigh)
{
    const TZd740drive record = ThreeBitsTwoWords();
    // 320 is 100 dots more than the 220 that SizeFor(0, 0) gives for no types. Each call draws a
    // fresh image, and the second one is kept for people to look at.
    EXPECT_EQ(TPlcReport::Draw(record).size(), QSize(1000, 320));
    EXPECT_EQ(TPlcReport::SizeFor(0, 0), QSize(1000, 220));
    EXPECT_TRUE(TPlcReport::Draw(record).save(ArtefactPath("devroll_editor_report.png")));
}

TEST(PlcReport, RowsCarryTheModelAndEveryType)
{
    const TZd740drive r = ThreeBitsTwoWords();
    // The second member of each pair is the row's text. r sets no line settings itself, yet row 9
    // reads 9600,8,1,N.
    const auto model = TPlcReport::ModelRows(r);
    ASSERT_EQ(model.size(), 11u);
    EXPECT_EQ(model[0].second, "1: 新机型 [中]   2: 新機型 [繁]   3: New unit [英]   ");
    EXPECT_EQ(model[6].second, "ID=25");
    EXPECT_EQ(model[9].second, "9600,8,1,N");
    const QStringList y = TPlcReport::BitRow(r, 1);
    EXPECT_EQ(y[1], "X");
    EXPECT_TRUE(y[3].startsWith("八 0~177777 ")) << y[3].toStdString();
    EXPECT_EQ(y[10], "M99.7");
    EXPECT_EQ(y[11], "地址511.7"); // format 5: the word in decimal, the bit in octal
    EXPECT_EQ(TPlcReport::BitRow(r, 2)[6], "2.00 *add1 +0.00*add2 +0");
    EXPECT_EQ(TPlcReport::BitRow(r, 0)[4], "-"); // a hidden part
    EXPECT_EQ(TPlcReport::WordRow(r, 1)[1], "R");
}

TEST(PlcReport, IsSavedAsPngOrBmpWhereAsked)
{
    // One picture is saved under six names. The extension alone picks the format, in either case.
    // A .jpg name, a name with no extension and a folder that does not exist each give a non-empty
    // error.
    const QImage image = TPlcReport::Draw(ThreeBitsTwoWords());
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        const char* format; // null: refused
    } cases[] = {
        {"report.png", "png"},   {"report.PNG", "png"}, {"report.bmp", "bmp"},
        {"report.jpg", nullptr}, {"report", nullptr},   {"missing/report.png", nullptr},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        const QString error = TPlcReport::Save(image, path);
        // An empty error means the file was saved. QImageReader then checks that the bytes really
        // are of the asked format and hold the full 1000 by 320 picture.
        EXPECT_EQ(error.isEmpty(), c.format != nullptr) << c.name;
        if (!c.format)
            continue;
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), c.format) << c.name;
        EXPECT_EQ(reader.size(), QSize(1000, 320));
    }
}

// The window's report is that of the selected model; every page and the
// report are left as pictures for people to look at.
TEST_F(EditorFixture, ScreenshotsOfEveryPage)
{
    // Types X and Y are added on page 1.5 and R on page 1.6, as in ThreeBitsTwoWords, so the
    // window's report has the same size as that record's.
    form->AddModel(25, "新机型", "m25");
    form->SelectPath("1.5");
    for (const char* name : {"X", "Y"}) {
        form->CurrentPage()->findChild<QLineEdit*>("EditTypeName")->setText(name);
        form->CurrentPage()->findChild<QAbstractButton*>("ButtonTypeAdd")->click();
    }
    form->SelectPath("1.6");
    form->CurrentPage()->findChild<QLineEdit*>("EditTypeName")->setText("R");
    form->CurrentPage()->findChild<QAbstractButton*>("ButtonTypeAdd")->click();
    EXPECT_EQ(form->Report().size(), QSize(1000, 320));

    const struct
    {
        const char* path;
        const char* page;
    } pages[] = {
        {"1", "GroupBoxpty0"},     {"1.1", "GroupBoxpty1"},   {"1.2", "GroupBoxpty2"},
        {"1.3", "GroupBoxpty3"},   {"1.4", "GroupBoxpty_jh"}, {"1.5", "GroupBoxpty4_0"},
        {"1.5.2", "GroupBoxpty4"}, {"1.6.1", "GroupBoxpty5"},
    };
    for (const auto& p : pages) {
        ASSERT_TRUE(form->SelectPath(p.path));
        ASSERT_EQ(form->CurrentPage()->objectName(), p.page);
        // Lets the page just shown lay itself out and paint before grab takes its picture.
        QApplication::processEvents();
        EXPECT_TRUE(form->grab().save(ArtefactPath(QStringLiteral("devroll_editor_%1.png").arg(p.page))));
    }
    EXPECT_TRUE(form->Report().save(ArtefactPath("devroll_editor_window_report.png")));
    answer = false; // closing asks to save: keep the scratch folder empty
}
