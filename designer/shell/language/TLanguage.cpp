#include "TLanguage.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "ConfigFile.h"
#include "InterfaceFont.h"
#include "LanguageKeys.h"
#include "LanguageText.h"
#include "MakeObjectContext.h"
#include "RegularFile.h"
#include "TCharMetrics.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

namespace {

int current = 0;
TLanguage::SharedTexts shared;

const QString Section = QStringLiteral("LANGUAGE");
// Far beyond any real language file.
constexpr qint64 MaxTemplateBytes = 16 * 1024 * 1024;
const QString Key = QStringLiteral("INDEX");

bool isChinese(int language)
{
    return language == 1 || language == 2;
}

} // namespace

int TLanguage::number()
{
    return current;
}

bool TLanguage::fileExists()
{
    return LanguageFileExists(current);
}

const TLanguage::SharedTexts& TLanguage::texts()
{
    return shared;
}

void TLanguage::Load()
{
    ReadConfigInt(Section, Key, current);
    loadCurrent();
}

bool TLanguage::Switch(int n)
{
    if (n == current)
        return false;
    // The choice holds for this run even when config.ini cannot be written.
    WriteConfigInt(Section, Key, n);
    current = n;
    loadCurrent();
    return true;
}

bool TLanguage::ChooseAtFirstStart()
{
    int configured = 0;
    ReadConfigInt(Section, Key, configured);
    if (configured != 0)
        return false;
    const int choice = FirstStartChoice(SystemDefaultLangID());
    if (choice == 0)
        return false;
    WriteConfigInt(Section, Key, choice);
    return true;
}

int TLanguage::FirstStartChoice(int systemLangId)
{
    // A Windows language identifier: primary language in the low 10 bits,
    // the region above; Chinese is 0x04, Simplified for the PRC (2) and
    // Singapore (4), Traditional for Taiwan, Hong Kong and Macau.
    constexpr int Chinese = 0x04;
    const int primary = systemLangId & 0x3FF;
    const int region = systemLangId >> 10;
    QList<int> candidates{3};
    if (primary == Chinese)
        candidates = region == 2 || region == 4 ? QList<int>{1, 2, 3} : QList<int>{2, 1, 3};
    for (const int language : candidates)
        if (QFileInfo::exists(LanguageFilePath(language)))
            return language;
    return 0;
}

void TLanguage::loadCurrent()
{
    applyInterfaceFont();
    LoadCharMetrics(current);
    ensureLanguageFile();
    loadSharedTexts();
}

void TLanguage::Reset()
{
    current = 0;
    shared = {};
}

QString TLanguage::text(int key)
{
    return LanguageText(current, key);
}

QString TLanguage::text(int key, const QString& fallback)
{
    return LanguageText(current, key, fallback);
}

QString TLanguage::caption(int key, const QString& builtIn)
{
    if (!fileExists())
        return builtIn;
    return LanguageText(current, key, LanguageKeys::defaultText(key));
}

QString TLanguage::projectFileFilter()
{
    const QString ext = QStringLiteral("lzd");
    return QStringLiteral("%1(*.%2);;%3(*.*)").arg(shared.projectFiles, ext, shared.allFiles);
}

TObjectContext TLanguage::objectContext(int plcCode)
{
    // Built below the widgets: zd740 builds it the same way.
    return MakeObjectContext(plcCode, current);
}

int TLanguage::SystemDefaultLangID()
{
    const QLocale locale = QLocale::system();
    switch (locale.language()) {
    case QLocale::Chinese:
        return locale.script() == QLocale::TraditionalHanScript ? 0x0404 : 0x0804;
    case QLocale::French:
        return 0x040C;
    case QLocale::German:
        return 0x0407;
    case QLocale::Russian:
        return 0x0419;
    case QLocale::Hebrew:
        return 0x040D;
    case QLocale::Arabic:
        return 0x0401;
    case QLocale::Korean:
        return 0x0412;
    case QLocale::Turkish:
        return 0x041F;
    case QLocale::Japanese:
        return 0x0411;
    default:
        return 0x0409;
    }
}

QString TLanguage::interfaceFontFor(int language)
{
    if (isChinese(language)) {
        const QStringList families = QFontDatabase::families();
        for (const char* cjk :
             {"WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans CJK TC",
              "Source Han Sans SC", "AR PL UMing CN", "Droid Sans Fallback"}) {
            if (families.contains(QString::fromLatin1(cjk), Qt::CaseInsensitive))
                return QString::fromLatin1(cjk);
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void TLanguage::ensureLanguageFile()
{
    const QString path = LanguageFilePath(current);
    // Whatever stands at the path (a FIFO or a folder too) is left alone.
    if (RegularFile::check(path).problem != RegularFile::Problem::Missing)
        return;
    const QString templatePath =
        AppPaths::resolveName(AppPaths::langFolder(), QStringLiteral("defaultenglist.dat"));
    // Copied only from a regular file: copying from a FIFO would wait forever.
    if (const auto bytes = RegularFile::readAll(templatePath, nullptr, MaxTemplateBytes))
        WriteFileAtomically(path, *bytes);
}

void TLanguage::loadSharedTexts()
{
    shared = {};
    if (!fileExists())
        return;
    const auto get = [](int key) {
        return LanguageText(current, key, LanguageKeys::defaultText(key));
    };
    shared.allFiles = get(280);
    shared.projectFiles = get(281);
    shared.saveQuestion = get(282);
    shared.downloadCaption = get(372);
    shared.portCannotOpen = get(376);
    shared.communicationError = get(379);
    shared.downloadFinished = get(380);
    shared.overlapWarning = get(381);
}

void TLanguage::applyInterfaceFont()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QString family = interfaceFontFor(current);
    SetInterfaceFontName(family);
    // Menus and dialogs are windows of their own and do not inherit the main
    // window's font, so the application font carries it to them.
    QFont font(family);
    font.setPointSize(9);
    QApplication::setFont(font);
}
