#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The records one object adds to its screen: none (an empty static text),
// one, or two (a register followed by its unit texts).
struct TEncodedObject
{
    TEncodedObject() = default;
    TEncodedObject(std::vector<QByteArray> r) : records(std::move(r)) {}

    std::vector<QByteArray> records;
    bool usesPassword = false;     // a key or an input asks for the panel password
    std::vector<QString> warnings; // what was left out, naming screen and object
};
