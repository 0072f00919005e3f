/*
 * Renders one catalogue record as a report image and saves it as PNG or BMP. Draw sizes the image
 * from the record's type counts with SizeFor, then stacks the eleven model rows from ModelRows, a
 * bit type section and a word type section, whose rows of strings come from BitRow and WordRow.
 * DrawModel and DrawSection each take the y to start at and return the y below what they drew,
 * which is how the blocks follow one another.
 */
#include "TPlcReport.h"

#include "GbkCodec.h"
#include "TZd740drive.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// Together these fix the height: 11 model rows × 16 plus two heads × 22 is the 220 that SizeFor
// adds to the type rows.
constexpr int ModelRowHeight = 16; // 11 rows
constexpr int HeadHeight = 22;     // one per section
constexpr int TypeRowHeight = 20;
constexpr int LabelWidth = 170;

QString text(const QByteArray& gbk)
{
    return GbkCodec::toUnicode(gbk);
}

QString mark(std::uint8_t flag)
{
    // Used for every yes/no column in both sections: any non-zero flag counts as set.
    return flag ? QStringLiteral("√") : QStringLiteral(" X");
}

QString inRadix(std::uint32_t v, int radix)
{
    // Radix 1 is hex and 2 octal; any other value prints decimal. For example 255 gives "FF" in
    // radix 1 and "377" in radix 2.
    return QString::number(v, radix == 1 ? 16 : radix == 2 ? 8 : 10).toUpper();
}

QString radixName(int radix)
{
    return radix == 1 ? QStringLiteral("HEX") : radix == 2 ? QStringLiteral("八") : QStringLiteral("十");
}

// A part: radix, minimum ~ maximum, default, store position; "-" when hidden.
QString partCell(const Tdriveitem& t, int part)
{
    const Tdrivepart& p = t.Parts[size_t(part)];
    // Part 0 is always printed; parts 1 and 2 show "-" when not visible. The store position uses
    // part + 1 because StorePos[0] belongs to the type value, printed by head.
    if (part > 0 && !p.Visible)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2~%3 默%4 位%5")
        .arg(radixName(p.Radix), inRadix(p.MinValue, p.Radix), inRadix(p.MaxValue, p.Radix),
             inRadix(p.DefValue, p.Radix))
        .arg(t.StorePos[size_t(part + 1)]);
}

QString formula(const Tdriveitem& t)
{
    switch (t.PackMode) {
    case 1:
        // Each mode prints its rule with both factors to two decimals; for example mode 1 with
        // FactorA 2, FactorB 0.5 and OffsetC 3 prints "2.00 *add1 +0.50*add2 +3". Mode 3 prints
        // FactorB first.
        return QString::asprintf("%.2f *add1 +%.2f*add2 +%d", t.FactorA, t.FactorB, t.OffsetC);
    case 2:
        return QString::asprintf("add1/%.2f +add1%%%.2f +%d", t.FactorA, t.FactorB, t.OffsetC);
    case 3:
        return QString::asprintf("(add1-%.2f)*%.2f +%d", t.FactorB, t.FactorA, t.OffsetC);
    default:
        return QStringLiteral("一般");
    }
}

QStringList head(const Tdriveitem& t, int i)
{
    const QString code = t.CodeIsIndex ? QStringLiteral("取序") : QString::number(t.Code);
    // These seven cells fill the first seven columns of both tables, so BitRow and WordRow append
    // only their own columns.
    return {QString::number(i + 1),
            text(t.Name),
            code + QStringLiteral(" 位%1").arg(t.StorePos[0]),
            partCell(t, 0),
            partCell(t, 1),
            partCell(t, 2),
            formula(t)};
}

// The three tables are indexed by AddrFormat − 1: the sample text for the format column, and the
// radix of the word part and of the bit part of an address.
const QString FormatSamples[8] = {"M999", "MFFF", "M777", "M99.F", "M99.7", "MFF.F", "M77.7", "MFF.7"};
constexpr int FormatWordRadix[8] = {0, 1, 2, 0, 0, 1, 2, 1};
constexpr int FormatBitRadix[8] = {0, 0, 0, 1, 2, 1, 2, 2};

