#pragma once

#include "THEXSpinEdit.h"
#include "TObjectPanel.h"

#include <QCheckBox>

// A property panel whose rules live in a presenter (Presenter) and which
// edits objects of one class (Object): preparing, loading, writing back and
// the position fields go the same way for every such panel.
template <class Object, class Presenter> class TPresenterPanel : public TObjectPanel
{
public:
    using TObjectPanel::TObjectPanel;

    const Presenter& presenter() const { return presenter_; }

    void PrepareForPlc(int plcCode) override
    {
        whileLoading([this, plcCode] {
            applyTexts();
            presenter_.PrepareForPlc(plcCode);
            showPrepared();
        });
    }

protected:
    // After the presenter was prepared for a model: the binding fields'
    // lists and rules.
    virtual void showPrepared() {}

    void loadFields(const TLCDBlockObj& object) override
    {
        presenter_.LoadObject(static_cast<const Object&>(object));
    }
    void loadPosition(const TLCDBlockObj& object) override
    {
        presenter_.ShowPosition(static_cast<const Object&>(object));
    }
    bool presenterLoaded() const override { return presenter_.loaded(); }
    void applyTo(TLCDBlockObj& object) override { presenter_.Apply(static_cast<Object&>(object)); }

    // X and Y go to the presenter's position rules; every panel reports a
    // position change with the code 417.
    void connectPosition()
    {
        onValue(
            x_, XField, xLabel_, [this](qint64 v) { presenter_.SetX(v); }, PositionCode);
        onValue(
            y_, YField, yLabel_, [this](qint64 v) { presenter_.SetY(v); }, PositionCode);
    }

    // Double and Reverse of the style group go to the presenter's rules.
    void connectStyle()
    {
        onToggled(double_, DoubleField, [this](bool on) { presenter_.SetDoubleSize(on); });
        onToggled(reverse_, ReverseField, [this](bool on) { presenter_.SetReverse(on); });
    }
    void showStyle()
    {
        double_->setChecked(presenter_.doubleSize());
        reverse_->setChecked(presenter_.reverse());
    }

    Presenter presenter_;
};
