#pragma once

#include <QByteArray>

// One 108-byte frame as Designer sends it: A5 A5, the command, the panel
// address (low byte first), the data count n, 100 data bytes and the 16-bit
// byte sum of bytes 0..105, low byte first.
class DownloadFrame
{
public:
    static constexpr int Size = 108;
    static constexpr int MaxData = 100;
    static constexpr int ChecksumOffset = 106;
    static constexpr char Sync = char(0xA5);

    explicit DownloadFrame(const QByteArray& bytes) : bytes_(bytes) {}

    int command() const { return quint8(bytes_[2]); }
    quint16 address() const { return quint16(quint8(bytes_[3]) | quint8(bytes_[4]) << 8); }
    int count() const { return quint8(bytes_[5]); }
    // The first n data bytes; empty when n is beyond the 100 a frame holds.
    QByteArray data() const { return count() <= MaxData ? bytes_.mid(6, count()) : QByteArray(); }
    bool checksumValid() const;

    // 16-bit byte sum of the first count bytes.
    static quint16 byteSum(const QByteArray& bytes, qsizetype count);
    // Whether bytes hold a 108-byte frame whose sum matches.
    static bool checksumValid(const QByteArray& bytes);

private:
    QByteArray bytes_;
};