QString alarmMax(const TdrivevalueL& t)
{
    // Mode 0 prints a row count; any other mode prints the maximum address in the format's
    // radixes. For example AddrFormat 6 with MaxAdd {255, 15} gives f 5, hex word and bit parts,
    // and "地址FF.F"; f below 3 has no bit part.
    if (t.AlarmMaxMode == 0)
        return QStringLiteral("个数%1").arg(t.AlarmMaxRows);
    const int f = t.AddrFormat >= 1 && t.AddrFormat <= 8 ? t.AddrFormat - 1 : 0;
    QString address = inRadix(t.MaxAdd[0], FormatWordRadix[f]);
    if (f >= 3)
        address += u'.' + inRadix(t.MaxAdd[1], FormatBitRadix[f]);
    return QStringLiteral("地址") + address;
}

// Each row of columns is 1000 dots wide.
const std::vector<TPlcReport::Column> BitColumns = {
    {"序号", 30},      {"名称", 70}, {"类型值", 50}, {"地址一", 140}, {"通道", 140}, {"偏移", 140},
    {"解码公式", 190}, {"灯", 25},   {"键", 25},     {"警", 25},      {"格式", 55},  {"报警最大", 110},
};
const std::vector<TPlcReport::Column> WordColumns = {
    {"序号", 30},    {"名称", 70},      {"类型值", 50},     {"地址一", 125}, {"地址二", 125},
    {"地址三", 125}, {"解码公式", 150}, {"寄存器个数", 70}, {"可改", 30},    {"位数", 30},
    {"动", 22},      {"寄", 22},        {"棒", 22},         {"趋", 22},      {"数值大小范围", 107},
};

} // namespace

QSize TPlcReport::SizeFor(int bitTypes, int wordTypes)
{
    // The height grows 20 dots per type: 3 bit types and 2 word types give 5 × 20 + 220 = 320.
    return {Width, TypeRowHeight * (bitTypes + wordTypes) + 220};
}

std::vector<std::pair<QString, QString>> TPlcReport::ModelRows(const TZd740drive& r)
{
    const QString marks[3] = {QStringLiteral(" [中]   "), QStringLiteral(" [繁]   "),
                              QStringLiteral(" [英]   ")};
    QString names;
    for (int i = 0; i < 3; ++i)
        names += QStringLiteral("%1: ").arg(i + 1) + text(r.Captions[size_t(i)]) + marks[i];
    const QString parity[3] = {QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("E")};
    const QString radix[3] = {QStringLiteral("十进制"), QStringLiteral("十六进制"), QStringLiteral("八进制")};
    QString station = QStringLiteral("范围[%1~%2],  默认值%3,  显示格式:  ")
                          .arg(r.StationMin)
                          .arg(r.StationMax)
                          .arg(r.StationDefault);
    // A station that is unused or not editable replaces the whole line, range included, with
    // "局号不可更改"; out-of-range radix and parity print as decimal and "?".
    station = r.StationUsed && r.StationEditable ? station + radix[r.StationRadix < 3 ? r.StationRadix : 0]
                                                 : QStringLiteral("局号不可更改");
    return {
        {QStringLiteral("设备名称"), names},
        {QStringLiteral("文件名"), text(r.DriveFile) + QStringLiteral(".das")},
        {QStringLiteral("版本号"), QString::asprintf("%.2f", r.History.Version)},
        {QStringLiteral("编辑时间"), text(r.History.EditTime)},
        {QStringLiteral("编辑人"), text(r.History.Editor)},
        {QStringLiteral("备注说明"), text(r.History.Notes).simplified()},
        {QStringLiteral("驱动标号"), QStringLiteral("ID=%1").arg(r.PlcID)},
        {QStringLiteral("系统是否是基于已有设备"),
         r.BasedOnOther ? QStringLiteral("是") : QStringLiteral("否")},
        {QStringLiteral("已有设备标号"), QStringLiteral("Base ID = %1").arg(r.BaseID)},
        {QStringLiteral("通信协议"),
         QStringLiteral("%1,%2,%3,").arg(r.BaudRate).arg(r.DataBits).arg(r.StopBits) +
             (r.Parity < 3 ? parity[r.Parity] : QStringLiteral("?"))},
        {QStringLiteral("设备局号"), station},
    };
}

QStringList TPlcReport::BitRow(const TZd740drive& r, int i)
{
    const TdrivevalueL& t = r.BitTypes[size_t(i)];
    const int f = t.AddrFormat >= 1 && t.AddrFormat <= 8 ? t.AddrFormat - 1 : 0;
    return head(t, i) +
           QStringList{mark(t.ForLamp), mark(t.ForKey), mark(t.ForAlarm), FormatSamples[f], alarmMax(t)};
}

