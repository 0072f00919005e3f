/*
 * Builds the PLC list from devroll's catalogue, with captions in the chosen language. Each list
 * and serial choice is held as an index, or -1 when nothing is chosen. Every setter passes the
 * index through checked. Picking a PLC loads its serial defaults, and changing an open project
 * loads the project's own settings instead. choice() and storeInto turn the indexes back into
 * values.
 */
#include "TPlcSelectModel.h"

#include "Devroll.h"
#include "GbkCodec.h"
#include "LanguageKeys.h"
#include "LanguageText.h"
#include "TLinkBlock.h"
#include "TProgramObj.h"

#include <QFileInfo>

namespace {

// The caption used when neither the language file nor the built-in keys know the model.
const QString UnknownPlc = QStringLiteral("unknow plc");

// The name of a model that has no catalogue record. Without any language
// file the list would be empty and no project could be made at all, so the
// names the program knows itself stand in.
QString builtInModelName(int language, int plcCode)
{
    const int key = LanguageKeys::PlcNameBase + plcCode;
    // Once a language file exists it decides, even when it lacks the key.
    if (QFileInfo::exists(LanguageFilePath(language)))
        return LanguageText(language, key, UnknownPlc);
    const TLanguageKey* known = LanguageKeys::find(key);
    return known ? known->chineseText() : UnknownPlc;
}

int indexOfValue(const QList<int>& list, int value)
{
    // A value that is not in the list gives -1, which equals NoSelection.
    return int(list.indexOf(value));
}

} // namespace

const QList<int>& TPlcSelectModel::baudRates()
{
    // Each list is built once, on first call, and shared after that.
    static const QList<int> rates{1200, 2400, 4800, 9600, 19200, 38400, 115200};
    return rates;
}

const QList<int>& TPlcSelectModel::dataBitsList()
{
    static const QList<int> bits{7, 8};
    return bits;
}

const QList<int>& TPlcSelectModel::stopBitsList()
{
    static const QList<int> bits{1, 2};
    return bits;
}

const QStringList& TPlcSelectModel::interfaceNames()
{
    static const QStringList names{QStringLiteral("RS232"), QStringLiteral("RS422"), QStringLiteral("RS485")};
    return names;
}

TPlcSelectModel::TPlcSelectModel(int language)
{
    // 9600 is index 3, 8 data bits index 1, 1 stop bit index 0.
    baudIndex_ = indexOfValue(baudRates(), 9600);
    dataBitsIndex_ = indexOfValue(dataBitsList(), 8);
    stopBitsIndex_ = indexOfValue(stopBitsList(), 1);
    parityIndex_ = 0;
    interfaceIndex_ = 0;
    buildPlcList(language);
    // Entry 0 is chosen without applyDefaults, so the serial choices keep the fixed defaults
    // above.
    plcIndex_ = plcList_.isEmpty() ? NoSelection : 0;
}

void TPlcSelectModel::buildPlcList(int language)
{
    plcList_.clear();
    // Counting rescans the catalogue folder and places its models in the list.
    const int count = Devroll::Getokplccount();
    for (int i = 0; i < count; ++i) {
        Entry entry;
        // The catalogue position is kept beside the code, so prepareChange can match both.
        entry.optionIndex = i;
        entry.plcCode = Devroll::Getplccode(i);
        const auto caption = Devroll::Drive_GetPlcItemCaption(entry.plcCode, language);
        // A catalogue caption is decoded from GBK; without one the built-in name is used.
        entry.caption = caption ? GbkCodec::toUnicode(*caption) : builtInModelName(language, entry.plcCode);
        plcList_.append(entry);
    }
}

const TPlcSelectModel::Entry* TPlcSelectModel::selectedPlc() const
{
    return plcIndex_ == NoSelection ? nullptr : &plcList_[plcIndex_];
}

void TPlcSelectModel::selectPlc(int index)
{
    // An out-of-range index leaves no PLC selected and the serial choices untouched.
    plcIndex_ = checked(index, int(plcList_.size()));
    if (const Entry* entry = selectedPlc())
        applyDefaults(entry->plcCode);
}

