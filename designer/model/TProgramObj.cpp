/*
 * Holds a whole project: the target PLC code, the panel, link and jump settings, the alarm and
 * bit-jump lists, and the screens. Screens is kept in ascending ScreenNo by sortScreens and is
 * never left empty, because ensureOneScreen recreates screen 1. Every screen shares the one
 * TObjectContext held by context_, so changing the PLC model rewrites that shared object and then
 * each object. Per-screen operations find the screen by number, pass the call on to it, and mostly
 * set Modified. The project record is written and read in one fixed order, with FormatVersion
 * deciding which later fields a load expects. The settings record reuses the same pieces without
 * the screens, for undo.
 */
#include "TProgramObj.h"

#include "ClipboardFile.h"
#include "Devroll.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

#include <QSet>
#include <QString>
#include <algorithm>

TProgramObj::TProgramObj(const TObjectContext& context) : context_(std::make_shared<TObjectContext>(context))
{
    // The context is copied into a shared object that new screens receive, so later changes to it
    // reach them without replacing their pointers.
    PlcCode = context.plcCode;
    ensureOneScreen();
}

// ---- PLC model ----

void TProgramObj::setObjectContext(const TObjectContext& context)
{
    *context_ = context;
    // The shared object is overwritten in place rather than replaced, so screens still holding
    // context_ see the new values. Its PLC code is forced back to PlcCode whatever the argument
    // carried.
    context_->plcCode = PlcCode;
    for (auto& screen : Screens) {
        for (auto& object : screen->Objects)
            object->setContext(*context_);
    }
}

void TProgramObj::SetPlcCode(std::int32_t code)
{
    // PlcCode is set first, since setObjectContext copies PlcCode into the shared context.
    PlcCode = code;
    TObjectContext context = *context_;
    context.plcCode = code;
    setObjectContext(context);
}

void TProgramObj::SetJumpDefaults()
{
    // Reads PlcCode, so it must run after the code is set. The jump word takes devroll's default
    // address for the StateText kind.
    JumpStation = std::uint8_t(Devroll::block_GetPlcAddress(PlcCode));
    const Devroll::AddressParts parts =
        Devroll::numericDefaultAddress(PlcCode, TObjectKind::StateText, JumpAddrType);
    JumpAddr1 = parts[0];
    JumpAddr2 = parts[1];
    JumpAddr3 = parts[2];
}

void TProgramObj::SetWaitTimeForPlc(std::int32_t code)
{
    // Only the five listed codes get 100: code 8 gives 100, code 4 gives 0.
    const bool slow = code == 3 || code == 8 || code == 9 || code == 18 || code == 22;
    WaitTime = slow ? 100 : 0;
}

void TProgramObj::RaiseWaitTimeForPlc()
{
    // Only code 3 is raised, and only up to 100. A larger wait is kept and nothing is ever
    // lowered.
    if (PlcCode == 3 && WaitTime < 100)
        WaitTime = 100;
}

void TProgramObj::ApplyPlcDefaults(std::int32_t code)
{
    // The order matters: SetJumpDefaults reads PlcCode, so SetPlcCode has to come first.
    SetPlcCode(code);
    SetJumpDefaults();
    SetWaitTimeForPlc(code);
    const Devroll::Communication comm = Devroll::Getcommunication(code);
    Link.BaudRate = comm.baud;
    Link.DataBits = std::uint8_t(comm.dataBits);
    Link.StopBits = std::uint8_t(comm.stopBits);
    Link.Parity = std::uint8_t(comm.parity);
}

// ---- screens ----

void TProgramObj::sortScreens()
{
    // A stable sort keeps screens of equal number in their current order.
    std::stable_sort(Screens.begin(), Screens.end(),
                     [](const auto& a, const auto& b) { return a->ScreenNo < b->ScreenNo; });
}

void TProgramObj::ensureOneScreen()
{
    // An empty project gets screen 1 back.
    if (Screens.empty())
        Screens.push_back(std::make_unique<Tpageobj>(context_, 1, 0, 2));
}

Tpageobj* TProgramObj::FindScreen(std::int32_t n) const
{
    // A linear search by screen number, not by list position.
    const auto it =
        std::find_if(Screens.begin(), Screens.end(), [n](const auto& s) { return s->ScreenNo == n; });
    return it == Screens.end() ? nullptr : it->get();
}

std::optional<Tpageobjpty> TProgramObj::ScreenInfo(int listIndex) const
{
    // Takes a position in Screens, not a screen number; a position out of range gives no value.
    if (listIndex < 0 || listIndex >= ScreenCount())
        return std::nullopt;
    return Screens[size_t(listIndex)]->Properties();
}

