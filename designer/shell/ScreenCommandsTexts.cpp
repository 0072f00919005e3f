/*
 * Builds the captions and texts of the screen commands' questions and warnings from the language
 * file by key, each with an English text of its own to fall back on. Each Message pairs a caption
 * with a body. Where a screen number appears, the words before and after it come from separate
 * keys, so a language file can place the number anywhere in the sentence. plain turns a menu
 * caption into words for naming an undo step.
 */
#include "ScreenCommandsTexts.h"

#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"

#include <QRegularExpression>

QString ScreenCommandsTexts::text(int key, const QString& builtIn)
{
    // When the language file gives an empty answer, builtIn is used instead.
    const QString found = TLanguage::caption(key, builtIn);
    return found.isEmpty() ? builtIn : found;
}

QString ScreenCommandsTexts::plain(const QString& caption)
{
    // Compiled once and shared by all calls. It matches a mnemonic in brackets, so "New
    // screen(&N)..." loses "(&N)", then the lone "&" marks go, then the trailing dots and spaces
    // are chopped, which leaves "New screen".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    QString words = caption;
    words.remove(mnemonic);
    words.remove(u'&');
    // Chops one character at a time until the last one is neither a dot nor a space; trimmed then
    // also drops leading blanks.
    while (words.endsWith(u'.') || words.endsWith(u' '))
        words.chop(1);
    return words.trimmed();
}

ScreenCommandsTexts::Message ScreenCommandsTexts::newScreenNumberUsed(int screenNo)
{
    return {text(305, QStringLiteral("New screen")),
            QString::number(screenNo) + text(306, QStringLiteral(": this screen number is already in use."))};
}

ScreenCommandsTexts::Message ScreenCommandsTexts::deleteQuestion(int screenNo)
{
    return {text(298, QStringLiteral("Delete screen")),
            text(299, QStringLiteral("Delete screen ")) + QString::number(screenNo) +
                text(300, QStringLiteral(" and all its objects?"))};
}

QString ScreenCommandsTexts::copyLabel(int source)
{
    // The same key as the overwrite caption, so a language file gives both one text; only the
    // built-in texts differ, this one by its trailing space.
    return text(308, QStringLiteral("Copy screen ")) + QString::number(source) +
           text(309, QStringLiteral(" to screen:"));
}

ScreenCommandsTexts::Message ScreenCommandsTexts::copySameNumber()
{
    return {text(311, QStringLiteral("Same screen number")),
            text(312, QStringLiteral("The copy cannot take the number of the screen it copies!"))};
}

ScreenCommandsTexts::Message ScreenCommandsTexts::copyOverwrite(int target)
{
    return {text(308, QStringLiteral("Copy screen")),
            QString::number(target) + text(310, QStringLiteral(": this screen exists. Replace it?"))};
}

ScreenCommandsTexts::Message ScreenCommandsTexts::setNumberUsed(int screenNo)
{
    // The pieces are joined with single spaces, so screen 7 reads "Screen number 7 is already in
    // use." with the built-in texts.
    return {TFormmatinLCDNEW::Caption, text(143, QStringLiteral("Screen number")) + u' ' +
                                           QString::number(screenNo) + u' ' +
                                           text(144, QStringLiteral("is already in use."))};
}

ScreenCommandsTexts::Message ScreenCommandsTexts::numberOutOfRange()
{
    // The panel's download image holds a screen number in one byte
    // (TFormScreenNumbers).
    return {TFormmatinLCDNEW::Caption,
            text(NumberOutOfRangeKey, QStringLiteral("Screen numbers go from 1 to 255."))};
}

ScreenCommandsTexts::Message ScreenCommandsTexts::noFreeNumber()
{
    return {TFormmatinLCDNEW::Caption,
            text(NoFreeNumberKey, QStringLiteral("Screen numbers 1 to 255 are all in use."))};
}
