/*
 * Saves and opens project files. Save encodes the prefix and the project record into one buffer
 * and writes it atomically. Open reads the whole file under a size cap and hands the bytes to
 * parse. Parse runs CheckProjectBytes, then the version test and the password callback, and only
 * then loads the record into a fresh TProgramObj, which must end exactly where the trailer starts.
 * Every failure comes back as a Result with an Error code and, where known, the offset and field
 * from EReadError, which Result::message turns into language-file text or a plain English
 * sentence.
 */
#include "ProjectFile.h"

#include "AtomicFile.h"
#include "EReadError.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

#include <new>

namespace {

// Far beyond any real project (10000 screens of 100 objects); a larger file
// is not read into memory at all.
constexpr qint64 MaxProjectBytes = 256 * 1024 * 1024;
// The magic string and the length that close every project file.
constexpr qsizetype TrailerBytes = 2 + 12 + 1 + 8;

// Builds an error Result with no project; offset stays -1, so message() adds no place line for it.
ProjectFile::Result failure(ProjectFile::Error error, const QString& path, const QString& detail = {})
{
    ProjectFile::Result result;
    result.error = error;
    result.path = path;
    result.detail = detail;
    return result;
}

// Adds where the reader stopped, the byte offset and the field name from the EReadError, which
// place() fills into language text 1205.
ProjectFile::Result readFailure(ProjectFile::Error error, const QString& path, const EReadError& e)
{
    ProjectFile::Result result = failure(error, path, QString::fromStdString(e.what()));
    result.offset = e.offset();
    result.field = QString::fromStdString(e.field());
    return result;
}

// The closing string of every project file, as it stands in the bytes.
QByteArray trailerMark()
{
    // The magic goes through the same string writer a saved project uses, so the mark compares
    // byte for byte with what a file holds.
    TBinaryWriter out;
    out.string(TProgramObj::Magic);
    return out.data();
}

// A file that starts as a project does but lacks the closing mark has lost
// its end (a copy or a download that stopped half way).
bool isCutShort(const QByteArray& bytes, const ProjectFile::Header& header)
{
    const QByteArray mark = trailerMark();
    // A file no longer than the prefix has nothing after it to judge, so it counts as not a
    // project rather than cut short.
    if (bytes.size() <= ProjectFile::PrefixBytes)
        return false;
    const QByteArray opening = bytes.mid(ProjectFile::PrefixBytes, mark.size());
    // Either the header check got past the magic, or the bytes after the prefix are a leading
    // piece of the mark, as in a file cut inside the magic itself.
    const bool opens = header.startsAsProject || mark.startsWith(opening);
    // The closing mark counts only where it cannot be the opening one.
    const qsizetype closing = bytes.size() - TrailerBytes;
    // A 20-byte file gives closing 20-23 = -3, below 8 plus the mark size, so it is cut short
    // without comparing the trailer bytes.
    return opens &&
           (closing < ProjectFile::PrefixBytes + mark.size() || bytes.mid(closing, mark.size()) != mark);
}

// Where reading a cut file runs out: the project is read as far as it goes.
ProjectFile::Result cutShort(const QByteArray& bytes, const QString& path)
{
    ProjectFile::Result result = failure(ProjectFile::Error::CutShort, path,
                                         QStringLiteral("the file ends early at byte %1").arg(bytes.size()));
    result.offset = bytes.size();
    try {
        TBinaryReader in(bytes);
        in.skip(ProjectFile::PrefixBytes, "file prefix");
        // Loads into a throwaway project with an empty context, only to find where reading runs
        // out; what was loaded is discarded.
        TProgramObj project{TObjectContext{}};
        project.LoadFromStream(in, {});
        in.string("trailer");
        in.i64("trailer");
    } catch (const EReadError& e) {
        result = readFailure(ProjectFile::Error::CutShort, path, e);
    } catch (const std::bad_alloc&) {
    }
    // readFailure does not carry the size, so it is set after every path, including an
    // out-of-memory stop that keeps the end-of-file place.
    result.size = bytes.size();
    return result;
}

// A language text, or nothing when there is no language file or it lacks
// the key.
QString languageText(const ProjectFile::LanguageText& text, int key)
{
    // A missing callback and the word unknown both count as no text, so callers fall back to their
    // built-in English.
    const QString t = text ? text(key) : QString();
    return t == QLatin1String("unknown") ? QString() : t;
}

// The reader's own words on lines of their own after the plain sentence.
QString withDetail(const QString& message, const QString& detail)
{
    return detail.isEmpty() ? message : message + QLatin1Char('\n') + detail;
}

QString place(const ProjectFile::Result& r, const ProjectFile::LanguageText& text)
{
    if (r.offset < 0)
        return {};
    const QString field = r.field.isEmpty() ? QStringLiteral("-") : r.field;
    const QString words = languageText(text, 1205);
    // Key 1205 takes the offset as %1 and the field as %2; an empty field shows as a dash.
    return words.isEmpty() ? QString() : words.arg(r.offset).arg(field);
}

QString notAFile(const ProjectFile::Result& r, const ProjectFile::LanguageText& text)
{
    using P = RegularFile::Problem;
    // Folder picks 1200, NotRegular 1201, and every other problem 1202, the only key that also
    // takes the check's reason as %2.
    const int key = r.file.problem == P::Folder ? 1200 : r.file.problem == P::NotRegular ? 1201 : 1202;
    const QString words = languageText(text, key);
    if (words.isEmpty())
        return r.file.describe(r.path);
    return key == 1202 ? words.arg(r.path, r.file.reason) : words.arg(r.path);
}

} // namespace

