// The rules of the alarm list and alarm page rows against the real devroll:
// capacity in both limit modes, the row operations, the text cut, the screen
// number cells, and rows that keep their bit through OK and reopening.

#include "DialogsTestFolder.h"
#include "GbkCodec.h"
#include "TAlarmListPresenter.h"

#include <gtest/gtest.h>

namespace {

using P = TAlarmListPresenter;

// These are PLC codes handed to Prepare; the trailing notes give what devroll offers for each, and
// the capacity and row cases below depend on those row counts and address limits.
constexpr int BuiltInM = 2;          // one type "M", 0..9999, 200 rows
constexpr int BuiltInR = 0;          // one type "R", 127 rows
constexpr int WordAndBit = 3;        // "M%d. %d": a word and a bit 0..7
constexpr int LimitedByAddress = 22; // catalogue sample: type M limited by its largest address 4095/15

// Every row is read, the free row below the last text included, so the expected vectors below end
// in "" wherever the grid offers one.
std::vector<QString> rowsOf(const P& p)
{
    std::vector<QString> rows;
    for (int r = 0; r < p.rowCount(); ++r)
        rows.push_back(p.text(r));
    return rows;
}

// Fills rows by typing into them, the way the grid does: the grid offers one
// free row below the last text, so a gap is made by emptying a row later.
void type(P& p, const std::vector<QString>& texts)
{
    // The first pass puts a non-empty placeholder in each row, so that row r exists before row r +
    // 1 is typed into. The second pass then writes the real texts, and an empty text becomes a gap
    // because the rows after it already hold text. In screen-number mode the placeholder is a
    // number, "0".
    const QString placeholder =
        p.content() == P::Content::ScreenNumbers ? QStringLiteral("0") : QStringLiteral("-");
    for (std::size_t r = 0; r < texts.size(); ++r)
        p.EditText(int(r), placeholder);
    for (std::size_t r = 0; r < texts.size(); ++r)
        p.EditText(int(r), texts[r]);
}

class AlarmListPresenter : public DialogsTest
{};

} // namespace

TEST_F(AlarmListPresenter, AnEmptyListOpensWithOneEmptyRowAndDeleteOff)
{
    P p;
    p.Prepare(BuiltInM);
    // Loading no entries still leaves the one free row the grid offers for typing, and Collect
    // gives nothing back for it.
    p.Load({});
    EXPECT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.text(0), QString());
    EXPECT_EQ(p.typeIndex(), 0);
    EXPECT_EQ(p.types(), QStringList{QStringLiteral("M")});
    EXPECT_EQ(p.BitName(0), QStringLiteral("M0"));
    EXPECT_FALSE(p.CanDelete());
    EXPECT_TRUE(p.CanAdd());
    EXPECT_TRUE(p.Collect().empty());
}

TEST_F(AlarmListPresenter, CapacityInBothLimitModes)
{
    struct Case
    {
        int plc;
        std::int64_t add1, add2;
        int capacity;
    };
    // A built-in type stops at its row count. The address-limited type counts bits from the start
    // address to its last bit 4095.15, sixteen to a word. Started at 4095.15, that leaves one row;
    // started at 0.0, it leaves all 65536.
    const Case cases[] = {
        {BuiltInR, 0, 0, 127},            // row count
        {BuiltInM, 9000, 0, 200},         // the row count, whatever the address
        {LimitedByAddress, 4094, 14, 18}, // 16 x 4095 + 15 - (16 x 4094 + 14) + 1
        {LimitedByAddress, 4095, 15, 1},
        {LimitedByAddress, 0, 0, 16 * 4095 + 15 + 1},
    };
    for (const Case& c : cases) {
        P p;
        p.Prepare(c.plc);
        p.SetAddress(0, c.add1);
        p.SetAddress(1, c.add2);
        EXPECT_EQ(p.Capacity(), c.capacity) << c.plc << " " << c.add1 << "." << c.add2;
    }
}

