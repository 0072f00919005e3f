/*
 * Validates frames: the first 106 bytes are summed and compared with the 16-bit sum stored low
 * byte first right behind them.
 */
#include "DownloadFrame.h"

quint16 DownloadFrame::byteSum(const QByteArray& bytes, qsizetype count)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += quint8(bytes[i]);
    // Wraps modulo 65536, so a running sum of 0x10203 yields 0x0203.
    return quint16(sum);
}

bool DownloadFrame::checksumValid(const QByteArray& bytes)
{
    if (bytes.size() < Size)
        return false;
    const quint16 stored = quint16(quint8(bytes[ChecksumOffset]) | quint8(bytes[ChecksumOffset + 1]) << 8);
    return stored == byteSum(bytes, ChecksumOffset);
}

bool DownloadFrame::checksumValid() const
{
    return checksumValid(bytes_);
}
