/*
 * Builds and recognises the emulator's placeholder system programs. make lays out the header, the
 * filler text lines and a trailing sum in a zero-filled buffer. identify accepts bytes only when
 * the magic, the stored length and that sum all agree. A program written into the area by a
 * download can thus be read back as its identifier and version.
 */
#include "PanelSystemProgram.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Sixteen bytes: fifteen characters plus the terminating zero, all of which identify compares.
const char Magic[16] = "ZD740-PANEL-SYS";
const char Title[] = "zd740-panel system program";
constexpr int LineSize = 32;

// Adds the bytes as unsigned values; the cast keeps the total modulo 65536.
quint16 byteSum(const char* data, int count)
{
    quint32 sum = 0;
    for (int i = 0; i < count; ++i)
        sum += quint8(data[i]);
    return quint16(sum);
}

} // namespace

QByteArray PanelSystemProgram::make(int id, int version, int size)
{
    size = std::clamp(size, MinimumSize, MaximumSize);
    QByteArray bytes(size, '\0');
    char* data = bytes.data();
    std::memcpy(data, Magic, sizeof Magic);
    qToLittleEndian<quint16>(quint16(id), data + 16);
    data[18] = char(version);
    qToLittleEndian<quint32>(quint32(size), data + 20);
    // The title is copied without its zero. The zero-filled buffer pads it up to offset 64 and
    // leaves byte 19 at 0.
    std::memcpy(data + 24, Title, sizeof Title - 1);

    // Text lines make the program easy to spot in a memory dump, and the
    // offset in each line shows where a misplaced write went.
    for (int offset = HeaderSize; offset < size - 2; offset += LineSize) {
        // Each line is exactly 32 bytes: 15 + 4 + 2 + 3 + 1 + 5 + 2. id % 10000 and version & 0xFF
        // keep their fields at four and three digits, and any offset up to 0xF400 fits in five hex
        // digits.
        const QByteArray line = QByteArray("zd740-panel id ") +
                                QByteArray::number(id % 10000).rightJustified(4, '0') + " v" +
                                QByteArray::number(version & 0xFF).rightJustified(3, '0') + ' ' +
                                QByteArray::number(offset, 16).toUpper().rightJustified(5, '0') + ".\n";
        // The last line is cut short so it stops before the sum. With size 128, the line at offset
        // 96 keeps 30 of its 32 bytes.
        std::memcpy(data + offset, line.constData(), std::min<qsizetype>(line.size(), size - 2 - offset));
    }
    qToBigEndian<quint16>(byteSum(data, size - 2), data + size - 2);
    return bytes;
}

std::optional<PanelSystemProgram::Info> PanelSystemProgram::identify(const QByteArray& bytes)
{
    if (bytes.size() < HeaderSize || std::memcmp(bytes.constData(), Magic, sizeof Magic) != 0)
        return std::nullopt;
    const char* data = bytes.constData();
    const quint32 size = qFromLittleEndian<quint32>(data + 20);
    if (size < quint32(MinimumSize) || size > quint32(MaximumSize) || size > quint32(bytes.size()))
        return std::nullopt;
    // size is at least 128 here and no larger than bytes, so reading the sum and adding the bytes
    // both stay inside the array.
    if (qFromBigEndian<quint16>(data + size - 2) != byteSum(data, int(size) - 2))
        return std::nullopt;
    return Info{qFromLittleEndian<quint16>(data + 16), quint8(data[18]), int(size)};
}