TEST_F(AlarmListPresenter, AFullListAddsNoRowAndRefusesAddAndInsert)
{
    P p;
    p.Prepare(BuiltInR);
    for (int r = 0; r < 127; ++r)
        p.EditText(r, QStringLiteral("alarm %1").arg(r));
    // The 127th text fills the list, so no free row is opened below it and the count stays at 127,
    // not 128.
    EXPECT_EQ(p.rowCount(), 127);
    EXPECT_FALSE(p.CanAdd());
    EXPECT_FALSE(p.CanInsert());
    EXPECT_FALSE(p.Add(QStringLiteral("one more")));
    p.SetCurrentRow(5);
    EXPECT_FALSE(p.Insert(QStringLiteral("one more")));
    // The refused insert shifts nothing: the last text is still in its row.
    EXPECT_EQ(p.text(126), QStringLiteral("alarm 126"));

    // Near the largest address the rows beyond the capacity go, texts and all.
    P q;
    q.Prepare(LimitedByAddress);
    type(q, {"a", "b", "c", "d"});
    q.SetAddress(0, 4095);
    q.SetAddress(1, 13);
    // From 4095.13 only the bits 13, 14 and 15 remain: 65535 - 65533 + 1 = 3 rows, so "d" is
    // dropped.
    EXPECT_EQ(rowsOf(q), (std::vector<QString>{"a", "b", "c"}));
    EXPECT_FALSE(q.CanAdd());
}

TEST_F(AlarmListPresenter, RowOperations)
{
    struct Case
    {
        const char* what;
        std::vector<QString> typed;
        int current;
        std::function<void(P&)> op;
        std::vector<QString> rows;
        bool canDelete;
    };
    // Each row operation leaves one free empty row at the end. CanDelete is read with the current
    // row where it was set before the operation. It turns false when that row has become the free
    // last row, as after deleting the second of two texts or the only one.
    const Case cases[] = {
        {"add fills the free last row", {"a"}, 0, [](P& p) { p.Add("b"); }, {"a", "b", ""}, true},
        {"an empty input is ignored", {"a"}, 0, [](P& p) { p.Add(""); }, {"a", ""}, true},
        {"insert at the current row", {"a", "b"}, 1, [](P& p) { p.Insert("x"); }, {"a", "x", "b", ""}, true},
        {"insert before the first", {"a"}, 0, [](P& p) { p.Insert("x"); }, {"x", "a", ""}, true},
        {"delete the second of two", {"a", "b"}, 1, [](P& p) { p.Delete(); }, {"a", ""}, false},
        {"delete the first of two", {"a", "b"}, 0, [](P& p) { p.Delete(); }, {"b", ""}, true},
        {"delete the only text", {"a"}, 0, [](P& p) { p.Delete(); }, {""}, false},
        {"delete a gap row", {"a", "", "c"}, 1, [](P& p) { p.Delete(); }, {"a", "c", ""}, true},
        {"typing into the last row opens one more", {"a", "b"}, 0, [](P&) {}, {"a", "b", ""}, true},
    };
    for (const Case& c : cases) {
        P p;
        p.Prepare(BuiltInM);
        type(p, c.typed);
        p.SetCurrentRow(c.current);
        c.op(p);
        EXPECT_EQ(rowsOf(p), c.rows) << c.what;
        EXPECT_EQ(p.CanDelete(), c.canDelete) << c.what;
    }
}

