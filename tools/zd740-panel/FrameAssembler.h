#pragma once

#include <QByteArray>
#include <QList>

// Cuts the received byte stream into frames. Bytes arrive in chunks of any
// size; bytes before a frame start (A5 A5) are dropped.
//
// A 108-byte candidate whose sum does not match is handed out as a bad frame
// (the panel answers it with a NAK) unless another A5 A5 starts inside it: then
// the candidate was most likely noise in front of a real frame, and the
// assembler silently moves on to the later start, so that a frame behind
// garbage is not swallowed.
class FrameAssembler
{
public:
    struct Frame
    {
        QByteArray bytes;
        bool checksumValid = false;
        // Bytes that were already received behind this frame when it was cut
        // out (for the time the frame's last byte arrived).
        qsizetype bytesAfter = 0;
    };

    QList<Frame> feed(const QByteArray& chunk);
    qsizetype pending() const { return buffer_.size(); }

private:
    // Drops everything before the first possible frame start.
    void dropToSync(qsizetype from);

    QByteArray buffer_;
};
