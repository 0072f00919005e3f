// libmanview.so as Designer sees it: loaded with dlopen, one export, and a
// viewer started from an argument list. The viewers are scripts on a PATH of
// the test's own that write down the arguments they got.

#include "FakeViewers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

namespace {

const QString Library = QStringLiteral(ZD740_BIN_DIR "/libmanview.so");

// The names a shared library defines in its dynamic symbol table.
QStringList DefinedDynamicSymbols(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray image = file.readAll();
    const char* base = image.constData();
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(base);
    // Anything shorter than an ELF header or without the ELF magic yields an empty list; only the
    // 64-bit layout is read.
    if (image.size() < qsizetype(sizeof(Elf64_Ehdr)) || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0)
        return {};
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(base + header->e_shoff);
    QStringList names;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // A dynamic symbol section's sh_link names its string table, and each st_name is an offset
        // into that table.
        const char* strings = base + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(base + sections[i].sh_offset);
        const auto count = sections[i].sh_size / sizeof(Elf64_Sym);
        for (std::size_t s = 0; s < count; ++s) {
            const int binding = ELF64_ST_BIND(symbols[s].st_info);
            // Undefined entries are imports and local ones are not visible, so only defined global
            // or weak symbols count as what the library offers.
            if (symbols[s].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
                names << QString::fromLatin1(strings + symbols[s].st_name);
        }
    }
    return names;
}

class Manview : public ::testing::Test
{
protected:
    using Export = std::int32_t (*)(const char*, std::int32_t);

    void SetUp() override
    {
        // RTLD_NOW resolves every symbol of the library at load, so an unresolved dependency fails
        // SetUp here rather than at the first call of manview.
        handle_ = dlopen(Library.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        manview_ = reinterpret_cast<Export>(dlsym(handle_, "manview"));
        ASSERT_NE(manview_, nullptr);
    }
    void TearDown() override
    {
        // SetUp can stop at its first assertion with handle_ still null, so only an opened library
        // is closed.
        if (handle_)
            dlclose(handle_);
    }

    // A help page in a folder whose name a shell would split and expand.
    QString page(const FakeViewers& viewers) const
    {
        // Space, dollar sign, semicolon and quotes would be split or expanded if the path went
        // through a shell, so a viewer seeing it as one argument shows it was passed as is.
        const QString folder = viewers.dir(QStringLiteral("帮助 文件 $HOME;'x' \"y\"/help1"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/index.html");
        // An empty file is enough: the viewers only record the path they get.
        QFile(path).open(QIODevice::WriteOnly);
        return path;
    }

    void* handle_ = nullptr;
    Export manview_ = nullptr;
};

TEST_F(Manview, ShowsExactlyOneExport)
{
    EXPECT_EQ(DefinedDynamicSymbols(Library), QStringList{QStringLiteral("manview")});
}

TEST_F(Manview, GivesTheViewerThePageAsOneArgument)
{
    struct Case
    {
        int mode;
        const char* page; // beside the given one
    };
    // Mode 0 opens the given page; modes 1 and 7 open context1.html in its folder, so
    // ".../help1/index.html" with mode 1 becomes ".../help1/context1.html".
    for (const Case& c : {Case{0, "index.html"}, Case{1, "context1.html"}, Case{7, "context1.html"}}) {
        SCOPED_TRACE(c.mode);
        FakeViewers viewers;
        viewers.add(QStringLiteral("xdg-open"));
        const QString path = page(viewers);
        const QString expected = QFileInfo(path).absolutePath() + u'/' + QString::fromLatin1(c.page);
        EXPECT_EQ(manview_(path.toUtf8().constData(), c.mode), 1);
        EXPECT_EQ(viewers.arguments(), QStringList{expected});
    }
}

TEST_F(Manview, TakesTheBrowserVariableWithoutXdgOpen)
{
    struct Case
    {
        const char* browser;
        QStringList before; // the arguments before the page
        QStringList after;
    };
    // BROWSER entries are separated by colons; an entry naming no program is passed over, words
    // after its name come before the page, and %s marks where the page goes.
    const Case cases[] = {
        {"fakebrowser", {}, {}},
        {"missing-browser:fakebrowser --new-window", {QStringLiteral("--new-window")}, {}},
        {"fakebrowser --open %s --quiet", {QStringLiteral("--open")}, {QStringLiteral("--quiet")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.browser);
        FakeViewers viewers;
        viewers.add(QStringLiteral("fakebrowser"));
        // Set after FakeViewers, whose constructor clears BROWSER and whose destructor puts the
        // old value back.
        qputenv("BROWSER", c.browser);
        const QString path = page(viewers);
        EXPECT_EQ(manview_(path.toUtf8().constData(), 0), 1);
        EXPECT_EQ(viewers.arguments(), c.before + QStringList{path} + c.after);
    }
}

TEST_F(Manview, WithoutAnyViewerStillAnswersOne)
{
    // No add call, so the PATH holds only an empty folder; the answer stays 1, even for a null
    // path.
    FakeViewers viewers; // no program on the PATH at all
    EXPECT_EQ(manview_(page(viewers).toUtf8().constData(), 0), 1);
    EXPECT_EQ(manview_(nullptr, 0), 1);
}

} // namespace
