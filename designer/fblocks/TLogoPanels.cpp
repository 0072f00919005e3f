/*
 * Makes and keeps the block-address property panels for the function-block PLC. usedFor tells
 * whether a PLC code and type code get one. panel builds the panel on first request and keeps it
 * per type code, and existing looks a panel up without making one.
 */
#include "TLogoPanels.h"

#include "TLogoBlockTable.h"
#include "TLogo_ptyFtextEditor.h"
#include "TLogo_ptyQSTUEditor.h"
#include "TObjectKind.h"
#include "Tlogo_ptyBZTUEditor.h"
#include "Tlogo_ptyDtextEditor.h"

TLogoPanels::TLogoPanels(IPropertyHost& host, QObject* parent) : QObject(parent), host_(host) {}

bool TLogoPanels::usedFor(int plcCode, int typeCode)
{
    // The test is a span of type codes from StateText to TrendChart; panel() still returns null
    // for any code in that span that has no case.
    return plcCode == TLogoBlockTable::PlcCode && typeCode >= TObjectKind::StateText &&
           typeCode <= TObjectKind::TrendChart;
}

TObjectPanel* TLogoPanels::panel(int typeCode, QWidget* parent)
{
    if (TObjectPanel* made = existing(typeCode))
        return made;
    TObjectPanel* made = nullptr;
    switch (typeCode) {
    case TObjectKind::StateText:
        made = new Tlogo_ptyDtextEditor(host_, parent);
        break;
    case TObjectKind::Register:
        made = new TLogo_ptyFtextEditor(host_, parent);
        break;
    case TObjectKind::BarGraph:
        made = new Tlogo_ptyBZTUEditor(host_, parent);
        break;
    case TObjectKind::TrendChart:
        made = new TLogo_ptyQSTUEditor(host_, parent);
        break;
    default:
        return nullptr;
    }
    // Kept in a QPointer, so a panel that its parent has deleted reads back as null. It is then
    // made again on the next call.
    panels_[typeCode] = made;
    return made;
}

TObjectPanel* TLogoPanels::existing(int typeCode) const
{
    const auto found = panels_.find(typeCode);
    return found == panels_.end() ? nullptr : found->second.data();
}
