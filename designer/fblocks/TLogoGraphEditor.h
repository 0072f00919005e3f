/*
 * Adds a function-block address panel to a standard graph property panel Base, for objects of type
 * Object. The constructor builds a TLogo_ptydlg over blocks_ and puts it in place of Base's
 * binding group. It also wraps every block-panel rule so that fitScale runs after it. Loading,
 * showing and applying each call Base first and then pass the same object to blocks_ or to the
 * panel. fitScale keeps the graph's zero and full scale inside the range that blocks_ reports for
 * the chosen item.
 */
#pragma once

#include "TBindingFields.h"
#include "TGraphPresenter.h"
#include "THEXSpinEdit.h"
#include "TLogoBlockPresenter.h"
#include "TLogoPanelLayout.h"
#include "TLogo_ptydlg.h"

#include <QCheckBox>

// A graph panel (bar graph, trend chart) on the function-block model: the
// standard panel Base with its address group replaced by the block panel.
// A graph shows a current value; its scale stays inside the item's range.
template <class Base, class Object> class TLogoGraphEditor : public Base
{
public:
    explicit TLogoGraphEditor(IPropertyHost& host, QWidget* parent) : Base(host, parent)
    {
        blocks_.SetOwner(Base::typeCode());
        panel_ = new TLogo_ptydlg(blocks_, this,
                                  [this](int field, const QString& what, const std::function<void()>& rule) {
                                      // Each block rule goes through Base's change, and the scale
                                      // is fitted again right after the rule runs. A new block
                                      // type or item therefore cannot leave the scale outside its
                                      // range.
                                      this->change(field, what, [this, rule] {
                                          rule();
                                          fitScale();
                                      });
                                  });
        panel_->SetOwnerType(Base::typeCode());
        // Hides Base's binding group and puts the block panel at the top left of the panel's
        // frame.
        TLogoPanelLayout::Replace(*this, *this->binding_, *panel_);
        QObject::connect(panel_, &TLogo_ptydlg::notice, this, [this](int what) { noticed(what); });
        panel_->numberField()->installEventFilter(this);
        applyTexts();
    }

    void PrepareForPlc(int plcCode) override
    {
        Base::PrepareForPlc(plcCode);
        this->whileLoading([this, plcCode] {
            blocks_.Prepare(plcCode);
            panel_->showPrepared();
        });
    }
    void applyTexts() override
    {
        Base::applyTexts();
        if (panel_)
            this->whileLoading([this] { panel_->applyTexts(); });
    }
    const TLogoBlockPresenter& blocks() const { return blocks_; }
    TLogo_ptydlg* blockPanel() const { return panel_; }

protected:
    void loadFields(const TLCDBlockObj& object) override
    {
        Base::loadFields(object);
        // The cast requires that this editor only ever loads objects of type Object.
        blocks_.LoadFrom(static_cast<const Object&>(object));
        // The scale is fitted right after loading, so a stored scale outside the item's range is
        // pulled in before it is shown.
        fitScale();
    }
    void showFields() override
    {
        Base::showFields();
        TGraphPresenter& graph = this->graph();
        // A graph has no unit text, so the preview gets an empty unit.
        panel_->showFields(graph.binding().station(), graph.zeroScale(), graph.fullScale(), QString());
    }
    void applyTo(TLCDBlockObj& object) override
    {
        Base::applyTo(object);
        blocks_.ApplyTo(static_cast<Object&>(object));
    }

private:
    // "Signed" goes where no value of the item is below 0; the scale is
    // pulled into the item's range.
    void fitScale()
    {
        TGraphPresenter& graph = this->graph();
        // An item with no value below 0 cannot keep Signed on. Signed is cleared before FitLimits,
        // so the limits are fitted to the unsigned range.
        if (!blocks_.signedOffered() && graph.dataFormat().isSigned())
            graph.SetSigned(false);
        const auto fit =
            blocks_.FitLimits(graph.fullScale(), graph.zeroScale(), graph.dataFormat().isSigned());
        graph.SetFullScale(fit.upper);
        graph.SetZeroScale(fit.lower);
    }
    void noticed(int what)
    {
        // Only the range notice matters to a graph; the selection notice is ignored.
        if (what != TLogo_ptydlg::RangeNotice)
            return;
        TGraphPresenter& graph = this->graph();
        const auto range = blocks_.limitRange(graph.dataFormat().isSigned());
        // Each scale spin gets the item's limit range for the current sign, and then shows the
        // presenter's value again.
        const std::pair<const char*, qint64> limits[] = {{"pty_high", graph.fullScale()},
                                                         {"pty_low", graph.zeroScale()}};
        for (const auto& [name, value] : limits) {
            auto* spin = this->template findChild<THEXSpinEdit*>(QString::fromLatin1(name));
            Base::setSpinRange(spin, range.min, range.max);
            Base::showValue(spin, value);
        }
        auto* signedBox = this->template findChild<QCheckBox*>(QStringLiteral("pty_signed"));
        // Signed can only stay enabled if it already was and the item offers it; this line never
        // enables it.
        signedBox->setEnabled(signedBox->isEnabled() && blocks_.signedOffered());
    }

    TLogoBlockPresenter blocks_;
    TLogo_ptydlg* panel_ = nullptr;
};
