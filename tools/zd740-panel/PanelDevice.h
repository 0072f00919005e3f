#pragma once

#include "DownloadFrame.h"
#include "PanelMemory.h"

#include <QByteArray>
#include <QString>

// The panel's side of the download conversation: carries out one frame on
// the panel memory and gives the reply the panel sends back.
//
// Replies to commands 1 to 4 (and 9) are 6 bytes: A5 A5, the command, 0xAA
// (done) or 0x55 (refused), and the 16-bit sum of the first four, low byte
// first. Commands 5, 6, 7 and 10 get 108 bytes laid out like a frame, command
// 8 gets 100 bytes.
class PanelDevice
{
public:
    // What the panel reports in its status report.
    struct Status
    {
        int systemVersion = 0;
        int picturesVersion = 0;
        int language = 0;
        int id = 0;
    };

    struct Answer
    {
        QByteArray reply;
        QString note;               // for the frame log: what the panel did
        bool endOfDownload = false; // command 6
    };

    static constexpr quint8 Ack = 0xAA;
    static constexpr quint8 Nak = 0x55;
    static constexpr quint16 ApplicationStart = 0x0800;
    static constexpr quint16 PictureIndex = 0xF000;

    PanelDevice(PanelMemory& memory, const Status& status) : memory_(memory), status_(status) {}

    // frame must carry a valid checksum.
    Answer handle(const DownloadFrame& frame);

    const Status& status() const { return status_; }
    void setStatus(const Status& status) { status_ = status; }

    // Takes over the identifier and version of an intact system program in
    // the system area and the picture library version of an index in the
    // application memory, as the panel reads them when it starts. The flags
    // say which to look at.
    QString adoptFromMemory(bool systemProgram, bool pictures);

    // The 6-byte replies.
    static QByteArray shortReply(int command, quint8 result);

private:
    Answer erase(PanelMemory::Area area, const DownloadFrame& frame);
    Answer write(PanelMemory::Area area, const DownloadFrame& frame);
    Answer prepare();
    Answer statusReport() const;
    Answer endDownload();
    Answer writeFactoryData(const DownloadFrame& frame);
    Answer readFactoryData() const;
    Answer setClock(const DownloadFrame& frame);
    Answer readClock() const;
    bool applicationValid() const;
    void noteWrite(PanelMemory::Area area, quint16 address, int count);

    PanelMemory& memory_;
    Status status_;
    // What this download changed, for the values the panel reports afterwards.
    bool systemWritten_ = false;
    bool pictureIndexWritten_ = false;
    QByteArray factoryData_ = QByteArray(DownloadFrame::MaxData, '\0');
    qint64 clockOffsetSeconds_ = 0;
};