QStringList TPlcReport::WordRow(const TZd740drive& r, int i)
{
    const TdrivevalueD& t = r.WordTypes[size_t(i)];
    const QString count = QStringLiteral("%1~%2 默%3").arg(t.CountMin).arg(t.CountMax).arg(t.CountDefault);
    return head(t, i) + QStringList{count,
                                    mark(t.CountEditable),
                                    QString::number(t.DataBits),
                                    mark(t.ForDText),
                                    mark(t.ForRegister),
                                    mark(t.ForGraph),
                                    mark(t.ForGraph),
                                    QStringLiteral("%1~%2").arg(t.ValueMin).arg(t.ValueMax)};
}

QImage TPlcReport::Draw(const TZd740drive& record)
{
    // The image is sized before anything is drawn, so SizeFor must stay in step with the row and
    // head heights used below.
    QImage image(SizeFor(int(record.BitTypes.size()), int(record.WordTypes.size())), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::black);
    int y = DrawModel(p, record);
    std::vector<QStringList> rows;
    for (int i = 0; i < int(record.BitTypes.size()); ++i)
        rows.push_back(BitRow(record, i));
    y = DrawSection(p, y, QStringLiteral("开 关 量L  个数 %1").arg(rows.size()), BitColumns, rows);
    // rows is reused for the word section, so it is cleared after the bit section is drawn.
    rows.clear();
    for (int i = 0; i < int(record.WordTypes.size()); ++i)
        rows.push_back(WordRow(record, i));
    DrawSection(p, y, QStringLiteral("数 字 量D  个数 %1").arg(rows.size()), WordColumns, rows);
    // The border goes on last, at width-1 and height-1 so it stays inside the image.
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    return image;
}

int TPlcReport::DrawModel(QPainter& p, const TZd740drive& record)
{
    int y = 0;
    for (const auto& [label, value] : ModelRows(record)) {
        p.drawText(QRect(4, y, LabelWidth - 8, ModelRowHeight), Qt::AlignVCenter | Qt::AlignLeft, label);
        p.drawText(QRect(LabelWidth + 4, y, Width - LabelWidth - 8, ModelRowHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, value);
        p.drawLine(LabelWidth, y, LabelWidth, y + ModelRowHeight);
        y += ModelRowHeight;
        p.drawLine(0, y, Width, y);
    }
    return y;
}

int TPlcReport::DrawSection(QPainter& p, int y, const QString& title, const std::vector<Column>& columns,
                            const std::vector<QStringList>& rows)
{
    // The head: the section's name over the first two columns, then the titles.
    QFont bold = p.font();
    bold.setBold(true);
    const QFont plain = p.font();
    p.setFont(bold);
    // The title spans the first three columns (150 dots in both tables), and column titles start
    // from column 3.
    const int titleWidth = columns[0].width + columns[1].width + columns[2].width;
    p.drawText(QRect(4, y, titleWidth - 4, HeadHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.setFont(plain);
    int x = titleWidth;
    for (size_t c = 3; c < columns.size(); ++c) {
        p.drawLine(x, y, x, y + HeadHeight);
        p.drawText(QRect(x, y, columns[c].width, HeadHeight), Qt::AlignCenter, columns[c].title);
        x += columns[c].width;
    }
    y += HeadHeight;
    p.drawLine(0, y, Width, y);
    for (const QStringList& row : rows) {
        x = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                p.drawLine(x, y, x, y + TypeRowHeight);
            p.drawText(QRect(x + 2, y, columns[c].width - 4, TypeRowHeight), Qt::AlignCenter,
                       row.value(int(c)));
            x += columns[c].width;
        }
        y += TypeRowHeight;
        p.drawLine(0, y, Width, y);
    }
    return y;
}

QString TPlcReport::Save(const QImage& image, const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is compared in lower case, so ".PNG" works too; the return is empty on success
    // and a message otherwise.
    if (suffix != u"png" && suffix != u"bmp")
        return QStringLiteral("只能保存为PNG或BMP图片: %1").arg(path);
    if (!image.save(path, suffix == u"png" ? "PNG" : "BMP"))
        return QStringLiteral("文件%1无法写入").arg(path);
    return {};
}