// Answers the smallest unused number: with screens 1, 2 and 4 it returns 3.
std::int32_t TProgramObj::FirstFreeScreenNo() const
{
    QSet<std::int32_t> used;
    for (const auto& s : Screens)
        used.insert(s->ScreenNo);
    for (std::int32_t n = 1; n <= MaxScreenNo; ++n) {
        if (!used.contains(n))
            return n;
    }
    return -1;
}

bool TProgramObj::AddScreen(std::int32_t n, const QByteArray& description, std::int32_t down, std::int32_t up)
{
    // An existing number is refused, so screen numbers stay unique.
    if (FindScreen(n))
        return false;
    auto screen = std::make_unique<Tpageobj>(context_, n, up, down);
    screen->Description = description;
    Screens.push_back(std::move(screen));
    Modified = true;
    // Appending and then sorting keeps Screens in ascending order.
    sortScreens();
    return true;
}

bool TProgramObj::DeleteScreen(std::int32_t n)
{
    // Deleting the only screen empties the list, and ensureOneScreen then recreates screen 1.
    const auto removed = std::erase_if(Screens, [n](const auto& s) { return s->ScreenNo == n; });
    if (removed == 0)
        return false;
    Modified = true;
    ensureOneScreen();
    return true;
}

void TProgramObj::DeleteAllScreens()
{
    Screens.clear();
    Modified = true;
    ensureOneScreen();
}

bool TProgramObj::CopyScreen(std::int32_t source, std::int32_t target)
{
    const Tpageobj* from = FindScreen(source);
    if (!from || target <= 0 || target > MaxScreenNo || source == target)
        return false;
    // The copy gets target-1 and target+1 in the places where AddScreen passes up and down.
    auto copy = std::make_unique<Tpageobj>(context_, target, target - 1, target + 1);
    copy->CopyObjectsFrom(*from);
    // Only now that the copy is complete may an old screen of that number go.
    std::erase_if(Screens, [target](const auto& s) { return s->ScreenNo == target; });
    Tpageobj* made = copy.get();
    Screens.push_back(std::move(copy));
    sortScreens();
    made->SelectAll(false);
    // Since source differs from target, the erase cannot remove the source, and this lookup finds
    // it.
    FindScreen(source)->SelectAll(false);
    Modified = true;
    return true;
}

bool TProgramObj::RenumberScreen(std::int32_t n, std::int32_t newNo)
{
    Tpageobj* screen = FindScreen(n);
    if (!screen || (newNo != n && FindScreen(newNo)))
        return false;
    // Keeping the same number succeeds without setting Modified.
    if (newNo == n)
        return true;
    screen->ScreenNo = newNo;
    sortScreens();
    Modified = true;
    return true;
}

// ---- objects ----

int TProgramObj::TotalObjectCount() const
{
    int total = 0;
    for (const auto& s : Screens)
        total += int(s->Objects.size());
    return total;
}

int TProgramObj::CountObjects(std::int32_t n, int typeCode) const
{
    const Tpageobj* screen = FindScreen(n);
    // An unknown screen counts as 0, the same answer as a screen with none of that type.
    return screen ? screen->CountByType(typeCode) : 0;
}

int TProgramObj::CanAddObject(std::int32_t n, int typeCode) const
{
    const Tpageobj* screen = FindScreen(n);
    return screen ? screen->CanAddObject(typeCode) : -1;
}

TLCDBlockObj* TProgramObj::AddObject(std::int32_t n, int typeCode, std::int32_t x, std::int32_t y)
{
    Tpageobj* screen = FindScreen(n);
    TLCDBlockObj* object = screen ? screen->AddObject(typeCode, x, y) : nullptr;
    // Modified is set only when the screen actually created an object.
    if (object)
        Modified = true;
    return object;
}

bool TProgramObj::HasOverlaps(std::int32_t n) const
{
    const Tpageobj* screen = FindScreen(n);
    return screen && screen->HasOverlaps();
}

std::optional<TRect> TProgramObj::SelectionBounds(std::int32_t n) const
{
    const Tpageobj* screen = FindScreen(n);
    return screen ? screen->SelectionBounds() : std::nullopt;
}

TLCDBlockObj* TProgramObj::FirstSelected(std::int32_t n)
{
    const Tpageobj* screen = FindScreen(n);
    if (!screen)
        return nullptr;
    // The property panel edits what this returns, so the project counts as changed.
    Modified = true;
    return screen->FirstSelected();
}

