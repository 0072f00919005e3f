#pragma once

#include <QString>

// The rules of the PLC-changed dialog, without its window: after the project
// moved to another PLC model, either every station number becomes one value
// or each is fitted into the new model's range. Setting one value is offered
// only when the new model lets the station number be set.
class TPlcChangedModel
{
public:
    // Reads the new model's station range from devroll.
    explicit TPlcChangedModel(int plcCode);

    // Whether the "set every station" choice and its value field can be used.
    bool changeEnabled() const { return editable_; }
    // The "set every station" choice is taken (the first choice, unless the
    // model does not allow it).
    bool setAllSelected() const { return setAll_; }
    // Chooses between setting every station (true) and fitting each (false);
    // setting is refused while the model does not allow it.
    void selectSetAll(bool on) { setAll_ = on && editable_; }

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int station() const { return station_; }
    // The station value, kept inside the range.
    void setStation(int value);
    // " [min .. max] ", shown only when the station may be set.
    QString rangeText() const;

    // What the conversion gets: set every station, and to which value.
    bool setStationFlag() const { return editable_ && setAll_; }

private:
    bool editable_ = false;
    bool setAll_ = false;
    int min_ = 0;
    int max_ = 0;
    int station_ = 0;
};