void TPlcSelectModel::prepareNew(int rememberedIndex)
{
    // Example: remembered index 5 in a three-entry list picks entry 0. An empty list leaves no
    // selection.
    selectPlc(checked(rememberedIndex, int(plcList_.size())) == NoSelection ? 0 : rememberedIndex);
}

void TPlcSelectModel::prepareChange(const TProgramObj& project)
{
    // A project whose model is no longer in the catalogue ends with no selection, so canAccept is
    // false.
    const int optionIndex = Devroll::Getplcitemindex(project.PlcCode);
    plcIndex_ = NoSelection;
    for (int i = 0; i < plcList_.size(); ++i)
        if (plcList_[i].optionIndex == optionIndex && plcList_[i].plcCode == project.PlcCode)
            plcIndex_ = i;
    baudIndex_ = indexOfValue(baudRates(), project.Link.BaudRate);
    // Example: a project at 57600 baud leaves no baud selection, and unsupportedBaud reports
    // 57600.
    unsupportedBaud_ = baudIndex_ == NoSelection ? project.Link.BaudRate : 0;
    dataBitsIndex_ = indexOfValue(dataBitsList(), project.Link.DataBits);
    stopBitsIndex_ = indexOfValue(stopBitsList(), project.Link.StopBits);
    // The stored parity is used directly as the index, 0..2; anything else leaves no parity
    // selected.
    setParityIndex(project.Link.Parity);
}

void TPlcSelectModel::applyDefaults(int plcCode)
{
    const Devroll::Communication comm = Devroll::Getcommunication(plcCode);
    baudIndex_ = indexOfValue(baudRates(), comm.baud);
    unsupportedBaud_ = baudIndex_ == NoSelection ? comm.baud : 0;
    dataBitsIndex_ = indexOfValue(dataBitsList(), comm.dataBits);
    stopBitsIndex_ = indexOfValue(stopBitsList(), comm.stopBits);
    setParityIndex(comm.parity);
    // The devroll extra value is taken as the interface index; outside 0..2 it leaves none.
    setInterfaceIndex(comm.extra);
}

void TPlcSelectModel::setPorts(const QStringList& ports, const QString& configured)
{
    ports_ = ports;
    portIndex_ = ports_.isEmpty() ? NoSelection : 0;
    const int at = int(ports_.indexOf(configured));
    // Index 0 is already chosen, so only a later position changes the choice. An unknown
    // configured port keeps the first.
    if (at > 0)
        portIndex_ = at;
}

bool TPlcSelectModel::canAccept() const
{
    // Interface and port are not required to accept.
    return plcIndex_ != NoSelection && baudIndex_ != NoSelection && dataBitsIndex_ != NoSelection &&
           stopBitsIndex_ != NoSelection && parityIndex_ != NoSelection;
}

TPlcChoice TPlcSelectModel::choice() const
{
    TPlcChoice c;
    if (const Entry* entry = selectedPlc()) {
        c.optionIndex = entry->optionIndex;
        c.plcCode = entry->plcCode;
        c.plcCaption = entry->caption;
    }
    // A list without a selection gives 0, since choice() can be called when canAccept is false.
    c.baudRate = baudIndex_ == NoSelection ? 0 : baudRates()[baudIndex_];
    c.dataBits = dataBitsIndex_ == NoSelection ? 0 : dataBitsList()[dataBitsIndex_];
    c.stopBits = stopBitsIndex_ == NoSelection ? 0 : stopBitsList()[stopBitsIndex_];
    c.parity = parityIndex_ == NoSelection ? 0 : parityIndex_;
    c.interfaceIndex = interfaceIndex_ == NoSelection ? 0 : interfaceIndex_;
    // Without a chosen port, the port stays empty.
    if (portIndex_ != NoSelection)
        c.port = ports_[portIndex_];
    return c;
}

void TPlcSelectModel::storeInto(TLinkBlock& link) const
{
    const TPlcChoice c = choice();
    link.BaudRate = c.baudRate;
    // The narrowing is lossless for list values: 7 or 8, 1 or 2, and parity 0..2.
    link.DataBits = std::uint8_t(c.dataBits);
    link.StopBits = std::uint8_t(c.stopBits);
    // Interface and port are not written into the link block.
    link.Parity = std::uint8_t(c.parity);
}