TLCDBlockObj* TProgramObj::ObjectAt(std::int32_t n, const TPoint& dot) const
{
    const Tpageobj* screen = FindScreen(n);
    return screen ? screen->ObjectAt(dot.X, dot.Y) : nullptr;
}

void TProgramObj::SelectAll(std::int32_t n, bool selected)
{
    if (Tpageobj* screen = FindScreen(n))
        screen->SelectAll(selected);
}

void TProgramObj::SelectInRect(std::int32_t n, const TRect& dots)
{
    if (Tpageobj* screen = FindScreen(n))
        screen->SelectInRect(dots);
}

int TProgramObj::CountSelected(std::int32_t n) const
{
    const Tpageobj* screen = FindScreen(n);
    return screen ? screen->CountSelected() : 0;
}

int TProgramObj::DeleteSelected(std::int32_t n)
{
    Tpageobj* screen = FindScreen(n);
    if (!screen)
        return 0;
    // Modified is set even when nothing was selected and nothing is deleted.
    Modified = true;
    return screen->DeleteSelected();
}

void TProgramObj::MoveSelected(std::int32_t n, std::int32_t dx, std::int32_t dy)
{
    if (Tpageobj* screen = FindScreen(n)) {
        screen->MoveSelected(dx, dy);
        Modified = true;
    }
}

Tpageobj::HandleHit TProgramObj::HitTestSelected(std::int32_t n, const TPoint& pixel) const
{
    const Tpageobj* screen = FindScreen(n);
    // An unknown screen gives a default-constructed HandleHit.
    return screen ? screen->HitTestSelected(pixel) : Tpageobj::HandleHit{};
}

void TProgramObj::BringToFront(std::int32_t n)
{
    if (Tpageobj* screen = FindScreen(n)) {
        screen->BringToFront();
        Modified = true;
    }
}

void TProgramObj::SendToBack(std::int32_t n)
{
    if (Tpageobj* screen = FindScreen(n)) {
        screen->SendToBack();
        Modified = true;
    }
}

void TProgramObj::Align(std::int32_t n, bool toScreen, int side)
{
    if (Tpageobj* screen = FindScreen(n)) {
        screen->Align(toScreen, side);
        Modified = true;
    }
}

void TProgramObj::Centre(std::int32_t n, bool vertical)
{
    if (Tpageobj* screen = FindScreen(n)) {
        screen->Centre(vertical);
        Modified = true;
    }
}

void TProgramObj::Distribute(std::int32_t n, bool vertical)
{
    if (Tpageobj* screen = FindScreen(n)) {
        screen->Distribute(vertical);
        Modified = true;
    }
}

void TProgramObj::RenumberObjects(std::int32_t n)
{
    // Unlike the other editing calls, this one leaves Modified alone.
    if (Tpageobj* screen = FindScreen(n))
        screen->RenumberObjects();
}

void TProgramObj::Paint(std::int32_t n, QPainter& canvas) const
{
    if (const Tpageobj* screen = FindScreen(n))
        screen->Paint(canvas);
}

// ---- clipboard file ----

bool TProgramObj::Copy(std::int32_t n)
{
    const Tpageobj* screen = FindScreen(n);
    // Also false when no screen has number n, so LastClipResult always reflects this call.
    LastClipResult = screen && ClipboardFile::Copy(*screen);
    return LastClipResult;
}

bool TProgramObj::Cut(std::int32_t n)
{
    // Objects are deleted only after the copy succeeded, so a failed cut loses nothing.
    if (!Copy(n))
        return false;
    DeleteSelected(n);
    return true;
}

int TProgramObj::Paste(std::int32_t n, QString* problem)
{
    Tpageobj* screen = FindScreen(n);
    if (!screen)
        return 0;
    const ClipboardFile::PasteResult result = ClipboardFile::Paste(*screen);
    // Error codes and zero pasted leave Modified alone. The problem text is handed on whatever the
    // code was.
    if (result.pasted > 0)
        Modified = true;
    if (problem)
        *problem = result.problem;
    return result.code;
}

// ---- the project record ----

