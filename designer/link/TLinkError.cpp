/*
 * Builds the caption and message of a link error from language keys with defaults, and supplies
 * the three link errors. A message is the looked-up text, then the suffix as it stands, then the
 * reason on its own line when there is one.
 */
#include "TLinkError.h"

#include "LanguageText.h"

namespace {

QString text(int language, int key, const QString& fallback)
{
    // A key of 0 or below has no language entry, so the default is used as it is.
    return key > 0 ? LanguageText(language, key, fallback) : fallback;
}

} // namespace

QString TLinkError::caption(int language) const
{
    return text(language, captionKey, captionDefault);
}

QString TLinkError::message(int language) const
{
    QString message = text(language, textKey, textDefault) + suffix;
    if (!reason.isEmpty())
        message += u'\n' + reason;
    return message;
}

TLinkError TLinkError::NeededFile(const QString& path, const QString& reason)
{
    return {389,
            QStringLiteral("下载数据"),
            390,
            QStringLiteral("找不到下载所需的文件，或文件已损坏"),
            QStringLiteral("\n\n\n") + path,
            reason};
}

TLinkError TLinkError::PortNotOpened(const QString& device, const QString& reason)
{
    return {372,
            QStringLiteral("下载数据"),
            376,
            QStringLiteral("无法打开通信口"),
            device.isEmpty() ? QStringLiteral("!") : QStringLiteral("   %1!").arg(device),
            reason};
}

TLinkError TLinkError::ImageTooLarge(const QString& reason)
{
    return {377,   QStringLiteral("内存空间不够！"), 378, QStringLiteral("画面数据溢出，请调整部分画面"), {},
            reason};
}
