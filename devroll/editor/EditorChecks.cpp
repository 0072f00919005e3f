/*
 * Checks and parses the texts the editor's pages take from the user. The refusal checks answer the
 * message to show, or an empty text when the text may be stored. The readers answer a number, or
 * nothing. DriveFileRefusal applies its own name rules first and then the same GBK check every
 * page uses.
 */
#include "EditorChecks.h"

#include "GbkCodec.h"

#include <QLocale>
#include <algorithm>

QString EditorChecks::GbkRefusal(const QString& field, const QString& text)
{
    const QString bad = GbkCodec::unencodableChars(text);
    if (bad.isEmpty())
        return {};
    // The two-argument arg fills %1 and %2 in one pass, so a field name that holds a percent sign
    // is not substituted again.
    return QStringLiteral("\"%1\"中有GBK编码不能保存的字符: %2\r\n请改用其他字符").arg(field, bad);
}

QString EditorChecks::DriveFileRefusal(const QString& name)
{
    const bool control =
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c == u'\x7f'; });
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name.contains(QStringLiteral("..")) || name.startsWith(u'.') || control)
        return QStringLiteral("驱动文件名\"%1\"不可用: 只能是一个文件名,\r\n"
                              "不能为空,不能含有\"/\"、\"\\\"或\"..\",也不能以\".\"开头")
            .arg(name);
    return GbkRefusal(QStringLiteral("驱动文件名"), name);
}

std::optional<double> EditorChecks::ReadDouble(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok)
        return v;
    // Reached only when the C-locale parse fails. So "1.5" always reads, and a form from the
    // user's locale, such as a decimal comma where the locale uses one, is tried second.
    const double local = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(local) : std::nullopt;
}

std::optional<int> EditorChecks::ReadInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString EditorChecks::NotANumber(const QString& text)
{
    return QStringLiteral("\"%1\"不是有效的数值").arg(text);
}
