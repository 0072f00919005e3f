/*
 * Builds the byte stream of a system program container in memory: a head, the entries one after
 * another, and a stored total, with every number little-endian. Each field that a reader checks
 * has an optional override. A test can use these to make the stored count, sizes, filler length or
 * total disagree with what is actually written, one field at a time.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// Writes system program containers for the tests, sound or with one fault.
struct TestContainer
{
    // One stored program with its id, name, marker and trailing filler; size, when set, replaces
    // the real program length written before the bytes.
    struct Entry
    {
        std::int16_t id = 0;
        QByteArray program;
        QByteArray name = "sys.bin";
        std::uint16_t marker = 0x1234;
        std::optional<std::int64_t> size; // the stored size, when it lies
        std::int32_t filler = 3;
    };

    static Entry make(std::int16_t id, const QByteArray& program, const QByteArray& name = "sys.bin")
    {
        Entry e;
        e.id = id;
        e.program = program;
        e.name = name;
        return e;
    }

    double version = 2.3;
    std::vector<Entry> entries;
    std::optional<std::uint16_t> count; // the stored entry count, when it lies
    std::int32_t filler = 5;
    std::optional<std::int32_t> fillerLength; // the stored filler length, when it lies
    std::optional<std::int64_t> total;        // the stored total, when it lies

    // Lays out 234 'h' bytes and the 8-byte version, a filler, and the entry count. For each entry
    // it writes id, name, the fixed name second, size, program, marker and filler. A final
    // four-byte filler comes before the total, which defaults to the length of everything before
    // it.
    QByteArray bytes() const
    {
        QByteArray out(234, 'h');
        put(out, version);
        putFiller(out, filler, fillerLength);
        put(out, count.value_or(static_cast<std::uint16_t>(entries.size())));
        for (const Entry& e : entries) {
            put(out, e.id);
            putName(out, e.name);
            putName(out, "second");
            put(out, e.size.value_or(e.program.size()));
            out += e.program;
            put(out, e.marker);
            putFiller(out, e.filler, std::nullopt);
        }
        putFiller(out, 4, std::nullopt);
        put(out, total.value_or(out.size()));
        return out;
    }

private:
    // Writes T's bytes little-endian; a double is written through its 64-bit pattern, because
    // qToLittleEndian takes integers.
    template <typename T> static void put(QByteArray& out, T value)
    {
        char bytes[sizeof(T)];
        if constexpr (std::is_floating_point_v<T>) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            qToLittleEndian(bits, bytes);
        } else {
            qToLittleEndian(value, bytes);
        }
        out.append(bytes, sizeof(T));
    }
    // The length written may differ from length, but exactly length bytes follow it, each the
    // complement of its index.
    static void putFiller(QByteArray& out, std::int32_t length, std::optional<std::int32_t> stored)
    {
        put(out, stored.value_or(length));
        for (int i = 0; i < length; ++i)
            out += static_cast<char>(~i);
    }
    // A 16-bit length, then each byte raised by 76 modulo 256, then a terminating zero that the
    // length does not count.
    static void putName(QByteArray& out, const QByteArray& name)
    {
        put(out, static_cast<std::uint16_t>(name.size()));
        for (char c : name)
            out += static_cast<char>(static_cast<unsigned char>(c) + 76);
        out += '\0';
    }
};
