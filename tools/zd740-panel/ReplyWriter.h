#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

class PanelLine;

// Sends the panel's replies: after a delay, in chunks with pauses, and when
// pacing, at the speed of a real line (10 bits per byte), where a reply can
// start only once the whole frame would have come in and the line is free.
class ReplyWriter : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        int baud = 115200;
        bool pace = false;
        int chunkSize = 0; // 0: the reply in one piece
        int chunkPauseMs = 5;
        int delayMs = 0;
    };

    ReplyWriter(PanelLine* line, const Settings& settings, QObject* parent = nullptr);

    // Counts count received bytes on the line clock; the result is the time,
    // in nanoseconds of the writer's clock, at which the last of them has
    // fully arrived.
    qint64 received(qsizetype count);
    // Time one byte takes on the line.
    qint64 byteTime() const { return 10'000'000'000LL / settings_.baud; }

    // Queues a reply to a frame whose last byte arrived at arrivedAt.
    void send(const QByteArray& reply, qint64 arrivedAt);
    bool idle() const { return queue_.isEmpty(); }

signals:
    void drained();

private:
    struct Segment
    {
        QByteArray bytes;
        qint64 due = 0;
    };

    qsizetype sliceSize() const;
    void writeDue();
    void schedule();

    PanelLine* line_;
    Settings settings_;
    QElapsedTimer clock_;
    qint64 receiveLineFree_ = 0;
    qint64 sendLineFree_ = 0;
    QList<Segment> queue_;
    QTimer timer_;
};
