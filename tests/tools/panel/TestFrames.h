#pragma once

#include <QByteArray>
#include <QList>

// Frames as Designer sends them, built here independently of the emulator.
namespace TestFrames {

// n is the data count unless count says otherwise (the prepare frame's 0xFF).
inline QByteArray frame(int command, int address, const QByteArray& data = {}, int count = -1)
{
    QByteArray f(108, '\0');
    f[0] = char(0xA5);
    f[1] = char(0xA5);
    f[2] = char(command);
    f[3] = char(address & 0xFF);
    f[4] = char((address >> 8) & 0xFF);
    f[5] = char(count < 0 ? data.size() : count);
    f.replace(6, data.size(), data);
    quint32 sum = 0;
    for (int i = 0; i < 106; ++i)
        sum += quint8(f[i]);
    f[106] = char(sum & 0xFF);
    f[107] = char((sum >> 8) & 0xFF);
    return f;
}

inline QByteArray prepare()
{
    return frame(3, 0x0000, {}, 0xFF);
}

// The erase and write frames of bytes from base: per 512-byte block one
// erase frame, then writes of at most 100 bytes.
inline QList<QByteArray> cut(const QByteArray& bytes, int base, int eraseCommand, int writeCommand)
{
    QList<QByteArray> frames;
    for (int block = 0; block < bytes.size(); block += 512) {
        frames << frame(eraseCommand, base + block);
        const int blockEnd = qMin<int>(block + 512, bytes.size());
        for (int at = block; at < blockEnd; at += 100)
            frames << frame(writeCommand, base + at, bytes.mid(at, qMin(100, blockEnd - at)));
    }
    return frames;
}

// The reply's acknowledgement byte, or -1 for a reply that is no 6-byte
// answer to command.
inline int replyCode(const QByteArray& reply, int command)
{
    if (reply.size() != 6 || quint8(reply[0]) != 0xA5 || quint8(reply[1]) != 0xA5 ||
        reply[2] != char(command))
        return -1;
    return quint8(reply[3]);
}

constexpr int Ack = 0xAA;
constexpr int Nak = 0x55;

} // namespace TestFrames
