#include "RunTexts.h"

#include <array>

namespace RunTexts {

namespace {

struct Pair
{
    const char* zh;
    const char* en;
};

constexpr std::array<Pair, 11> texts{{
    {"调入驱动失败!", "Failed to load the driver!"},
    {"串口打开失败!", "Failed to open the serial port!"},
    {"输入有错,请重新输入!", "Input error, please enter again!"},
    {"输入有误码", "Invalid input"},
    {"“%1”不是有效的数值", "\"%1\" is not a valid number"},
    {"<超时> %1 ms 内没有应答", "<time-out> no answer within %1 ms"},
    {"<失败> 请求没有得到有效的应答", "<failed> the request got no valid answer"},
    {"<迟到> 应答已过时，丢弃", "<late> an answer to an earlier request, dropped"},
    {"写入失败", "Write failed"},
    {"虚拟PLC (没有连接真实的PLC)", "Virtual PLC (no real PLC is connected)"},
    {"driver ver :%1.00", "driver ver :%1.00"},
}};

} // namespace

QString Text(Id id, int language)
{
    const Pair& p = texts[std::size_t(id)];
    return QString::fromUtf8(language == 1 ? p.zh : p.en);
}

} // namespace RunTexts