void TProgramObj::SaveToStream(TBinaryWriter& out, const ProjectProgress& progress)
{
    // The version is set before writing, so the record always claims the layout it is written in.
    FormatVersion = CurrentFormatVersion;
    const ProjectProgress::EndGuard end(progress);
    // One step for each screen, alarm and bit jump. The extra step is left for after these loops.
    progress.start(ScreenCount() + int(Alarms.size()) + int(BitJumps.size()) + 1);

    out.string(Magic);
    out.fixed(ReservedBlock, 100);
    out.f64(FormatVersion);
    out.string(FilePassword);
    Link.SaveToStream(out);
    saveSettings(out);
    saveJumps(out);
    // BitJumps goes before Alarms, the order both load paths read them in.
    for (const auto* list : {&BitJumps, &Alarms}) {
        out.i32(std::int32_t(list->size()));
        for (const TParameterALM& entry : *list) {
            entry.SaveToStream(out);
            progress.step();
        }
    }
    out.i32(ScreenCount());
    // loadScreens reads this constant and discards it.
    out.i32(1);
    for (const auto& screen : Screens) {
        screen->SaveToStream(out);
        progress.step();
    }
    out.string(Magic);
    // The trailer ends with the writer's position just after the closing magic, which counts from
    // the start of out.
    out.i64(out.pos());
}

void TProgramObj::SaveSettingsRecord(TBinaryWriter& out) const
{
    // Matches SaveToStream from the reserved block on, but without the magic, the version, the
    // screens and the progress steps.
    out.fixed(ReservedBlock, 100);
    out.string(FilePassword);
    Link.SaveToStream(out);
    saveSettings(out);
    saveJumps(out);
    for (const auto* list : {&BitJumps, &Alarms}) {
        out.i32(std::int32_t(list->size()));
        for (const TParameterALM& entry : *list)
            entry.SaveToStream(out);
    }
}

void TProgramObj::LoadSettingsRecord(TBinaryReader& in)
{
    // The record is always in the current layout, whatever file the project came from.
    const double formatVersion = FormatVersion;
    // Sets the current version for the duration of the read, so loadJumps reads the jump fields
    // instead of putting in defaults. The project's own version comes back at the end.
    FormatVersion = CurrentFormatVersion;
    ReservedBlock = in.bytes(100, "project reserved block");
    FilePassword = in.string("FilePassword");
    Link.LoadFromStream(in);
    loadSettings(in);
    // saveSettings writes WaitTime last but loadSettings does not read it, so every caller of
    // loadSettings reads it next.
    WaitTime = in.i32("WaitTime");
    loadJumps(in);
    BitJumps.resize(size_t(in.count("bit jump count", TParameterALM::MinRecordBytes)));
    for (TParameterALM& entry : BitJumps)
        entry.LoadFromStream(in);
    Alarms.resize(size_t(in.count("alarm count", TParameterALM::MinRecordBytes)));
    for (TParameterALM& entry : Alarms)
        entry.LoadFromStream(in);
    FormatVersion = formatVersion;
}

void TProgramObj::saveSettings(TBinaryWriter& out) const
{
    out.i32(PlcCode);
    out.i32(InitialScreen);
    out.i32(PanelPassword);
    out.u8(SaverWait);
    out.boolean(SaverShowsScreen);
    out.i32(SaverScreen);
    out.i32(CtrlRegType);
    out.i32(CtrlRegAddr);
    out.i32(CtrlRegStation);
    out.boolean(AutoChangeScreen);
    out.boolean(ReportScreenNo);
    out.boolean(UseRtc);
    // WaitTime is written here, but each loader reads it on its own, because older files lack it.
    out.i32(WaitTime);
}

void TProgramObj::saveJumps(TBinaryWriter& out) const
{
    // The file keeps the address parts before the address type.
    out.u8(JumpStation);
    out.i32(JumpAddr1);
    out.i32(JumpAddr2);
    out.i32(JumpAddr3);
    out.i32(JumpAddrType);
    out.i32(JumpDataFormat);
    out.i32(JumpDelay);
    // A count followed by value/target pairs, matching TJumpEntry pairs in loadJumps.
    out.i32(std::int32_t(Jumps.size()));
    for (const TJumpEntry& jump : Jumps) {
        out.i32(jump.JumpValue);
        out.i32(jump.JumpTarget);
    }
}

