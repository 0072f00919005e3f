#pragma once

#include <QString>

// What the download protocol reports to the window or controller above it.
class IDownloadListener
{
public:
    virtual ~IDownloadListener() = default;
    // The frame gauge: position of maximum (the number of frames - 1). Set to
    // 0 at every start; advanced per frame only while the download list runs.
    virtual void onFrameGauge(int position, int maximum) = 0;
    // Every frame of the list was answered: 17 after the query list, 16 after
    // the download list.
    virtual void onStageEnd(int step) = 0;
    // The panel did not answer: the port is closed and the list emptied.
    virtual void onFailed(const QString& text) = 0;
    // The user confirmed the cancel: the port is closed and the list emptied.
    virtual void onCancelled() = 0;
};
