#pragma once

#include <QImage>
#include <QString>
#include <vector>

// The small pictures of the panel's picture library: symbols drawn dot by
// dot for the panel's 16 x 16 picture cells.
struct TTukuSymbol
{
    QString name;
    QImage dots; // white dots lit on black, 16 x 16
};

std::vector<TTukuSymbol> TukuSymbols();
