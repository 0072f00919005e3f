#pragma once

#include "TBindingPresenter.h"

#include <QList>
#include <cstdint>

class TLcdKey;
class Tpageobj;

// The function key panel's rules (412): the panel key it sits on, its look
// (hand, invisible, double, reverse), the password, and its action: set a
// coil (bit binding and operation), jump to a screen or the alarm list, or
// write a value into a register (word binding, data type and value).
class TptykeyPresenter
{
public:
    // The list offers the left and right keys, the digits and CLR.
    static constexpr int OfferedKeys = 13;
    // The image keeps a screen number in a byte, so a key jumps to 0..255.
    static constexpr int LastJumpScreen = 255;
    enum Action
    {
        SetCoil = 0,
        JumpTo = 1,
        SetRegister = 2,
    };
    // The value types of "Set register": the data formats of a register.
    enum ValueFormat
    {
        Decimal = 0,
        HexBcd = 1,
        SignedDecimal = 2,
    };
    struct Range
    {
        std::int64_t min = 0;
        std::int64_t max = 0;
    };

    void PrepareForPlc(int plcCode);
    // usedKeys: the panel keys the screen's other keys sit on.
    void LoadObject(const TLcdKey& key, const QList<int>& usedKeys = {});
    void ShowPosition(const TLcdKey& key);
    // Writes every field into the key and refits it, keeping it on the panel.
    void Apply(TLcdKey& key) const;
    // The panel keys the other keys of the key's screen sit on.
    static QList<int> KeysUsedBesides(const Tpageobj& screen, const TLcdKey& key);

    // ---- the change rules ----
    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    // Refused (false) outside the list and for a key another key sits on.
    bool SetKeyIndex(int index);
    void SetHandMark(bool on);
    // An invisible key shows no hand and is neither double nor reversed.
    void SetInvisible(bool on);
    void SetKeyPassword(bool on);
    void SetDoubleSize(bool on);
    void SetReverse(bool on);
    void SetAction(int action);
    void SetCoilOp(int op);
    std::int32_t SetJumpScreen(std::int64_t typed);
    void SetJumpToAlarmList(bool on);
    // Another type: the value is clamped into its range.
    void SetValueFormat(int format);
    std::int32_t SetValue(std::int64_t typed);

    // ---- what the fields show ----
    bool loaded() const { return loaded_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    int keyIndex() const { return keyIndex_; }
    bool keyOffered(int index) const;
    bool handMark() const { return handMark_; }
    bool invisible() const { return invisible_; }
    bool keyPassword() const { return keyPassword_; }
    bool doubleSize() const { return doubleSize_; }
    bool reverse() const { return reverse_; }
    // Hand, Double and Reverse are off for an invisible key.
    bool lookEditable() const { return !invisible_; }
    int action() const { return action_; }
    int coilOp() const { return coilOp_; }
    std::int32_t jumpScreen() const { return jumpScreen_; }
    bool jumpToAlarmList() const { return jumpToAlarmList_; }
    // The screen number is the target only while the alarm list is not.
    bool jumpScreenEditable() const { return !jumpToAlarmList_; }
    int valueFormat() const { return valueFormat_; }
    std::int32_t value() const { return value_; }
    // The panel writes the value as a 16-bit word.
    Range valueRange() const;
    bool valueHex() const { return valueFormat_ == HexBcd; }
    TBindingPresenter& coil() { return coil_; }
    const TBindingPresenter& coil() const { return coil_; }
    TBindingPresenter& reg() { return reg_; }
    const TBindingPresenter& reg() const { return reg_; }

private:
    std::int32_t width() const;
    std::int32_t height() const;
    void keepOnPanel();

    TBindingPresenter coil_;
    TBindingPresenter reg_;
    QList<int> usedKeys_;
    bool loaded_ = false;
    std::int32_t x_ = 0, y_ = 0;
    int keyIndex_ = 0;
    bool handMark_ = false;
    bool invisible_ = false;
    bool keyPassword_ = false;
    bool doubleSize_ = false;
    bool reverse_ = false;
    int action_ = JumpTo;
    int coilOp_ = 0;
    std::int32_t jumpScreen_ = 0;
    bool jumpToAlarmList_ = false;
    int valueFormat_ = Decimal;
    std::int32_t value_ = 0;
};
