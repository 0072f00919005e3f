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

    // The version line as the panel tools know the program, e.g.
    // "版本号： 2.44.3.24", or "Ver: 2.44.3.24" without a language file.
    QString versionText() const;
    // The line with this build's own version, e.g. "构建版本： 0.1.0".
    QString buildText() const;
    // "2.44.<system program>.<devroll>": the program version the panel's
    // files carry, then the system program's and devroll's versions; the
    // second and fourth numbers have at least two digits.
    static QString programVersion(int systemProgramVersion, int devrollVersion);
    // Whether the web address is shown as a link (a trimmed text of at least
    // seven characters starting with "WWW.").
    static bool isWebAddress(const QString& text);

private:
    QLabel* version_ = nullptr;
    QLabel* build_ = nullptr;
};