QString ProjectFile::Result::message(const LanguageText& text) const
{
    const auto lang = [&text](int key) {
        return languageText(text, key);
    };
    switch (error) {
    case Error::None:
        return {};
    case Error::MissingFile:
        // Key 295 is followed directly by the path, with no separator added.
        if (!lang(295).isEmpty())
            return lang(295) + path;
        return path + QStringLiteral(": the file does not exist");
    case Error::NotAFile:
        return notAFile(*this, text);
    case Error::NotAProject:
        if (!lang(285).isEmpty())
            return withDetail(lang(285) + QStringLiteral(": ") + path, detail);
        return withDetail(path + QStringLiteral(": not a project file of this program"), detail);
    case Error::CutShort:
        if (!lang(1204).isEmpty())
            return withDetail(lang(1204).arg(path).arg(size), withDetail(place(*this, text), detail));
        return withDetail(path + QStringLiteral(": the project file is cut short and cannot be opened: "
                                                "it ends after %1 bytes")
                                     .arg(size),
                          detail);
    case Error::NewerVersion: {
        // A file needing 2.45 gives " 2.45.*.* ", which stands between the texts of keys 392 and
        // 393.
        const QString version = QStringLiteral(" %1.%2.*.* ").arg(fileMajor).arg(fileMinor);
        if (!lang(392).isEmpty())
            return lang(392) + version + lang(393) + QStringLiteral("   ");
        return path + QStringLiteral(": the file needs program version") + version +
               QStringLiteral("or later");
    }
    case Error::PasswordRefused:
        // No language key is used here; the detail is appended after a semicolon only when one was
        // set.
        return path + QStringLiteral(": the file is protected by a password") +
               (detail.isEmpty() ? QString() : QStringLiteral("; ") + detail);
    case Error::LoadFailed:
        if (!lang(1203).isEmpty())
            return withDetail(lang(1203).arg(path), withDetail(place(*this, text), detail));
        return withDetail(path + QStringLiteral(": the project file is damaged and cannot be opened"),
                          detail);
    case Error::WriteFailed:
        return path + QStringLiteral(": the project cannot be written: ") + detail;
    }
    // Reached only for an Error value outside the cases above.
    return {};
}

QByteArray ProjectFile::makePrefix(int language, int systemVersion, int libraryVersion)
{
    TBinaryWriter out;
    // Two program version bytes, the narrowed system and library versions, then the 4-byte
    // language: 1+1+1+1+4 fills the 8 prefix bytes exactly.
    out.u8(ProgramMajor);
    out.u8(ProgramMinor);
    out.u8(std::uint8_t(systemVersion));
    out.u8(std::uint8_t(libraryVersion));
    out.i32(language);
    return out.data();
}

QByteArray ProjectFile::encode(TProgramObj& project, const QByteArray& prefix,
                               const ProjectProgress& progress)
{
    TBinaryWriter out;
    // Keeps the project record at offset 8 whatever prefix the caller passes, which
    // CheckProjectBytes and parse rely on when they skip the prefix.
    out.fixed(prefix, PrefixBytes);
    project.SaveToStream(out, progress);
    return out.data();
}

ProjectFile::Result ProjectFile::save(TProgramObj& project, const QString& path, const QByteArray& prefix,
                                      const ProjectProgress& progress)
{
    QString error;
    // The project's flags and path below change only once WriteFileAtomically has reported
    // success.
    if (!WriteFileAtomically(path, encode(project, prefix, progress), &error))
        return failure(Error::WriteFailed, path, error);
    project.Modified = false;
    project.FilePath = path;
    // FilePath keeps the path as given, FileName a lower-cased copy.
    project.FileName = path.toLower();
    Result result;
    result.path = path;
    // Reports at most the first 8 bytes of the prefix that was passed in.
    result.prefix = prefix.left(PrefixBytes);
    return result;
}

ProjectFile::Result ProjectFile::save(TProgramObj& project, const QString& path, int language,
                                      const ProjectProgress& progress)
{
    // Writes a prefix whose system and library versions are left at 0.
    return save(project, path, makePrefix(language), progress);
}

