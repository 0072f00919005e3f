/*
 * Builds the ordered frame lists for the two download stages. The query list is a prepare frame
 * followed by a status request. The download list places the optional system, picture, image and
 * text-resource frames between a prepare frame with an invalid mark and a final valid mark on the
 * application area. The size checks run first, so an oversized part yields an error and no list.
 */
#include "SendLists.h"

#include "DownloadFrames.h"
#include "PanelCommands.h"

namespace {

void append(TSendList& list, const TSendList& frames)
{
    // Adds frames after what list already holds and keeps their order; an empty frames list
    // changes nothing.
    list.insert(list.end(), frames.begin(), frames.end());
}

} // namespace

TSendList BuildQueryList()
{
    return {PrepareFrame(), MakeFrame(QueryStatus, 0x0000)};
}

TLinkResult<TSendList> BuildDownloadList(const TDownloadListParts& parts)
{
    // The limit is the room from the part's start address to the next area: an image of 45056
    // bytes passes, and one of 45057 is refused.
    if (parts.image && parts.image->size() > MaxImageBytes)
        return TLinkError::ImageTooLarge(QStringLiteral("The screen data take %1 bytes; the panel holds %2.")
                                             .arg(parts.image->size())
                                             .arg(MaxImageBytes));
    // 0x10000 - 0xF200 leaves 3584 bytes for the text resource. It is refused with the same
    // ImageTooLarge error as the image.
    if (parts.textResource && parts.textResource->size() > MaxTextResourceBytes)
        return TLinkError::ImageTooLarge(
            QStringLiteral("The built-in texts take %1 bytes; the panel holds %2.")
                .arg(parts.textResource->size())
                .arg(MaxTextResourceBytes));

    TSendList list;
    // System frames go out even before the prepare frame.
    if (parts.systemFrames)
        append(list, *parts.systemFrames);
    list.push_back(PrepareFrame());
    // The panel must not start an application that is only half written.
    list.push_back(MakeFrame(EraseApplicationBlock, ApplicationAddress));
    list.push_back(MakeFrame(WriteApplication, ApplicationAddress, QByteArray("\xFF\xFF", 2)));
    if (parts.pictureFrames)
        append(list, *parts.pictureFrames);
    if (parts.image)
        append(list,
               CutIntoFrames(*parts.image, ApplicationAddress, EraseApplicationBlock, WriteApplication));
    // The text resource uses the same erase and write commands as the image, only from its own
    // address.
    if (parts.textResource)
        append(list, CutIntoFrames(*parts.textResource, TextResourceAddress, EraseApplicationBlock,
                                   WriteApplication));
    // This write comes after all image and text frames, so the valid mark is sent only once they
    // have all gone out.
    list.push_back(MakeFrame(WriteApplication, ApplicationAddress, QByteArray("\x55\xAA", 2)));
    list.push_back(MakeFrame(FinishDownload, 0x0000));
    return list;
}
