/*
 * Maps help requests to manual topics through two fixed tables: one keyed by Qt class name for
 * panels and dialogs, one keyed by object type code. ForWidget climbs from a widget through its
 * parents and, at each level, scans the class table in order using QObject::inherits, so the first
 * matching row wins and subclasses must be listed before their bases. ForTypeCode is an exact
 * lookup. Both return an empty string when nothing matches, and callers read that as having no
 * specific page.
 */
#include "HelpTopics.h"

#include "TObjectKind.h"

#include <QWidget>

namespace {

// The function-block panels derive from the ordinary ones and come first.
constexpr HelpTopics::Entry Entries[] = {
    // Function-block mode
    {"TLogo_ptydlg", "function-blocks"},
    {"TLogo_Formsim", "function-blocks"},
    // Object property panels
    {"TptyLightEditor", "object-lamp"},
    {"TptykeyEditor", "object-key"},
    {"TptytextEditor", "object-static-text"},
    {"TptyDtextEditor", "object-state-text"},
    {"TptyFtextEditor", "object-register"},
    {"TptyBZTUEditor", "object-bar-graph"},
    {"TptyQSTUEditor", "object-trend-chart"},
    {"TptybmpEditor", "object-bitmap"},
    {"TptyLightDtextEditor", "object-message"},
    {"TptyTimetypeEditor", "object-time"},
    {"TScreenPropertyPanel", "screen"},
    // Dialogs
    {"TFormALMlist", "alarms"},
    {"TptALMFormAdd", "alarms"},
    {"Tformjumptopage", "alarms"},
    {"TFormALMlistMpage", "alarms"},
    {"TFormPanelSettings", "panel-settings"},
    {"TFormNewProject", "first-project"},
    {"TPlcChangedDialog", "plc-models"},
    {"TFormNewScreen", "menu-screen"},
    {"TFormScreenCopy", "menu-screen"},
    {"TFormScreenNo", "menu-screen"},
    {"TFormcomm", "download"},
    {"TPortSelectDialog", "serial-ports"},
    {"TWiringWindow", "serial-ports"},
    {"TFormImmanentres", "menu-texts"},
    {"TFormptyimmtext", "menu-texts"},
    {"TFormfileopenpassword", "file-password"},
    {"TFormRunAsPLC", "run-as-plc"},
    {"TFormFindtxtdlg", "run-as-plc"},
    {"TFormRun", "simulation"},
    {"TFormRunFextInput", "simulation"},
    {"TFormabout", "index"},
    // devroll's catalogue editor
    {"TFormdevrollsetplcfile", "catalogue-editor"},
    {"TFormplcadd", "catalogue-editor"},
    {"TReportDialog", "catalogue-editor"},
};

struct TypeTopic
{
    int typeCode;
    const char* topic;
};

// Code 300 is the screen itself; each object kind is paired with the same topic its property panel
// has in the class table, so a type code and its panel open the same page.
constexpr TypeTopic TypeTopics[] = {
    {300, "screen"},
    {TObjectKind::Lamp, "object-lamp"},
    {TObjectKind::Key, "object-key"},
    {TObjectKind::StaticText, "object-static-text"},
    {TObjectKind::StateText, "object-state-text"},
    {TObjectKind::Register, "object-register"},
    {TObjectKind::BarGraph, "object-bar-graph"},
    {TObjectKind::TrendChart, "object-trend-chart"},
    {TObjectKind::Bitmap, "object-bitmap"},
    {TObjectKind::MessageDisplay, "object-message"},
    {TObjectKind::TimeDisplay, "object-time"},
};

} // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const HelpTopics::Entry> HelpTopics::Table()
{
    return Entries;
}

QString HelpTopics::ForTypeCode(int typeCode)
{
    // Linear search: if a code were listed twice, the first row would win.
    for (const TypeTopic& t : TypeTopics)
        if (t.typeCode == typeCode)
            return QString::fromLatin1(t.topic);
    return {};
}

QString HelpTopics::ForWidget(const QWidget* w)
{
    // A null w skips the loop and gives an empty string. Each level is tested against every row
    // before its parent is tried, so a dialog's own row beats the row of the window that contains
    // it.
    for (; w; w = w->parentWidget()) {
        // A class derived from a known one takes its page, unless the table
        // names it before its base.
        for (const Entry& entry : Entries)
            if (w->inherits(entry.className))
                return QString::fromLatin1(entry.topic);
    }
    return {};
}