TEST_F(AlarmListPresenter, TextsAreCutAtTwentyFourBytesBetweenCharacters)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    // A Chinese character takes two GBK bytes. Thirteen of them make 26 bytes, so twelve (24
    // bytes) are kept. "a" and twelve make 25 bytes, so the cut falls back to 23 bytes rather than
    // split the last character.
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwx"},
        {"一二三四五六七八九十一二三", "一二三四五六七八九十一二"},
        {"a一二三四五六七八九十一二", "a一二三四五六七八九十一"}, // 25 bytes: the last character would split
        {"温度过高", "温度过高"},
    };
    for (const Case& c : cases) {
        P p;
        p.Prepare(BuiltInM);
        // EditText returns what the cell keeps, so the test sees the cut at once.
        EXPECT_EQ(p.EditText(0, QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_LE(GbkCodec::fromUnicode(p.text(0)).size(), P::MaxTextBytes);
        // Add goes through the same cut. It lands in row 1 because row 0 already holds text and
        // Add fills the free row.
        p.Add(QString::fromUtf8(c.typed));
        EXPECT_EQ(p.text(1), QString::fromUtf8(c.kept)) << c.typed;
    }
}

TEST_F(AlarmListPresenter, GapRowsKeepTheirBitThroughOkAndReopening)
{
    P p;
    p.Prepare(BuiltInM);
    p.SetStation(3);
    p.SetAddress(0, 100);
    type(p, {"first", "", "third"});
    // Only rows with text give entries. AlarmRow is the 1-based row, and the address is the start
    // plus the row offset: row 3 from 100 gives 102. The gap row gives no entry of its own.
    const std::vector<TParameterALM> entries = p.Collect();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].AlarmRow, 1);
    EXPECT_EQ(entries[0].AlarmAddr1, 100);
    EXPECT_EQ(entries[1].AlarmRow, 3);
    EXPECT_EQ(entries[1].AlarmAddr1, 102);
    EXPECT_EQ(entries[1].AlarmStation, 3);
    EXPECT_EQ(entries[1].AlarmText, GbkCodec::fromUnicode(QStringLiteral("third")));

    P again;
    again.Prepare(BuiltInM);
    again.Load(entries);
    // The gap comes back from the AlarmRow numbers, and the free row follows the last text.
    EXPECT_EQ(rowsOf(again), (std::vector<QString>{"first", "", "third", ""}));
    EXPECT_EQ(again.address(0), 100);
    EXPECT_EQ(again.stationNo(), 3);
    EXPECT_EQ(again.Collect(), entries);

    // A list whose first rows were left empty starts where the user put it.
    P late;
    late.Prepare(BuiltInM);
    late.SetAddress(0, 100);
    type(late, {"", "", "third"});
    const auto lateEntries = late.Collect();
    ASSERT_EQ(lateEntries.size(), 1u);
    EXPECT_EQ(lateEntries[0].AlarmAddr1, 102);
    P reopened;
    reopened.Prepare(BuiltInM);
    reopened.Load(lateEntries);
    // The start is worked back from the first entry: 102 - (3 - 1) = 100, so row 3 still names
    // M102.
    EXPECT_EQ(reopened.address(0), 100);
    EXPECT_EQ(reopened.BitName(2), QStringLiteral("M102"));
}

TEST_F(AlarmListPresenter, ListsWithoutUsableRowNumbersArePacked)
{
    std::vector<TParameterALM> entries(3);
    const char* texts[] = {"a", "b", "c"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The addresses stay 50, 51, 52 in every case and only the row numbers change. The
        // expected start therefore shows which row the list is anchored to.
        entries[i].AlarmAddr1 = 50 + int(i);
        entries[i].AlarmText = texts[i];
    }
    struct Case
    {
        std::vector<int> rows;
        std::vector<QString> shown;
        int start;
    };
    // Row numbers are used only when they begin at 1 or above and strictly rise. Otherwise the
    // entries are packed into rows 1, 2, 3. With {2, 3, 4}, the first entry sits in row 2, so the
    // start is 50 - 1 = 49 and row 1 stays empty.
    const Case cases[] = {
        {{0, 0, 0}, {"a", "b", "c", ""}, 50}, // no row numbers at all
        {{2, 2, 3}, {"a", "b", "c", ""}, 50}, // one row twice
        {{3, 1, 2}, {"a", "b", "c", ""}, 50}, // not rising
        {{1, 2, 3}, {"a", "b", "c", ""}, 50},     {{1, 2, 5}, {"a", "b", "", "", "c", ""}, 50},
        {{2, 3, 4}, {"", "a", "b", "c", ""}, 49}, // the first row was left empty
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < 3; ++i)
            entries[i].AlarmRow = c.rows[i];
        P p;
        p.Prepare(BuiltInM);
        p.Load(entries);
        EXPECT_EQ(rowsOf(p), c.shown) << c.rows[0] << c.rows[1] << c.rows[2];
        EXPECT_EQ(p.address(0), c.start) << c.rows[0] << c.rows[1] << c.rows[2];
    }
}

