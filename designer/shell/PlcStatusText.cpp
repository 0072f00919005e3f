/*
 * Names a PLC model for the status bar: devroll's hint decoded from GBK when it has one, otherwise
 * the language file's model name followed by the driver version to two decimals.
 */
#include "PlcStatusText.h"

#include "Devroll.h"
#include "GbkCodec.h"
#include "LanguageKeys.h"
#include "LanguageText.h"

QString PlcStatusText(int plcCode, int language)
{
    const QByteArray hint = Devroll::Drive_GetPlcHint(plcCode, language);
    if (!hint.isEmpty())
        return GbkCodec::toUnicode(hint);
    const QString name = LanguageText(language, LanguageKeys::PlcNameBase + plcCode);
    return QString::asprintf("%s ver%3.2f", name.toUtf8().constData(), Devroll::GetDriverVer(plcCode));
}
