#pragma once

#include "TDownloadPlan.h"
#include "TLinkResult.h"
#include "Tsenddata.h"

#include <QByteArray>
#include <optional>

// What a download may carry besides the project and the system program: the
// panel's picture library and the built-in text sets. Their sources plug in
// here; a program without them downloads without them.
class IDownloadExtras
{
public:
    virtual ~IDownloadExtras() = default;

    // The version of the picture library this program would send, nothing
    // when it has none.
    virtual std::optional<int> pictureLibraryVersion() const = 0;
    // Its frames, from 0xB800 with commands 3 and 4.
    virtual TLinkResult<TSendList> pictureLibraryFrames() const = 0;
    // Whether a built-in text set can be made at all.
    virtual bool hasTextSets() const = 0;
    // The resource image of a text set, to be loaded at 0xF200.
    virtual TLinkResult<QByteArray> textResourceImage(TTextSet set, int language) const = 0;
};

// A program that has neither a picture library nor text sets to send.
class TNoDownloadExtras : public IDownloadExtras
{
public:
    std::optional<int> pictureLibraryVersion() const override { return std::nullopt; }
    TLinkResult<TSendList> pictureLibraryFrames() const override { return TSendList{}; }
    bool hasTextSets() const override { return false; }
    TLinkResult<QByteArray> textResourceImage(TTextSet, int) const override { return QByteArray(); }
};
