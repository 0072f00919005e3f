/*
 * Holds one table row per panel command, indexed by command minus one, with its trace label, reply
 * length and time-out; lookups give nothing for numbers outside 1 to 10.
 */
#include "PanelCommands.h"

#include <array>

namespace {

struct CommandRow
{
    const char16_t* traceName;
    int replyLength; // 0: keep the values of the command before
    int timeoutMs;
};

constexpr std::array<CommandRow, 10> Commands{{
    {u"01命令.PC更新ZD-740的系统程序区", 6, 1000},
    {u"02命令.PC写ZD-740的系统程序", 6, 500},
    {u"03命令.PC更新ZD-740的EEPROM区 ", 6, 1000},
    {u"04命令.PC写ZD-740的EEPROM", 6, 500},
    {u"05命令.PC读ZD-740是否写完成,系统版本,字库版本,应用程序文件名(30个字节),应用程序校验和(2个字节).", 108,
     500},
    {u"06命令.PC完成对ZD-740的操作", 108, 500},
    {u"07命令.写出厂数据 ", 108, 500},
    {u"08命令读出厂数据", 100, 2000},
    {u"设置时钟", 0, 0},
    {u"读取时钟 ", 0, 0},
}};

const CommandRow* row(std::uint8_t command)
{
    // Without the lower check, command 0 would index the row before the table.
    if (command < 1 || command > Commands.size())
        return nullptr;
    return &Commands[command - 1];
}

} // namespace

std::optional<TCommandInfo> CommandReplyInfo(std::uint8_t command)
{
    const CommandRow* r = row(command);
    // Rows with reply length 0 give nothing, so the caller keeps the reply length and time-out of
    // the previous command.
    if (r == nullptr || r->replyLength == 0)
        return std::nullopt;
    return TCommandInfo{r->replyLength, r->timeoutMs};
}

QString CommandTraceName(std::uint8_t command)
{
    const CommandRow* r = row(command);
    return r == nullptr ? QString() : QString::fromUtf16(r->traceName);
}
