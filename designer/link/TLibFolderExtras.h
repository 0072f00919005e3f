#pragma once

#include "IDownloadExtras.h"

#include <QString>

// The picture library and the built-in text sets from Designer's lib folder:
// tuku.lis and Imm_menu<language>.dat, and the user's own set
// (TextSetFiles::UserSetPath).
class TLibFolderExtras : public IDownloadExtras
{
public:
    // libFolder empty: the program's lib folder.
    explicit TLibFolderExtras(const QString& libFolder = {});

    std::optional<int> pictureLibraryVersion() const override;
    TLinkResult<TPictureLibraryWrites> pictureLibraryFrames() const override;
    bool hasTextSet(TTextSet set, int language) const override;
    TLinkResult<QByteArray> textResourceImage(TTextSet set, int language) const override;

    // The file of the set a download sends: the user's own or the language's.
    QString textSetPath(TTextSet set, int language) const;

private:
    QString libFolder_;
};
