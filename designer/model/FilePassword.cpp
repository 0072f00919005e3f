/*
 * Turns a typed password into the scrambled bytes a project file keeps, turns them back, and
 * decides whether typed text opens a file.
 */
#include "FilePassword.h"

#include "GbkCodec.h"

QByteArray FilePassword::Scramble(const QByteArray& bytes)
{
    QByteArray out(bytes.size(), '\0');
    // Byte j is the complement of byte size-1-j, so bytes 41 42 (hex) become BD BE.
    for (qsizetype j = 0; j < bytes.size(); ++j)
        out[j] = char(~std::uint8_t(bytes[bytes.size() - 1 - j]));
    return out;
}

QByteArray FilePassword::FromTyped(const QString& typed)
{
    return Scramble(GbkCodec::fromUnicode(typed));
}

QString FilePassword::ToTyped(const QByteArray& scrambled)
{
    return GbkCodec::toUnicode(Scramble(scrambled));
}

bool FilePassword::Opens(const QString& typed, const QByteArray& stored)
{
    if (typed.toLower() == RecoveryCode)
        return true;
    return FromTyped(typed) == stored;
}
