#pragma once

#include "TChangeScope.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

class TProgramObj;
class Tpageobj;

// Records of a project in the file's own byte layout: the settings record
// and the records of some screens, each with the places of its selected
// objects (the selection is not part of the file). What an undo step keeps
// of the project before and after a change.
struct TProjectRecords
{
    struct Screen
    {
        std::int32_t screenNo = 0;
        std::optional<QByteArray> record; // none: no screen of that number
        std::vector<int> selected;        // places in the screen's list
        friend bool operator==(const Screen&, const Screen&) = default;
    };

    std::optional<QByteArray> settings; // none: not part of the change
    std::vector<Screen> screens;

    // The records of a change's scope as the project holds them now.
    static TProjectRecords Capture(const TProgramObj& project, const TChangeScope& scope);
    // Adds a screen to the records as absent (it appeared with the change).
    void addAbsent(std::int32_t screenNo);
    // Puts these records back into the project: settings, screens (a screen
    // recorded as absent goes), and the selection of each screen. A screen
    // that stays keeps its object, so a pointer to it stays valid.
    void RestoreInto(TProgramObj& project) const;

    static QByteArray ScreenRecord(const Tpageobj& screen);
    static std::vector<int> SelectedPlaces(const Tpageobj& screen);

    // The bytes held, for the memory an undo history takes.
    qsizetype byteSize() const;
    // Same project content; the selection does not count.
    bool sameContent(const TProjectRecords& other) const;
    // The other side of a change lists the same records.
    bool sameScope(const TProjectRecords& other) const;
};
