/*
 * Builds the About dialog from language captions. It shows an icon, the name, the version line the
 * panel tools use, this build's version and, when the language supplies them, the maker and a web
 * link. programVersion and isWebAddress are static, so the version format and the link rule work
 * without a window. versionText and buildText read the labels back.
 */
#include "TFormabout.h"

#include "Devroll.h"
#include "ProjectFile.h"
#include "ScaleDialog.h"
#include "SystemProgram.h"
#include "TLanguage.h"
#include "Version.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFormabout::TFormabout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formabout"));
    const bool localised = TLanguage::fileExists();
    setWindowTitle(TLanguage::caption(366, QStringLiteral("About")));

    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    // Falls back to a standard style icon when the application has none, so the top label never
    // stays empty.
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32)
                        : QApplication::windowIcon().pixmap(32, 32));
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    auto* name = new QLabel(TLanguage::caption(367, QStringLiteral("ZD-740 Designer")), this);
    name->setObjectName(QStringLiteral("ProductName"));
    layout->addWidget(name, 0, Qt::AlignHCenter);

    // With a language file, caption 368 is used even though it has no fallback text; without one,
    // the fixed "Ver:" is used.
    const QString versionLabel = localised ? TLanguage::caption(368, {}) : QStringLiteral("Ver:");
    // A failed read of the system program version puts 0 in the third place instead of stopping
    // the dialog.
    const TLinkResult<int> system = SystemProgramVersion();
    const QString version =
        programVersion(system.ok() ? system.value() : 0, Devroll::Getdevrollsoftwareversion());
    version_ = new QLabel(versionLabel + u' ' + version, this);
    version_->setObjectName(QStringLiteral("Version"));
    layout->addWidget(version_, 0, Qt::AlignHCenter);

    // The panel tools go by the version above; a report of a fault needs this build's too.
    build_ = new QLabel(
        TLanguage::caption(1283, QStringLiteral("Build:")) + u' ' + QStringLiteral(ZD740_VERSION), this);
    build_->setObjectName(QStringLiteral("BuildVersion"));
    layout->addWidget(build_, 0, Qt::AlignHCenter);

    // The maker line is added only when the caption is not empty.
    const QString company = TLanguage::caption(369, QString());
    if (!company.isEmpty())
        layout->addWidget(new QLabel(company, this), 0, Qt::AlignHCenter);

    const QString web = TLanguage::caption(371, QString()).trimmed();
    if (isWebAddress(web)) {
        auto* link =
            new QLabel(QStringLiteral("%1<a href=\"http://%2\">%2</a>")
                           .arg(TLanguage::caption(370, QString()).toHtmlEscaped(), web.toHtmlEscaped()),
                       this);
        // A click opens the address in the system browser instead of only emitting linkActivated.
        link->setOpenExternalLinks(true);
        layout->addWidget(link, 0, Qt::AlignHCenter);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(TLanguage::caption(165, QStringLiteral("OK")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    ScaleDialog(this);
}

QString TFormabout::versionText() const
{
    return version_->text();
}

QString TFormabout::buildText() const
{
    return build_->text();
}

QString TFormabout::programVersion(int systemProgramVersion, int devrollVersion)
{
    // Pads to at least two digits: 5 gives "05", 24 stays "24" and 123 stays "123".
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    // For example, system program 3 and devroll 7 give "<major>.<minor>.3.07".
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ProjectFile::ProgramMajor)
        .arg(twoDigits(ProjectFile::ProgramMinor))
        .arg(systemProgramVersion)
        .arg(twoDigits(devrollVersion));
}

bool TFormabout::isWebAddress(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() >= 7 && t.startsWith(QStringLiteral("WWW."), Qt::CaseInsensitive);
}
