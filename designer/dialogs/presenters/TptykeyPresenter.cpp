/*
 * Holds every field of a function key apart from the key, with two bindings: coil_ for the bit a
 * coil action sets and reg_ for the word a register action writes. LoadObject copies the fields
 * and takes the panel keys that other keys on the screen occupy, which SetKeyIndex then refuses.
 * KeysUsedBesides builds that list from a screen. The look setters are gated by invisible and
 * refit the position with width() and height(). Apply writes all fields, and key.Refit sizes the
 * key and keeps it on the panel.
 */
#include "TptykeyPresenter.h"

#include "TLcdKey.h"
#include "TPositionRules.h"
#include "Tpageobj.h"

#include <algorithm>

void TptykeyPresenter::PrepareForPlc(int plcCode)
{
    loaded_ = false;
    // The third argument is true for the coil's bit types and false for the register's word types,
    // both for the Key kind.
    coil_.Prepare(plcCode, TObjectKind::Key, true);
    reg_.Prepare(plcCode, TObjectKind::Key, false);
}

void TptykeyPresenter::LoadObject(const TLcdKey& key, const QList<int>& usedKeys)
{
    usedKeys_ = usedKeys;
    x_ = key.X;
    y_ = key.Y;
    keyIndex_ = key.KeyIndex;
    handMark_ = key.HandMark;
    invisible_ = key.Invisible;
    keyPassword_ = key.KeyPassword;
    doubleSize_ = key.DoubleSize;
    reverse_ = key.Reverse;
    action_ = key.Action;
    coilOp_ = key.CoilOp;
    jumpScreen_ = key.JumpScreen;
    // Any nonzero stored value counts as on; Apply writes back 1 or 0.
    jumpToAlarmList_ = key.JumpToAlarmList != 0;
    valueFormat_ = key.ValueFormat;
    value_ = key.Value;
    coil_.Load(key.CoilStation, key.CoilAddrType, key.CoilAddr1, key.CoilAddr2, key.CoilAddr3);
    reg_.Load(key.RegStation, key.RegAddrType, key.RegAddr1, key.RegAddr2, key.RegAddr3);
    loaded_ = true;
}

void TptykeyPresenter::ShowPosition(const TLcdKey& key)
{
    x_ = key.X;
    y_ = key.Y;
}

QList<int> TptykeyPresenter::KeysUsedBesides(const Tpageobj& screen, const TLcdKey& key)
{
    QList<int> used;
    for (const auto& object : screen.Objects)
        if (const auto* other = dynamic_cast<const TLcdKey*>(object.get()); other && other != &key)
            used << other->KeyIndex;
    return used;
}

void TptykeyPresenter::Apply(TLcdKey& key) const
{
    key.KeyIndex = keyIndex_;
    key.HandMark = handMark_;
    key.Invisible = invisible_;
    key.KeyPassword = keyPassword_;
    key.DoubleSize = doubleSize_;
    key.Reverse = reverse_;
    key.Action = action_;
    key.CoilStation = coil_.station();
    key.CoilAddrType = coil_.typeIndex();
    key.CoilAddr1 = coil_.address(0);
    key.CoilAddr2 = coil_.address(1);
    key.CoilAddr3 = coil_.address(2);
    key.CoilOp = coilOp_;
    key.JumpToAlarmList = jumpToAlarmList_ ? 1 : 0;
    key.JumpScreen = jumpScreen_;
    key.RegStation = reg_.station();
    key.RegAddrType = reg_.typeIndex();
    key.RegAddr1 = reg_.address(0);
    key.RegAddr2 = reg_.address(1);
    key.RegAddr3 = reg_.address(2);
    key.ValueFormat = valueFormat_;
    key.Value = value_;
    key.X = x_;
    key.Y = y_;
    key.Refit(); // the size follows the look; the key stays on the panel
}

std::int32_t TptykeyPresenter::width() const
{
    // An invisible key is 16x16 whatever its look. A visible key with a hand and double size is
    // (32*2) x (16*2) = 64x32.
    if (invisible_)
        return 16;
    return (handMark_ ? 32 : 16) * (doubleSize_ ? 2 : 1);
}

