#pragma once

#include "TFreeProtocolSlave.h"

#include <string>

// The stores of a free-protocol slave as a text file, one entry a line:
//   byte STATION ADDRESS VALUE
//   bit STATION ADDRESS VALUE
// Numbers are decimal or 0x-prefixed hexadecimal; empty lines and lines
// starting with # are skipped. Saved files list bits, then bytes, in station
// and address order, in decimal.
class SlaveStoreFile
{
public:
    // Adds the file's entries to the slave's stores.
    static bool load(const std::string& path, TFreeProtocolSlave& slave, std::string& error);
    // Replaces the file in one step (a temporary file renamed over it), so a
    // reader never sees half a file.
    static bool save(const std::string& path, const TFreeProtocolSlave& slave, std::string& error);
};
