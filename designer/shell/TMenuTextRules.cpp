/*
 * Gives each built-in menu text number its limits: character count, and whether X and Y are free.
 * It maps a number to its language key and default text, converts picture pixels to panel dots,
 * and works out the widths a text is fitted to.
 */
#include "TMenuTextRules.h"

#include "Rounding.h"
#include "TLanguage.h"

#include <algorithm>

namespace {

// The texts of 1001..1012 as the panel shows them out of the box.
constexpr const char* BuiltInTexts[] = {
    "正在通讯...",  "1.打开密码", "2.关闭密码",   "退出",       "请输入密码",   "密码已打开",
    "按任意键继续", "密码错误",   "按任意键继续", "密码已关闭", "按任意键继续", "没有警报发生",
};

} // namespace

TMenuTextRules TMenuTextRules::ForText(int textNo)
{
    TMenuTextRules rules;
    // Example: 1003 allows 18 characters, with X locked at a minimum of 48 and Y locked.
    if (textNo >= 1002 && textNo <= 1004) {
        rules.maxChars = 18;
        rules.xEnabled = false;
        rules.xMin = 48;
        rules.yEnabled = false;
    } else if (textNo == 1005) {
        rules.yEnabled = false;
    }
    return rules;
}

int TMenuTextRules::DefaultKey(int textNo)
{
    // Example: 1001 maps to key 354 and 1012 to key 365; 1013..1020 give 0.
    return textNo >= 1001 && textNo <= 1012 ? 354 + (textNo - 1001) : 0;
}

QString TMenuTextRules::DefaultText(int textNo)
{
    const int key = DefaultKey(textNo);
    if (key == 0)
        return {};
    // A nonzero key means textNo is 1001..1012, so the array index is 0..11.
    return TLanguage::caption(key, QString::fromUtf8(BuiltInTexts[textNo - 1001]));
}

QPoint TMenuTextRules::DotAt(const QPoint& pixel)
{
    // Example: pixel (100, 143) gives 44.44 and 63.56, rounded to 44 and 64, then clamped to dot
    // (44, 63).
    const int x = int(RoundHalfEven(pixel.x() / 2.25));
    const int y = int(RoundHalfEven(pixel.y() / 2.25));
    return {std::clamp(x, 0, 191), std::clamp(y, 0, 63)};
}

TMenuTextRules::FitWidths TMenuTextRules::WidthsFor(bool xEnabled, int x)
{
    if (xEnabled)
        return {};
    // Example: a fixed X of 48 leaves 144 dots, which is 324 pixels.
    const int panel = 192 - x;
    return {panel, int(RoundHalfEven(panel * 2.25))};
}
