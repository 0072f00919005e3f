#include "MakeObjectContext.h"

#include "GbkCodec.h"
#include "LanguageText.h"
#include "MarkerFiles.h"

namespace {

// An empty text would give new objects nothing to show: the built-in one stays.
void takeText(int language, int key, QByteArray& text)
{
    const QString fromFile = LanguageText(language, key, QString());
    if (!fromFile.isEmpty())
        text = GbkCodec::fromUnicode(fromFile);
}

} // namespace

TObjectContext MakeObjectContext(int plcCode, int language)
{
    TObjectContext context;
    context.plcCode = plcCode;
    context.language = language;
    takeText(language, 145, context.staticTextDefault);
    takeText(language, 146, context.dynamicTextDefault);
    context.keyCodeVariant = MarkerFiles::flags().keyCodeVariant;
    return context;
}
