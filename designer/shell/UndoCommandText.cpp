#include "UndoCommandText.h"

#include <QRegularExpression>

QString UndoCommandText(const QString& caption, const QString& step)
{
    if (step.isEmpty())
        return caption;
    // The step's own name may carry a mnemonic of its menu entry: it must not
    // become a second one here.
    QString name = step;
    name.replace(QLatin1String("&"), QLatin1String("&&"));
    static const QRegularExpression tail(QStringLiteral("\\(&.\\)$"));
    const QRegularExpressionMatch mnemonic = tail.match(caption);
    if (mnemonic.hasMatch())
        return caption.left(mnemonic.capturedStart()) + u' ' + name + mnemonic.captured();
    return caption + u' ' + name;
}
