#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class TZd740drive;

// The report of one catalogue model ("打印"): a ruled table 1000 dots wide,
// 220 dots for the model and the two section heads plus 20 dots per bit and
// word type. Saved as PNG or BMP where the user chooses, or printed.
class TPlcReport
{
public:
    static constexpr int Width = 1000;
    static QSize SizeFor(int bitTypes, int wordTypes);
    static QImage Draw(const TZd740drive& record);
    // Writes image to path as PNG or BMP, chosen by the suffix; answers the
    // error, empty when written. Any other suffix is refused.
    static QString Save(const QImage& image, const QString& path);

    struct Column
    {
        QString title;
        int width = 0;
    };

    // The texts of the model rows (label, value) and of the type rows.
    static std::vector<std::pair<QString, QString>> ModelRows(const TZd740drive& record);
    static QStringList BitRow(const TZd740drive& record, int i);
    static QStringList WordRow(const TZd740drive& record, int i);

private:
    static int DrawModel(QPainter& p, const TZd740drive& record);
    static int DrawSection(QPainter& p, int y, const QString& title, const std::vector<Column>& columns,
                           const std::vector<QStringList>& rows);
};
