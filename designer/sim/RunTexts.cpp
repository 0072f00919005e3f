/*
 * Holds the simulator's messages as Chinese and English pairs and returns one of them by its Id.
 */
#include "RunTexts.h"

#include <array>

namespace RunTexts {

namespace {

struct Pair
{
    const char* zh;
    const char* en;
};

// The entries follow the order of Id one for one, 35 of each. An entry added to one must go to the
// other at the same place, or every later Id shows the wrong text. The %1 and %2 markers must stay
// in both languages of a pair.
constexpr std::array<Pair, 35> texts{{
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
    {"模拟运行 - 画面 %1", "Simulation run - screen %1"},
    {"停止运行", "Stop run"},
    {"运行", "RUN"},
    {"停止", "STOP"},
    {"清除", "Clear"},
    {"单步", "Single step"},
    {"关闭或重新打开通讯口", "Close the port, or open it again"},
    {"每 1.5 秒自动轮询一次 (开/关)", "Poll every 1.5 s (on/off)"},
    {"发送下一个读请求", "Send the next read request"},
    {"报警信息", "Active alarms"},
    {"通讯数据", "Driver trace"},
    {"运行中", "Running"},
    {"定时轮询已停止", "Polling timer off"},
    {"通讯已停止", "Stopped, port closed"},
    {"通讯口未打开", "Port not open"},
    {"没有驱动", "No driver"},
    {"%1  通讯口 %2", "%1  on %2"},
    {"输入数值", "input val"},
    {"确定", "OK"},
    {"取消", "Cancel"},
    {"模拟运行(&R)", "&Run"},
    {"模拟运行|在PLC上试运行当前画面", "Run|Try the current screen against the PLC"},
    {"画面 %1", "Screen %1"},
    {"清空报警信息和通讯数据", "Empty the alarms and the trace"},
}};

} // namespace

// Indexes the table without a check, so id must be one of the Id values. Language 1 picks Chinese
// and any other number English; the bytes are read as UTF-8.
QString Text(Id id, int language)
{
    const Pair& p = texts[std::size_t(id)];
    return QString::fromUtf8(language == 1 ? p.zh : p.en);
}

} // namespace RunTexts
