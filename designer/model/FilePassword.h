#pragma once

#include <QByteArray>
#include <QString>

// The password that guards a project file against being opened. The file
// keeps it scrambled (every byte complemented, the order reversed), which
// keeps it out of sight but not secret: anyone with the file can turn it
// back. It keeps casual users out; it is not encryption.
namespace FilePassword {

// The most characters a password may have.
constexpr int MaxLength = 10;

// The recovery code: it opens every protected file, for the owner who
// forgot the password.
inline const QString RecoveryCode = QStringLiteral("5301");

// The scrambled form of bytes; the same operation turns it back.
QByteArray Scramble(const QByteArray& bytes);
// The scrambled form of a typed password (GBK, as the file keeps texts).
QByteArray FromTyped(const QString& typed);
// The typed password of a scrambled form.
QString ToTyped(const QByteArray& scrambled);

// Whether what was typed opens a file protected by stored (scrambled): the
// recovery code in any letter case, or exactly the password.
bool Opens(const QString& typed, const QByteArray& stored);

} // namespace FilePassword
