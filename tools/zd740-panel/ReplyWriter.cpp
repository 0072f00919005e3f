/*
 * Times replies against a nanosecond clock that starts at construction. send splits a reply into
 * segments with due times, writeDue writes the segments that are due, and schedule arms a
 * single-shot timer for the next one. drained is emitted each time writeDue finds the queue empty.
 * received uses the same clock, so the arrival time it returns can go straight into send.
 */
#include "ReplyWriter.h"

#include "PanelLine.h"

#include <algorithm>

ReplyWriter::ReplyWriter(PanelLine* line, const Settings& settings, QObject* parent)
    : QObject(parent), line_(line), settings_(settings)
{
    // Keeping the baud at 1 or more keeps byteTime from dividing by zero.
    settings_.baud = std::max(settings_.baud, 1);
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ReplyWriter::writeDue);
}

qint64 ReplyWriter::received(qsizetype count)
{
    const qint64 now = clock_.nsecsElapsed();
    if (!settings_.pace)
        return now;
    // Bytes of one burst count as arriving back to back. At 115200 baud a byte takes 86805 ns, so
    // 10 bytes read at once finish 868050 ns after now, or after the previous burst if that ends
    // later.
    receiveLineFree_ = std::max(receiveLineFree_, now) + count * byteTime();
    return receiveLineFree_;
}

qsizetype ReplyWriter::sliceSize() const
{
    if (settings_.chunkSize > 0)
        return settings_.chunkSize;
    // Paced replies trickle out about a millisecond's worth at a time, so that
    // the PC sees them grow as from a real line.
    if (settings_.pace)
        return std::max(1, settings_.baud / 10'000);
    return 0;
}

void ReplyWriter::send(const QByteArray& reply, qint64 arrivedAt)
{
    const qint64 pause = qint64(settings_.chunkPauseMs) * 1'000'000;
    // The start is the latest of three times: the delayed arrival, the end of the previous paced
    // reply, and the last queued segment. Replies therefore never overtake one another.
    qint64 at = std::max({arrivedAt + qint64(settings_.delayMs) * 1'000'000, sendLineFree_,
                          queue_.isEmpty() ? 0 : queue_.last().due});
    const qsizetype slice = sliceSize() > 0 ? sliceSize() : reply.size();
    for (qsizetype offset = 0; offset < reply.size(); offset += slice) {
        const QByteArray piece = reply.mid(offset, slice);
        if (settings_.pace)
            at += piece.size() * byteTime();
        queue_.append({piece, at});
        if (settings_.chunkSize > 0)
            at += pause;
    }
    if (settings_.pace)
        sendLineFree_ = at;
    // Calling writeDue at once sends any segments already due without waiting for the timer.
    writeDue();
}

void ReplyWriter::writeDue()
{
    const qint64 now = clock_.nsecsElapsed();
    QByteArray out;
    while (!queue_.isEmpty() && queue_.first().due <= now) {
        out.append(queue_.takeFirst().bytes);
        // Chunks leave one by one, each in its own write.
        if (settings_.chunkSize > 0)
            break;
    }
    if (!out.isEmpty())
        line_->write(out);
    schedule();
    if (queue_.isEmpty())
        emit drained();
}

void ReplyWriter::schedule()
{
    if (queue_.isEmpty()) {
        timer_.stop();
        return;
    }
    const qint64 wait = queue_.first().due - clock_.nsecsElapsed();
    // The wait is rounded up to whole milliseconds, so 1.2 ms becomes 2 ms and the timer never
    // fires early. An overdue segment gets 0.
    timer_.start(int(std::max<qint64>(0, (wait + 999'999) / 1'000'000)));
}
