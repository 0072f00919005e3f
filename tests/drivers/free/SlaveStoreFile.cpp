/*
 * Reads and writes the slave's bit and byte stores as text lines. load() skips blank and # lines
 * and hands every other line to parseLine(), which wants exactly four tokens and range-checks them
 * through parseNumber(). It stops at the first bad line, and entries already added stay in the
 * stores. save() writes a temporary file, then renames it over the target.
 */
#include "SlaveStoreFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

bool parseNumber(const std::string& text, unsigned long long max, unsigned long long& value)
{
    try {
        std::size_t used = 0;
        // Base 0 takes decimal, 0x hexadecimal and, with a leading 0, octal. A partly used token
        // such as "12x" fails the used check, and "300" for a byte fails the limit.
        value = std::stoull(text, &used, 0);
        return used == text.size() && value <= max;
    } catch (const std::exception&) {
        return false;
    }
}

// One entry line into the stores; false when it is not one.
bool parseLine(const std::string& line, TFreeProtocolSlave& slave)
{
    std::istringstream in(line);
    std::string kind, station, address, value, extra;
    if (!(in >> kind >> station >> address >> value) || (in >> extra))
        return false;
    unsigned long long s = 0, a = 0, v = 0;
    if (!parseNumber(station, 255, s) || !parseNumber(address, ~0ull, a))
        return false;
    if (kind == "byte" && parseNumber(value, 255, v))
        slave.bytes().set(std::uint8_t(s), a, std::uint8_t(v));
    else if (kind == "bit" && parseNumber(value, 1, v))
        slave.bits().set(std::uint8_t(s), a, v == 1);
    else
        return false;
    return true;
}

} // namespace

bool SlaveStoreFile::load(const std::string& path, TFreeProtocolSlave& slave, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    // number counts skipped lines too, so the error names the line as the file shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        if (!parseLine(line, slave)) {
            error = path + ":" + std::to_string(number) + ": not \"byte|bit STATION ADDRESS VALUE\"";
            return false;
        }
    }
    return true;
}

bool SlaveStoreFile::save(const std::string& path, const TFreeProtocolSlave& slave, std::string& error)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [key, on] : slave.bits().entries())
            out << "bit " << int(key.first) << ' ' << key.second << ' ' << (on ? 1 : 0) << '\n';
        for (const auto& [key, value] : slave.bytes().entries())
            out << "byte " << int(key.first) << ' ' << key.second << ' ' << int(value) << '\n';
        out.flush();
        if (!out) {
            error = temporary + ": cannot be written";
            return false;
        }
    }
    // rename replaces path in one step when both are on one file system; on failure the temporary
    // file is left behind.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be replaced";
        return false;
    }
    return true;
}
