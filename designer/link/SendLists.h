#pragma once

#include "TLinkResult.h"
#include "Tsenddata.h"

#include <QByteArray>
#include <optional>

// The send lists of the two stages of a download.

// Panel addresses of the application memory.
inline constexpr int ApplicationAddress =
    0x0800; // the download image; its first two bytes are the validity mark
inline constexpr int PictureLibraryAddress = 0xB800;
inline constexpr int TextResourceAddress = 0xF200;
inline constexpr int MaxImageBytes = PictureLibraryAddress - ApplicationAddress; // 45056
inline constexpr int MaxTextResourceBytes = 0x10000 - TextResourceAddress;

// Stage 1: make the panel ready, then ask for its status report.
TSendList BuildQueryList();

// What goes into the stage-15 list; a part that is absent is left out.
struct TDownloadListParts
{
    std::optional<TSendList> systemFrames;  // the panel's system program (BuildSystemFrames)
    std::optional<TSendList> pictureFrames; // the picture library
    std::optional<QByteArray> image;        // the download image of the project
    std::optional<QByteArray> textResource; // the built-in text resource image
};

// Stage 15, in the order the panel needs: system program, prepare frame,
// application marked invalid, picture library, image, text resources,
// application marked valid, end of download. An image or resource image that
// does not fit its area is refused (keys 377 and 378).
TLinkResult<TSendList> BuildDownloadList(const TDownloadListParts& parts);
