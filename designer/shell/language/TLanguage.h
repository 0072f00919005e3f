#pragma once

#include "TObjectContext.h"

#include <QString>

// The language of the user interface: its number (config.ini [LANGUAGE]
// INDEX), its file lang/LangNNN.dat, the interface font, and the texts that
// are read once per language for the rest of the program. Program-wide, like
// the language itself; it changes only through Switch().
class TLanguage
{
public:
    // The texts loaded once per language; empty while no language file exists.
    struct SharedTexts
    {
        QString allFiles;           // 280
        QString projectFiles;       // 281
        QString saveQuestion;       // 282
        QString downloadCaption;    // 372
        QString portCannotOpen;     // 376
        QString communicationError; // 379
        QString downloadFinished;   // 380
        QString overlapWarning;     // 381
    };

    static constexpr int FirstMenuNumber = 1;
    static constexpr int LastMenuNumber = 11;

    static int number();
    static bool fileExists();
    static const SharedTexts& texts();

    // Reads the number from config.ini (kept when the file does not exist),
    // chooses the interface font, reads the panel's character metrics, makes
    // the language file from lang/defaultenglist.dat when it is missing, and
    // loads the shared texts.
    static void Load();
    // Makes n the language: writes [LANGUAGE] INDEX and loads. False, with
    // nothing done, when n is the language already.
    static bool Switch(int n);

    // A first start (config.ini names no language yet) takes the system's
    // language when its file is there, and notes it as [LANGUAGE] INDEX, so
    // that the Language menu ticks the language in use. Call before Load.
    // True when a language was noted.
    static bool ChooseAtFirstStart();
    // The language a first start takes for a system language identifier:
    // Simplified or Traditional Chinese for a Chinese system (the other
    // Chinese when one file is missing), else English; 0 when none of the
    // files is there.
    static int FirstStartChoice(int systemLangId);

    // Back to the state before the first Load: number 0, no texts (tests).
    static void Reset();

    // The text of a key in the current language ("unknown" for a key the
    // file lacks, empty without a file).
    static QString text(int key);
    // The text of a key, or fallback when the file or the key is missing.
    static QString text(int key, const QString& fallback);
    // A caption the program sets itself: the file's text, the key's default
    // when the file lacks it, or builtIn when there is no language file.
    static QString caption(int key, const QString& builtIn);

    // "屏 画面数据文件(*.lzd);;所有文件(*.*)": the project file filter.
    static QString projectFileFilter();
    // What new display objects of a project with this PLC code need.
    static TObjectContext objectContext(int plcCode);

    // The system's language as a Windows language identifier (2052 for
    // Simplified Chinese, 1033 for US English), for [Option] SystemDefaultLangID.
    static int SystemDefaultLangID();

    // The interface font family for a language: a CJK family for Chinese,
    // the system's font otherwise.
    static QString interfaceFontFor(int language);

private:
    static void loadCurrent();
    static void ensureLanguageFile();
    static void loadSharedTexts();
    static void applyInterfaceFont();
};
