#include "FrameAssembler.h"

#include "DownloadFrame.h"

namespace {

// Index of the first A5 A5 at or after from, or of a lone A5 at the very end
// (it may begin a frame whose second byte has not arrived yet); -1 when none.
qsizetype findSync(const QByteArray& bytes, qsizetype from)
{
    for (qsizetype i = from; i < bytes.size(); ++i) {
        if (bytes[i] != DownloadFrame::Sync)
            continue;
        if (i + 1 == bytes.size() || bytes[i + 1] == DownloadFrame::Sync)
            return i;
    }
    return -1;
}

} // namespace

void FrameAssembler::dropToSync(qsizetype from)
{
    const qsizetype start = findSync(buffer_, from);
    buffer_.remove(0, start < 0 ? buffer_.size() : start);
}

QList<FrameAssembler::Frame> FrameAssembler::feed(const QByteArray& chunk)
{
    QList<Frame> frames;
    buffer_.append(chunk);
    dropToSync(0);
    while (buffer_.size() >= DownloadFrame::Size) {
        const QByteArray candidate = buffer_.left(DownloadFrame::Size);
        if (!DownloadFrame::checksumValid(candidate)) {
            const qsizetype later = findSync(buffer_, 1);
            if (later > 0 && later < DownloadFrame::Size) {
                dropToSync(later);
                continue;
            }
        }
        buffer_.remove(0, DownloadFrame::Size);
        frames.append({candidate, DownloadFrame::checksumValid(candidate), buffer_.size()});
        dropToSync(0);
    }
    return frames;
}
