// The manuals the build made in help1/ (Chinese) and help3/ (English): every
// menu command and every object type has its section, every page Designer
// opens for a panel or dialog exists, both languages have the same pages, and
// no link or picture points nowhere.

#include "HelpTopics.h"
#include "MainCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// ids holds the value of every id attribute of the page, which are the names a #fragment link may
// point at.
struct Page
{
    QString path;
    QString html;
    QSet<QString> ids;
};

// Every page of one manual by file name.
class Manual
{
public:
    // Reads every .html file of ZD740_BIN_DIR/help<language>/ into a Page keyed by file name.
    // Files that do not open are left out, so a missing folder gives no pages.
    explicit Manual(int language) : folder_(QStringLiteral(ZD740_BIN_DIR "/help%1/").arg(language))
    {
        // The whitespace before id keeps attributes whose names merely end in id from counting.
        static const QRegularExpression id(QStringLiteral(R"re(\sid="([^"]+)")re"));
        for (const QString& name : QDir(folder_).entryList({QStringLiteral("*.html")}, QDir::Files)) {
            QFile file(folder_ + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            Page page{folder_ + name, QString::fromUtf8(file.readAll()), {}};
            for (auto m = id.globalMatch(page.html); m.hasNext();)
                page.ids.insert(m.next().captured(1));
            pages_.insert(name, page);
        }
    }

    const QHash<QString, Page>& pages() const { return pages_; }
    // True when any page of the manual has this id, searched page by page.
    bool hasSection(const QString& id) const
    {
        for (const Page& page : pages_)
            if (page.ids.contains(id))
                return true;
        return false;
    }
    // The page's first heading, empty when it has none.
    QString title(const QString& topic) const
    {
        static const QRegularExpression h1(QStringLiteral("<h1>(.+?)</h1>"));
        // A topic with no page gets an empty Page from value(), so its title is empty too. The
        // lazy match stops at the first </h1>.
        return h1.match(pages_.value(topic + QStringLiteral(".html")).html).captured(1);
    }

private:
    QString folder_;
    QHash<QString, Page> pages_;
};

class Manuals : public ::testing::TestWithParam<int>
{};

TEST_P(Manuals, EveryMenuCommandHasItsSection)
{
    // Parameter 1 or 3 picks help1/ or help3/. An empty folder fails here once, instead of once
    // for each command.
    const Manual manual(GetParam());
    ASSERT_FALSE(manual.pages().isEmpty());
    for (const TCommandSpec& spec : MainCommands::all()) {
        // Commands without a name or flagged Hidden need no section. Every other command needs an
        // id equal to its name.
        if (!spec.name || spec.has(CommandFlag::Hidden))
            continue;
        EXPECT_TRUE(manual.hasSection(QString::fromLatin1(spec.name))) << spec.name;
    }
}

TEST_P(Manuals, EveryObjectTypeAndEveryHelpTopicHasItsPage)
{
    const Manual manual(GetParam());
    // The set drops topics named twice. Index and the topic for type code 300 are always required,
    // besides each command's tool code topic and each entry of the HelpTopics table.
    QSet<QString> topics{QStringLiteral("index"), HelpTopics::ForTypeCode(300)};
    for (const TCommandSpec& spec : MainCommands::all())
        if (spec.toolCode) {
            const QString topic = HelpTopics::ForTypeCode(spec.toolCode);
            EXPECT_FALSE(topic.isEmpty()) << spec.toolCode;
            topics.insert(topic);
        }
    for (const HelpTopics::Entry& entry : HelpTopics::Table())
        topics.insert(QString::fromLatin1(entry.topic));
    for (const QString& topic : topics)
        EXPECT_FALSE(manual.title(topic).isEmpty()) << qPrintable(topic);
}

TEST_P(Manuals, NoLinkOrPictureIsBroken)
{
    const Manual manual(GetParam());
    // Captures the attribute name and its quoted value for every href and src on the page.
    static const QRegularExpression reference(QStringLiteral(R"re((href|src)="([^"]*)")re"));
    for (const Page& page : manual.pages()) {
        for (auto m = reference.globalMatch(page.html); m.hasNext();) {
            const auto match = m.next();
            const QUrl url(match.captured(2));
            const QString where = QFileInfo(page.path).fileName() + QStringLiteral(": ") + match.captured(2);
            if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
                continue;
            // A value made only of a fragment points into its own page. Any other path resolves
            // against the page's folder.
            const QString target =
                url.path().isEmpty() ? page.path : QFileInfo(page.path).dir().absoluteFilePath(url.path());
            // A non-relative URL of any scheme other than http or https fails, and so does a
            // target that is not on disk.
            if (!url.isRelative() || !QFileInfo::exists(target)) {
                ADD_FAILURE() << "broken: " << qPrintable(where);
                continue;
            }
            if (match.captured(1) == QLatin1String("src") && target.endsWith(QLatin1String(".png"))) {
                EXPECT_FALSE(QImage(target).isNull()) << qPrintable(where);
            }
            // Fragments within one manual point at an id of their page.
            if (url.hasFragment() && QFileInfo(target).dir() == QFileInfo(page.path).dir()) {
                // A target that is not one of the manual's pages gives an empty Page, whose empty
                // id set fails the check.
                const Page linked = manual.pages().value(QFileInfo(target).fileName());
                EXPECT_TRUE(linked.ids.contains(url.fragment())) << qPrintable(where);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Manuals, ::testing::Values(1, 3));

TEST(Manuals, BothLanguagesHaveTheSamePages)
{
    const Manual chinese(1);
    const Manual english(3);
    // QHash keys come in no set order, so both lists are sorted before they are compared.
    QStringList zh = chinese.pages().keys();
    QStringList en = english.pages().keys();
    zh.sort();
    en.sort();
    EXPECT_EQ(zh, en);
}

} // namespace
