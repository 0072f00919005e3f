#pragma once

#include <QString>

// A failure of the panel link that the user is told about. Caption and text
// come from the language file by key (with a default when the file or key is
// missing); the suffix is appended to the text as it stands (a path, a port
// name) and the reason, when there is one, on a line of its own.
struct TLinkError
{
    int captionKey = 0;
    QString captionDefault;
    int textKey = 0;
    QString textDefault;
    QString suffix;
    QString reason; // plain words for the debug log and the last line of the message

    QString caption(int language) const;
    QString message(int language) const;

    // A file the download needs is missing or unusable: keys 389 and 390,
    // three line breaks and the path.
    static TLinkError NeededFile(const QString& path, const QString& reason);
    // The serial port cannot be opened: key 376 followed by the device.
    static TLinkError PortNotOpened(const QString& device, const QString& reason = {});
    // The download image does not fit the panel's memory: keys 377 and 378.
    static TLinkError ImageTooLarge(const QString& reason = {});
};
