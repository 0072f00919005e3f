/*
 * Takes undo snapshots of a project as byte records: optionally the settings record, plus for each
 * screen in scope its saved record and the positions of its selected objects. A screen without a
 * record stands for a number that had no screen. RestoreInto uses this to delete, recreate or
 * reload screens and to reselect their objects. The screens list stays sorted by number, which
 * sameContent and sameScope rely on when they compare entry by entry.
 */
#include "TProjectRecords.h"

#include "TBinaryReader.h"
#include "TBinaryWriter.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <algorithm>

namespace {

TProjectRecords::Screen captureScreen(const TProgramObj& project, std::int32_t screenNo)
{
    TProjectRecords::Screen s;
    s.screenNo = screenNo;
    // A number with no screen keeps an empty record, which marks the screen as absent.
    if (const Tpageobj* screen = project.FindScreen(screenNo)) {
        s.record = TProjectRecords::ScreenRecord(*screen);
        s.selected = TProjectRecords::SelectedPlaces(*screen);
    }
    return s;
}

void select(Tpageobj& screen, const std::vector<int>& places)
{
    screen.SelectAll(false);
    // The selection is rebuilt from scratch, and positions past the end of the object list are
    // skipped.
    for (const int place : places)
        if (place >= 0 && place < int(screen.Objects.size()))
            screen.Objects[std::size_t(place)]->Selected = true;
}

} // namespace

TProjectRecords TProjectRecords::Capture(const TProgramObj& project, const TChangeScope& scope)
{
    TProjectRecords records;
    // A whole-project scope always takes the settings record too.
    if (scope.settings || scope.whole) {
        TBinaryWriter out;
        project.SaveSettingsRecord(out);
        records.settings = out.data();
    }
    std::vector<std::int32_t> numbers = scope.screens;
    if (scope.whole)
        for (const auto& screen : project.Screens)
            numbers.push_back(screen->ScreenNo);
    std::sort(numbers.begin(), numbers.end());
    // Sorting and removing duplicates keeps screens ascending and each number only once, even when
    // scope lists a screen that whole adds again.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (const std::int32_t n : numbers)
        records.screens.push_back(captureScreen(project, n));
    return records;
}

void TProjectRecords::addAbsent(std::int32_t screenNo)
{
    Screen s;
    s.screenNo = screenNo;
    // Inserts in number order. An equal number already present gets the new absent entry placed
    // before it.
    const auto at = std::lower_bound(screens.begin(), screens.end(), screenNo,
                                     [](const Screen& a, std::int32_t n) { return a.screenNo < n; });
    screens.insert(at, s);
}

void TProjectRecords::RestoreInto(TProgramObj& project) const
{
    if (settings) {
        TBinaryReader in(*settings, QStringLiteral("undo"));
        project.LoadSettingsRecord(in);
    }
    // Absent ones go first: a renumbered screen is absent under its old
    // number and present under its new one.
    for (const Screen& s : screens)
        if (!s.record)
            std::erase_if(project.Screens, [&s](const auto& p) { return p->ScreenNo == s.screenNo; });
    bool added = false;
    for (const Screen& s : screens) {
        if (!s.record)
            continue;
        Tpageobj* screen = project.FindScreen(s.screenNo);
        // A screen missing now is recreated under the recorded number, and its record then fills
        // it in.
        if (!screen) {
            project.Screens.push_back(std::make_unique<Tpageobj>(project.screenContext(), s.screenNo));
            screen = project.Screens.back().get();
            added = true;
        }
        TBinaryReader in(*s.record, QStringLiteral("undo"));
        screen->LoadFromStream(in);
        select(*screen, s.selected);
    }
    // Screens are only re-sorted when one was appended. Reloading in place keeps ScreenNo as the
    // stored record holds it.
    if (added)
        std::stable_sort(project.Screens.begin(), project.Screens.end(),
                         [](const auto& a, const auto& b) { return a->ScreenNo < b->ScreenNo; });
    project.Modified = true;
}

QByteArray TProjectRecords::ScreenRecord(const Tpageobj& screen)
{
    TBinaryWriter out;
    screen.SaveToStream(out);
    return out.data();
}

std::vector<int> TProjectRecords::SelectedPlaces(const Tpageobj& screen)
{
    std::vector<int> places;
    for (int i = 0; i < int(screen.Objects.size()); ++i)
        if (screen.Objects[std::size_t(i)]->Selected)
            places.push_back(i);
    return places;
}

qsizetype TProjectRecords::byteSize() const
{
    qsizetype bytes = settings ? settings->size() : 0;
    for (const Screen& s : screens)
        bytes += (s.record ? s.record->size() : 0) + qsizetype(s.selected.size() * sizeof(int));
    return bytes;
}

bool TProjectRecords::sameContent(const TProjectRecords& other) const
{
    // Compares the settings bytes and the screen records, but not the selections.
    if (settings != other.settings || screens.size() != other.screens.size())
        return false;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].screenNo != other.screens[i].screenNo || screens[i].record != other.screens[i].record)
            return false;
    return true;
}

bool TProjectRecords::sameScope(const TProjectRecords& other) const
{
    // Only the presence of settings and the screen numbers are compared, not the bytes.
    if (settings.has_value() != other.settings.has_value() || screens.size() != other.screens.size())
        return false;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].screenNo != other.screens[i].screenNo)
            return false;
    return true;
}
