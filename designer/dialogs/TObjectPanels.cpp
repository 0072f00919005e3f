/*
 * Makes each object type's property panel on demand and keeps it for reuse. A fixed table maps ten
 * object kinds to factories that construct the matching panel with the host and a parent. panel()
 * first looks in the QPointer cache, so a panel deleted elsewhere reads as null and is built
 * again, replacing the cache entry.
 */
#include "TObjectPanels.h"

#include "TptyBZTUEditor.h"
#include "TptyDtextEditor.h"
#include "TptyFtextEditor.h"
#include "TptyLightDtextEditor.h"
#include "TptyLightEditor.h"
#include "TptyQSTUEditor.h"
#include "TptyTimetypeEditor.h"
#include "TptybmpEditor.h"
#include "TptykeyEditor.h"
#include "TptytextEditor.h"

#include <functional>

namespace {

using Factory = std::function<TObjectPanel*(IPropertyHost&, QWidget*)>;

// Wraps the Panel constructor so every panel type fits the one Factory signature.
template <class Panel> Factory make()
{
    return [](IPropertyHost& host, QWidget* parent) {
        return new Panel(host, parent);
    };
}

const std::map<int, Factory>& factories()
{
    // Built once, on the first call, and shared by hasPanel and panel.
    static const std::map<int, Factory> all = {
        {TObjectKind::Lamp, make<TptyLightEditor>()},
        {TObjectKind::Key, make<TptykeyEditor>()},
        {TObjectKind::StaticText, make<TptytextEditor>()},
        {TObjectKind::StateText, make<TptyDtextEditor>()},
        {TObjectKind::Register, make<TptyFtextEditor>()},
        {TObjectKind::BarGraph, make<TptyBZTUEditor>()},
        {TObjectKind::TrendChart, make<TptyQSTUEditor>()},
        {TObjectKind::Bitmap, make<TptybmpEditor>()},
        {TObjectKind::MessageDisplay, make<TptyLightDtextEditor>()},
        {TObjectKind::TimeDisplay, make<TptyTimetypeEditor>()},
    };
    return all;
}

} // namespace

TObjectPanels::TObjectPanels(IPropertyHost& host, QObject* parent) : QObject(parent), host_(host) {}

bool TObjectPanels::hasPanel(int typeCode)
{
    return factories().count(typeCode) != 0;
}

TObjectPanel* TObjectPanels::panel(int typeCode, QWidget* parent)
{
    // A panel that was deleted reads as null through its QPointer, so the code below makes a new
    // one.
    if (TObjectPanel* made = existing(typeCode))
        return made;
    const auto factory = factories().find(typeCode);
    if (factory == factories().end())
        return nullptr;
    // parent is used only when the panel is made; later calls with another parent return the
    // existing panel unchanged.
    TObjectPanel* made = factory->second(host_, parent);
    panels_[typeCode] = made;
    return made;
}

TObjectPanel* TObjectPanels::existing(int typeCode) const
{
    const auto found = panels_.find(typeCode);
    return found == panels_.end() ? nullptr : found->second.data();
}
