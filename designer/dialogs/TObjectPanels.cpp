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

template <class Panel> Factory make()
{
    return [](IPropertyHost& host, QWidget* parent) {
        return new Panel(host, parent);
    };
}

const std::map<int, Factory>& factories()
{
    static const std::map<int, Factory> all = {
        {411, make<TptyLightEditor>()},      {412, make<TptykeyEditor>()},
        {413, make<TptytextEditor>()},       {414, make<TptyDtextEditor>()},
        {415, make<TptyFtextEditor>()},      {416, make<TptyBZTUEditor>()},
        {417, make<TptyQSTUEditor>()},       {418, make<TptybmpEditor>()},
        {420, make<TptyLightDtextEditor>()}, {421, make<TptyTimetypeEditor>()},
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
    if (TObjectPanel* made = existing(typeCode))
        return made;
    const auto factory = factories().find(typeCode);
    if (factory == factories().end())
        return nullptr;
    TObjectPanel* made = factory->second(host_, parent);
    panels_[typeCode] = made;
    return made;
}

TObjectPanel* TObjectPanels::existing(int typeCode) const
{
    const auto found = panels_.find(typeCode);
    return found == panels_.end() ? nullptr : found->second.data();
}
