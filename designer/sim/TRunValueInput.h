#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class TLcdFText;

// The rules of the run's value input ("input val"), without the dialog: the
// range a register accepts, the label that shows it, and the check of a
// typed text. The dialog and `zd740 simulate --enter` both use them.
class TRunValueInput
{
public:
    // The range from devroll for the register's address type, count and
    // format; with limits on, the engineering or the input limits instead.
    static TRunValueInput For(int plcCode, const TLcdFText& object);
    TRunValueInput(std::int64_t minimum, std::int64_t maximum, int dataFormat, int decimals);

    std::int64_t minimum() const { return minimum_; }
    std::int64_t maximum() const { return maximum_; }
    // "[min ~ max ]    ": hexadecimal (at least two digits) for HEX/BCD,
    // else both scaled by 0.1^Decimals.
    QString RangeLabel() const;

    struct Result
    {
        bool accepted = false;
        std::int64_t value = 0; // the register's value: the entry x 10^Decimals, rounded
        QStringList messages;   // shown one after another when refused
    };
    Result Check(const QString& text, int language) const;

private:
    QString shown(std::int64_t raw) const;
    Result refused(QStringList messages) const;

    std::int64_t minimum_;
    std::int64_t maximum_;
    int dataFormat_;
    int decimals_;
};
