// mktuku: writes the panel's picture library lib/tuku.lis from the symbols
// of TukuSymbols, each packed in the panel's dot-image format.
//
//   mktuku VERSION OUTPUT.lis
//
// VERSION is the library's version as whole.tenths ("1.2"); the panel
// renews its library when Designer's is newer. The file: the slot count
// (16 bits, high byte first), the version's whole part and tenths, 96 zero
// bytes, then one 200-byte slot per symbol holding its record.

#include "AtomicFile.h"
#include "PackDotImage.h"
#include "TukuSymbols.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int HeadBytes = 100;
constexpr int SlotBytes = 200;

bool parseVersion(const QString& text, int& whole, int& tenths)
{
    const QStringList parts = text.split(u'.');
    bool okWhole = false, okTenths = false;
    whole = parts.value(0).toInt(&okWhole);
    tenths = parts.size() == 2 ? parts[1].toInt(&okTenths) : 0;
    return okWhole && (parts.size() == 1 || okTenths) && parts.size() <= 2 && whole >= 0 && whole <= 25 &&
           tenths >= 0 && tenths <= 9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int whole = 0, tenths = 0;
    if (args.size() != 2 || !parseVersion(args[0], whole, tenths)) {
        std::fprintf(stderr, "Usage: mktuku VERSION OUTPUT.lis   (VERSION as 1.2)\n");
        return 2;
    }
    const std::vector<TTukuSymbol> symbols = TukuSymbols();
    QByteArray file(HeadBytes, '\0');
    file[0] = char(symbols.size() >> 8);
    file[1] = char(symbols.size());
    file[2] = char(whole);
    file[3] = char(tenths);
    for (const TTukuSymbol& symbol : symbols) {
        const TDotImage packed =
            PackDotImage(symbol.dots, symbol.dots.width(), symbol.dots.height(), 0, 0, true);
        if (packed.bytes.isEmpty() || packed.bytes.size() > SlotBytes) {
            std::fprintf(stderr, "mktuku: %s: %lld bytes do not fit a slot\n", qPrintable(symbol.name),
                         static_cast<long long>(packed.bytes.size()));
            return 1;
        }
        file += packed.bytes + QByteArray(SlotBytes - packed.bytes.size(), '\0');
    }
    QString why;
    if (!WriteFileAtomically(args[1], file, &why)) {
        std::fprintf(stderr, "mktuku: %s: %s\n", qPrintable(args[1]), qPrintable(why));
        return 1;
    }
    return 0;
}