void TProgramObj::LoadFromStream(TBinaryReader& in, const ProjectProgress& progress)
{
    const ProjectProgress::EndGuard end(progress);
    // The magic is read past and its value is not used.
    in.string("magic");
    ReservedBlock = in.bytes(100, "project reserved block");
    FormatVersion = in.f64("FormatVersion");
    FilePassword = in.string("FilePassword");
    Link.LoadFromStream(in);
    loadSettings(in);
    // Older formats lack what later versions added; those fields keep the
    // defaults of a new project for the file's PLC model.
    WaitTime = 0;
    // A 1.7 file gets WaitTime and the jump block but no bit jumps; a 1.5 file gets none of them.
    if (FormatVersion >= 1.6)
        WaitTime = in.i32("WaitTime");
    loadJumps(in);
    BitJumps.clear();
    if (FormatVersion >= 1.8) {
        BitJumps.resize(size_t(in.count("bit jump count", TParameterALM::MinRecordBytes)));
        for (TParameterALM& entry : BitJumps)
            entry.LoadFromStream(in);
    }
    Alarms.resize(size_t(in.count("alarm count", TParameterALM::MinRecordBytes)));
    for (TParameterALM& entry : Alarms)
        entry.LoadFromStream(in);
    // Screens are read last, and they replace the current ones only after every record has been
    // read.
    loadScreens(in, progress);
}

void TProgramObj::loadSettings(TBinaryReader& in)
{
    // Every object of every screen follows a new model; the same model
    // again (an undo of the settings) must not visit them all.
    if (const std::int32_t code = in.i32("PlcCode"); code != PlcCode || context_->plcCode != code)
        SetPlcCode(code);
    InitialScreen = in.i32("InitialScreen");
    PanelPassword = in.i32("PanelPassword");
    SaverWait = in.u8("SaverWait");
    // A stored 0 becomes 255, so a loaded SaverWait is never 0.
    if (SaverWait == 0) // older files stored "never" as 0
        SaverWait = 255;
    SaverShowsScreen = in.boolean("SaverShowsScreen");
    SaverScreen = in.i32("SaverScreen");
    CtrlRegType = in.i32("CtrlRegType");
    CtrlRegAddr = in.i32("CtrlRegAddr");
    CtrlRegStation = in.i32("CtrlRegStation");
    AutoChangeScreen = in.boolean("AutoChangeScreen");
    ReportScreenNo = in.boolean("ReportScreenNo");
    UseRtc = in.boolean("UseRtc");
}

void TProgramObj::loadJumps(TBinaryReader& in)
{
    Jumps.clear();
    // Files before 1.7 hold no jump block. SetJumpDefaults relies on loadSettings having set
    // PlcCode already.
    if (FormatVersion < 1.7) {
        JumpAddrType = 0;
        JumpDataFormat = 0;
        JumpDelay = 4;
        SetJumpDefaults();
        return;
    }
    JumpStation = in.u8("JumpStation");
    JumpAddr1 = in.i32("JumpAddr1");
    JumpAddr2 = in.i32("JumpAddr2");
    JumpAddr3 = in.i32("JumpAddr3");
    JumpAddrType = in.i32("JumpAddrType");
    JumpDataFormat = in.i32("JumpDataFormat");
    JumpDelay = in.i32("JumpDelay");
    // The count is read with the size of one jump pair, two i32 values each.
    Jumps.resize(size_t(in.count("jump count", TJumpEntry::RecordBytes)));
    for (TJumpEntry& jump : Jumps) {
        jump.JumpValue = in.i32("JumpValue");
        jump.JumpTarget = in.i32("JumpTarget");
    }
}

void TProgramObj::loadScreens(TBinaryReader& in, const ProjectProgress& progress)
{
    // Each screen counts for at least Tpageobj::MinRecordBytes in this check.
    const std::int32_t count = in.count("screen count", Tpageobj::MinRecordBytes);
    in.i32("screen list constant");
    // Screens are built apart from the project, so a read that raises midway leaves the current
    // Screens untouched.
    std::vector<std::unique_ptr<Tpageobj>> screens;
    QSet<std::int32_t> numbers;
    progress.start(count + 1);
    for (std::int32_t i = 0; i < count; ++i) {
        // Each new screen is given its list position plus 1 as a number, and the loaded record
        // then sets the real ScreenNo.
        auto screen = std::make_unique<Tpageobj>(context_, i + 1, i, i + 2);
        // The start offset is kept only so that a duplicate can be reported at the byte where its
        // record begins.
        const qsizetype at = in.pos();
        screen->LoadFromStream(in);
        if (numbers.contains(screen->ScreenNo))
            in.fail(QStringLiteral("screen number %1 appears twice (the screen record from byte %2)")
                        .arg(screen->ScreenNo)
                        .arg(at),
                    "ScreenNo");
        numbers.insert(screen->ScreenNo);
        screens.push_back(std::move(screen));
        progress.step();
    }
    // The screens keep the order of the file, and a count of 0 still ends with screen 1.
    Screens = std::move(screens);
    ensureOneScreen();
}
