#pragma once

#include <QDialog>

class QLabel;

// The About window: program name, version, maker and web address, in the
// current language.
class TFormabout : public QDialog
{
    Q_OBJECT

public:
    explicit TFormabout(QWidget* parent = nullptr);

    // The version line, e.g. "版本号： 0.1.0", or "Ver: 0.1.0" without a language file.
    QString versionText() const;
    // Whether the web address is shown as a link (a trimmed text of at least
    // seven characters starting with "WWW.").
    static bool isWebAddress(const QString& text);

private:
    QLabel* version_ = nullptr;
};