TEST_F(AlarmListPresenter, EachEntryHoldsTheAddressOfItsOwnBit)
{
    // Started at any entry's address, a list names that entry's bit first:
    // also where the rows run over into the next word.
    struct Case
    {
        int plc;
        std::int64_t add1, add2;
    };
    // The WordAndBit list starts at bit 6 of a word with bits 0..7, and the LimitedByAddress list
    // at bit 14 of a 16-bit word. Twenty rows therefore run over into the following words, where
    // the carry must match.
    const Case cases[] = {{BuiltInM, 100, 0}, {WordAndBit, 25, 6}, {4, 25, 10}, {LimitedByAddress, 7, 14}};
    for (const Case& c : cases) {
        P p;
        p.Prepare(c.plc);
        p.SetAddress(0, c.add1);
        p.SetAddress(1, c.add2);
        // Typed in order, each text opens the next row, so all twenty rows hold text and each
        // gives an entry.
        for (int r = 0; r < 20; ++r)
            p.EditText(r, QStringLiteral("t%1").arg(r));
        for (const TParameterALM& e : p.Collect()) {
            P single;
            single.Prepare(c.plc);
            // The entry is re-loaded alone at row 1 with its own address fields and a dummy text.
            // Its first bit must then be the bit the original list showed for that row.
            single.Load({TParameterALM{1, e.AlarmStation, e.AlarmAddr1, e.AlarmAddr2, e.AlarmAddr3,
                                       e.AlarmAddrType, "x", 0}});
            EXPECT_EQ(single.BitName(0), p.BitName(e.AlarmRow - 1)) << c.plc << " row " << e.AlarmRow;
        }
    }
}

TEST_F(AlarmListPresenter, ScreenNumberCells)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        bool acceptedByTheInputBox;
    };
    // EditText trims spaces and turns an out-of-range number into "0", but it keeps a non-number
    // as typed. Acceptable passes only whole numbers from 0 to 255, and an empty cell fails it.
    const Case cases[] = {
        {"300", "0", false},  {" 12 ", "12", true}, {"abc", "abc", false}, {"0", "0", true},
        {"255", "255", true}, {"-1", "0", false},   {"", "", false},       {"1.5", "1.5", false},
    };
    for (const Case& c : cases) {
        P p(P::Content::ScreenNumbers);
        p.Prepare(BuiltInM);
        EXPECT_EQ(p.EditText(0, QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(p.Acceptable(QString::fromLatin1(c.typed)), c.acceptedByTheInputBox) << c.typed;
    }

    P p(P::Content::ScreenNumbers);
    p.Prepare(BuiltInM);
    type(p, {"3", "x", "", "7", " "});
    // Row 1 ("x") is not a number, and row 2 is empty between texts. The blank typed into row 4 is
    // trimmed to nothing after the last text, so it is neither a gap nor an entry: Collect later
    // gives four entries, "3" and "5", "6", "7".
    EXPECT_EQ(p.RowsNotNumbers(), std::vector<int>{1});
    EXPECT_EQ(p.GapRows(), std::vector<int>{2});
    // In screen-number mode, Add refuses a non-number outright.
    EXPECT_FALSE(p.Add(QStringLiteral("abc")));
    p.EditText(1, QStringLiteral("5"));
    p.EditText(2, QStringLiteral("6"));
    EXPECT_TRUE(p.RowsNotNumbers().empty());
    EXPECT_TRUE(p.GapRows().empty());
    const auto entries = p.Collect();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].AlarmText, "3");
    EXPECT_EQ(entries[3].AlarmText, "7");
}