std::int32_t TptykeyPresenter::height() const
{
    return invisible_ ? 16 : 16 * (doubleSize_ ? 2 : 1);
}

void TptykeyPresenter::keepOnPanel()
{
    x_ = TPositionRules::FitPosition(x_, width(), TLCDBlockObj::PanelWidth);
    y_ = TPositionRules::FitPosition(y_, height(), TLCDBlockObj::PanelHeight);
}

std::int32_t TptykeyPresenter::SetX(std::int64_t typed)
{
    return x_ = TPositionRules::FitPosition(typed, width(), TLCDBlockObj::PanelWidth);
}

std::int32_t TptykeyPresenter::SetY(std::int64_t typed)
{
    return y_ = TPositionRules::FitPosition(typed, height(), TLCDBlockObj::PanelHeight);
}

bool TptykeyPresenter::keyOffered(int index) const
{
    // Offered means an index in 0..12 that no other key on the screen uses.
    return index >= 0 && index < OfferedKeys && !usedKeys_.contains(index);
}

bool TptykeyPresenter::SetKeyIndex(int index)
{
    // Two keys on one panel key would leave the panel to pick one of them.
    if (index == keyIndex_ || !keyOffered(index))
        return false;
    // Choosing the index already held also answers false, so false does not always mean the index
    // was refused.
    keyIndex_ = index;
    return true;
}

void TptykeyPresenter::SetHandMark(bool on)
{
    // The hand is kept unchanged while the key is invisible. The position is refit in either case.
    if (lookEditable())
        handMark_ = on;
    keepOnPanel();
}

void TptykeyPresenter::SetInvisible(bool on)
{
    invisible_ = on;
    // Turning invisible on clears hand, double and reverse. Turning it off does not bring them
    // back.
    if (on)
        handMark_ = doubleSize_ = reverse_ = false;
    keepOnPanel();
}

void TptykeyPresenter::SetKeyPassword(bool on)
{
    keyPassword_ = on;
}

void TptykeyPresenter::SetDoubleSize(bool on)
{
    if (lookEditable())
        doubleSize_ = on;
    keepOnPanel();
}

void TptykeyPresenter::SetReverse(bool on)
{
    if (lookEditable())
        reverse_ = on;
}

void TptykeyPresenter::SetAction(int action)
{
    // Values outside 0..2 leave the action unchanged.
    if (action >= SetCoil && action <= SetRegister)
        action_ = action;
}

void TptykeyPresenter::SetCoilOp(int op)
{
    // Operations outside 0..3 leave the held one unchanged.
    if (op >= 0 && op <= 3)
        coilOp_ = op;
}

std::int32_t TptykeyPresenter::SetJumpScreen(std::int64_t typed)
{
    // A typed 300 becomes 255, and -1 becomes 0.
    return jumpScreen_ = std::int32_t(std::clamp<std::int64_t>(typed, 0, LastJumpScreen));
}

void TptykeyPresenter::SetJumpToAlarmList(bool on)
{
    jumpToAlarmList_ = on;
}

TptykeyPresenter::Range TptykeyPresenter::valueRange() const
{
    if (valueFormat_ == SignedDecimal)
        return {-32768, 32767};
    return {0, 65535};
}

void TptykeyPresenter::SetValueFormat(int format)
{
    if (format < Decimal || format > SignedDecimal)
        return;
    valueFormat_ = format;
    const Range r = valueRange();
    // The value is clamped into the new range. Switching to signed turns 40000 into 32767, and
    // switching from signed turns -5 into 0.
    value_ = std::int32_t(std::clamp<std::int64_t>(value_, r.min, r.max));
}

std::int32_t TptykeyPresenter::SetValue(std::int64_t typed)
{
    const Range r = valueRange();
    // The clamp follows the current format. Decimal takes 70000 as 65535.
    return value_ = std::int32_t(std::clamp<std::int64_t>(typed, r.min, r.max));
}
