#pragma once

#include "PictureLibraryFile.h"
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
    // Its frames, from 0xB800 with commands 3 and 4, and the pictures it left out.
    virtual TLinkResult<TPictureLibraryWrites> pictureLibraryFrames() const = 0;
    // Whether the text set a download would send (the user's own, or the
    // language's) is there to be sent.
    virtual bool hasTextSet(TTextSet set, int language) const = 0;
    // The resource image of a text set, to be loaded at 0xF200.
    virtual TLinkResult<QByteArray> textResourceImage(TTextSet set, int language) const = 0;
};

// A program that has neither a picture library nor text sets to send.
class TNoDownloadExtras : public IDownloadExtras
{
public:
    std::optional<int> pictureLibraryVersion() const override { return std::nullopt; }
    TLinkResult<TPictureLibraryWrites> pictureLibraryFrames() const override
    {
        return TPictureLibraryWrites{};
    }
    bool hasTextSet(TTextSet, int) const override { return false; }
    TLinkResult<QByteArray> textResourceImage(TTextSet, int) const override { return QByteArray(); }
};
