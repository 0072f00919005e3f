#pragma once

#include <QByteArray>

// Where the download protocol writes its frames: the serial port, or a fake
// in tests.
class IFramePort
{
public:
    virtual ~IFramePort() = default;
    // Hands one frame to the port and tells it how many reply bytes to wait
    // for before passing them on. False when the port is closed or the write
    // failed.
    virtual bool writeFrame(const QByteArray& frame, int replyLength) = 0;
    virtual void close() = 0;
};
