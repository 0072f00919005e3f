/*
 * Keeps the two 64 KiB areas as byte arrays that start erased to 0xFF. They change only through
 * block erases, writes checked against the area's end, and loads of a whole area. Saving hands a
 * complete area to WriteFileAtomically.
 */
#include "PanelMemory.h"

#include "AtomicFile.h"

#include <QFile>
#include <algorithm>

PanelMemory::PanelMemory() : system_(AreaSize, char(0xFF)), application_(AreaSize, char(0xFF)) {}

void PanelMemory::eraseBlock(Area which, quint16 address)
{
    // Masking with ~(BlockSize - 1) rounds down to the block start, so 0x1234 becomes 0x1200.
    // Since 512 divides 0x10000, the fill never passes the area's end.
    const int start = address & ~(BlockSize - 1);
    std::fill_n(area(which).data() + start, BlockSize, char(0xFF));
}

bool PanelMemory::write(Area which, quint16 address, const QByteArray& bytes)
{
    // The sum is taken in int so it cannot wrap. For example, 32 bytes at 0xFFF0 gives 65552,
    // which is refused.
    if (int(address) + bytes.size() > AreaSize)
        return false;
    char* data = area(which).data() + address;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data[i] = flash_ ? char(data[i] & bytes[i]) : bytes[i];
    return true;
}

bool PanelMemory::load(Area which, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Asking for one byte more than the area holds is how an oversized file shows itself without
    // finding its length first.
    const QByteArray content = file.read(AreaSize + 1);
    if (content.size() > AreaSize) {
        *error = QStringLiteral("%1: larger than the panel's %2 bytes").arg(path).arg(AreaSize);
        return false;
    }
    QByteArray& target = area(which);
    // The fill comes first so that the tail after a short file reads as erased rather than keeping
    // earlier contents.
    target.fill(char(0xFF));
    target.replace(0, content.size(), content);
    return true;
}

bool PanelMemory::save(Area which, const QString& path, QString* error) const
{
    QString reason;
    if (WriteFileAtomically(path, bytes(which), &reason))
        return true;
    *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}
