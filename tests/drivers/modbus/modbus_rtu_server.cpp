// A Modbus RTU server on a serial device, libmodbus's own server side, for
// tests against the simulator's Modbus driver modules.
//
// Usage:
//   zd740_modbus_rtu_server --port DEVICE --unit N [--init INIT.json] [--dump DUMP.json]
//                           [--size N] [--framer rtu]
//
// The options and files are those of modbus_server.py: INIT.json gives the
// starting memory as {"coils": {"0": 1}, "discrete": {"5": 1}, "input":
// {"10": 123}, "holding": {"100": 300}} (0-based protocol addresses as string
// keys, every address not listed is 0); DUMP.json is rewritten atomically
// after every request that changed memory (and once at start), listing every
// non-zero value in the same format. Each area holds N addresses (--size,
// 65536 unless given), so a range past address N - 1 gets the exception
// reply "illegal data address". Requests for other units
// get no reply. The line is opened at 9600 8N1; "ready" goes to stdout once
// it is open. Runs until killed.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <modbus.h>
#include <string>
#include <vector>

namespace {

// Addresses per area (--size).
int Size = 0x10000;

struct Options
{
    std::string port;
    int unit = 1;
    QString init;
    QString dump;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--port")
            options.port = value;
        else if (name == "--unit")
            options.unit = std::atoi(value);
        else if (name == "--init")
            options.init = QString::fromLocal8Bit(value);
        else if (name == "--size")
            Size = std::atoi(value);
        else if (name == "--dump")
            options.dump = QString::fromLocal8Bit(value);
        else if (name == "--framer" && std::string(value) != "rtu")
            return false;
        else if (name != "--framer")
            return false;
    }
    return !options.port.empty() && argc % 2 == 1 && Size > 0 && Size <= 0x10000;
}

int get(const modbus_mapping_t* map, const QString& area, int address)
{
    if (area == "coils")
        return map->tab_bits[address];
    if (area == "discrete")
        return map->tab_input_bits[address];
    if (area == "input")
        return map->tab_input_registers[address];
    return map->tab_registers[address];
}

void set(modbus_mapping_t* map, const QString& area, int address, int value)
{
    if (area == "coils")
        map->tab_bits[address] = value ? 1 : 0;
    else if (area == "discrete")
        map->tab_input_bits[address] = value ? 1 : 0;
    else if (area == "input")
        map->tab_input_registers[address] = std::uint16_t(value);
    else if (area == "holding")
        map->tab_registers[address] = std::uint16_t(value);
}

// What a request can change: coils and holding registers.
std::vector<std::uint8_t> writable(const modbus_mapping_t* map)
{
    std::vector<std::uint8_t> copy(3 * Size);
    std::memcpy(copy.data(), map->tab_bits, Size);
    std::memcpy(copy.data() + Size, map->tab_registers, 2 * Size);
    return copy;
}

const char* const Areas[] = {"coils", "discrete", "input", "holding"};

bool load(const QString& path, modbus_mapping_t* map)
{
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject init = QJsonDocument::fromJson(file.readAll()).object();
    for (const char* area : Areas) {
        const QJsonObject values = init.value(area).toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const int address = it.key().toInt();
            if (address >= 0 && address < Size)
                set(map, area, address, it.value().toInt());
        }
    }
    return true;
}

void dump(const QString& path, const modbus_mapping_t* map)
{
    if (path.isEmpty())
        return;
    QJsonObject all;
    for (const char* area : Areas) {
        QJsonObject values;
        for (int address = 0; address < Size; ++address)
            if (const int value = get(map, area, address))
                values.insert(QString::number(address), value);
        all.insert(area, values);
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(all).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

// Errors after which the line is gone for good.
bool lineGone(int error)
{
    return error == EIO || error == EBADF || error == ENXIO;
}

int serve(modbus_t* context, modbus_mapping_t* map, const QString& dumpPath)
{
    std::uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
    std::vector<std::uint8_t> before = writable(map);
    for (;;) {
        const int length = modbus_receive(context, query);
        if (length < 0 && lineGone(errno)) {
            std::fprintf(stderr, "modbus_rtu_server: %s\n", modbus_strerror(errno));
            return 1;
        }
        // 0: a request for another unit; below 0: a broken frame.
        if (length <= 0)
            continue;
        modbus_reply(context, query, length, map);
        std::vector<std::uint8_t> after = writable(map);
        if (after != before) {
            dump(dumpPath, map);
            before.swap(after);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --port DEVICE --unit N [--init INIT.json] [--dump DUMP.json] [--size N]\n",
                     argv[0]);
        return 2;
    }
    modbus_mapping_t* map = modbus_mapping_new(Size, Size, Size, Size);
    if (!map || !load(options.init, map)) {
        std::fprintf(stderr, "modbus_rtu_server: cannot read %s\n", qPrintable(options.init));
        return 1;
    }
    modbus_t* context = modbus_new_rtu(options.port.c_str(), 9600, 'N', 8, 1);
    if (!context || modbus_set_slave(context, options.unit) != 0 || modbus_connect(context) != 0) {
        std::fprintf(stderr, "modbus_rtu_server: %s: %s\n", options.port.c_str(), modbus_strerror(errno));
        return 1;
    }
    // What was sent to the line while no server ran is not for this one.
    modbus_flush(context);
    dump(options.dump, map);
    std::printf("ready\n");
    std::fflush(stdout);
    return serve(context, map, options.dump);
}