ProjectFile::Result ProjectFile::open(const QString& path, const TObjectContext& context,
                                      const PasswordCheck& password, const ProjectProgress& progress)
{
    RegularFile::Check check;
    // A file above MaxProjectBytes comes back with no bytes and problem TooLarge, which is
    // reported as not a project rather than as not a file.
    const std::optional<QByteArray> bytes = RegularFile::readAll(path, &check, MaxProjectBytes);
    if (!bytes) {
        if (check.problem == RegularFile::Problem::Missing)
            return failure(Error::MissingFile, path);
        if (check.problem == RegularFile::Problem::TooLarge)
            return failure(Error::NotAProject, path,
                           QStringLiteral("%1 bytes is far too large for a project file").arg(check.size));
        // Any other problem keeps the whole check, so message() can pick its key by the kind of
        // thing at the path.
        Result result = failure(Error::NotAFile, path, check.describe());
        result.file = check;
        return result;
    }
    return parse(*bytes, path, context, password, progress);
}

ProjectFile::Result ProjectFile::parse(const QByteArray& bytes, const QString& source,
                                       const TObjectContext& context, const PasswordCheck& password,
                                       const ProjectProgress& progress)
{
    if (bytes.isEmpty())
        return failure(Error::NotAProject, source, QStringLiteral("the file is empty"));
    const Header header = CheckProjectBytes(bytes);
    if (!header.ok)
        return isCutShort(bytes, header) ? cutShort(bytes, source)
                                         : failure(Error::NotAProject, source, header.problem);
    // Program 2.44 reads any 1.x file and files up to 2.44, but refuses 2.45 and 3.0.
    if (!IsFileVersionSupported(header.major, header.minor)) {
        Result result = failure(Error::NewerVersion, source);
        result.fileMajor = header.major;
        result.fileMinor = header.minor;
        return result;
    }
    // A protected file opens without asking when no PasswordCheck is given; only a callback that
    // returns false stops it.
    if (!header.password.isEmpty() && password && !password(header.password))
        return failure(Error::PasswordRefused, source);

    // The project is moved into the Result only after the trailer check, so a partly read project
    // is dropped with this pointer.
    auto project = std::make_unique<TProgramObj>(context);
    try {
        TBinaryReader in(bytes);
        in.skip(PrefixBytes, "file prefix");
        project->LoadFromStream(in, progress);
        // What follows the last screen must be the trailer the header check
        // found; anything else means a record was read wrongly.
        if (in.remaining() != TrailerBytes || in.string("trailer") != TProgramObj::Magic)
            in.fail(QStringLiteral("the last screen record does not end where the trailer begins (byte %1)")
                        .arg(bytes.size() - TrailerBytes),
                    "trailer");
    } catch (const EReadError& e) {
        // The reader's offset and field go into the Result for the place line.
        return readFailure(Error::LoadFailed, source, e);
    } catch (const std::bad_alloc&) {
        // A record that asks for more memory than there is counts as a file that cannot be loaded.
        return failure(Error::LoadFailed, source, QStringLiteral("out of memory"));
    }
    project->Modified = false;
    project->FilePath = source;
    project->FileName = source.toLower();
    Result result;
    result.path = source;
    result.prefix = bytes.left(PrefixBytes);
    result.project = std::move(project);
    return result;
}

ProjectFile::Header ProjectFile::CheckProjectFile(const QString& path)
{
    RegularFile::Check check;
    const std::optional<QByteArray> bytes = RegularFile::readAll(path, &check, MaxProjectBytes);
    // When the file cannot be read, the header comes back with ok and startsAsProject false and
    // the reason as its problem.
    if (!bytes)
        return {false,
                0,
                0,
                {},
                check.problem == RegularFile::Problem::Missing ? QStringLiteral("the file does not exist")
                                                               : check.describe()};
    return CheckProjectBytes(*bytes);
}

ProjectFile::Header ProjectFile::CheckProjectBytes(const QByteArray& bytes)
{
    Header header;
    try {
        TBinaryReader in(bytes);
        // The first two prefix bytes are the program version; the other six are skipped.
        header.major = in.u8("program version");
        header.minor = in.u8("program version");
        in.skip(6, "file prefix");
        // The magic must follow the 8-byte prefix directly; startsAsProject is set only after it
        // matched.
        if (in.string("magic") != TProgramObj::Magic)
            in.fail(QStringLiteral("the project does not start with HMIVANTOFILE"), "magic");
        header.startsAsProject = true;
        // Skips 108 bytes of the project record to reach the password string.
        in.skip(100 + 8, "project reserved block");
        header.password = in.string("FilePassword");
        // The last 8 bytes hold the length of everything before them, so a 5000-byte file must end
        // with 4992.
        TBinaryReader tail(bytes.right(8));
        const std::int64_t length = tail.i64("trailer");
        if (length != bytes.size() - 8) {
            header.problem = QStringLiteral("its trailer gives the length %1, but %2 bytes come before it")
                                 .arg(length)
                                 .arg(bytes.size() - 8);
            return header;
        }
    } catch (const EReadError& e) {
        // A file too short for any of these fields ends here with the reader's message and ok
        // still false.
        header.problem = QString::fromStdString(e.what());
        return header;
    }
    header.ok = true;
    return header;
}

bool ProjectFile::IsFileVersionSupported(int fileMajor, int fileMinor, int programMajor, int programMinor)
{
    // Compares the major versions first and the minor ones only when the majors are equal.
    return programMajor > fileMajor || (programMajor == fileMajor && fileMinor <= programMinor);
}
