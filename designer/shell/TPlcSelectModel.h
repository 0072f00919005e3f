#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TProgramObj;
struct TLinkBlock;

// What the user chose in the new-project dialog.
struct TPlcChoice
{
    int optionIndex = -1;
    int plcCode = -1;
    QString plcCaption;
    int baudRate = 0;
    int dataBits = 0;
    int stopBits = 0;
    int parity = 0;         // 0 none, 1 odd, 2 even
    int interfaceIndex = 0; // 0 RS232, 1 RS422, 2 RS485: shown nowhere, used by nothing
    QString port;           // the chosen serial device; empty when none was chosen
};

// The rules of the new-project dialog, without its window: the PLC list
// from devroll, the serial choices and the models' serial defaults, and the
// port choice. The dialog shows this model and hands it the user's choices.
//
// Every list choice is an index into its list, -1 for no selection.
class TPlcSelectModel
{
public:
    static constexpr int NoSelection = -1;
    static constexpr int ParityCount = 3;
    static constexpr int InterfaceCount = 3;

    // The baud rates the panel image can carry: 14400 and 57600 have no code
    // in it, so a project must not be given them.
    static const QList<int>& baudRates();
    static const QList<int>& dataBitsList();
    static const QList<int>& stopBitsList();
    static const QStringList& interfaceNames();

    struct Entry
    {
        int optionIndex = 0;
        int plcCode = 0;
        QString caption;
    };

    // Builds the PLC list for the language (devroll rescans its catalogue)
    // and selects its first entry, with 9600 baud, 8 data bits, 1 stop bit,
    // no parity and RS232 chosen.
    explicit TPlcSelectModel(int language);

    // ---- the PLC list ----
    const QList<Entry>& plcList() const { return plcList_; }
    int plcIndex() const { return plcIndex_; }
    const Entry* selectedPlc() const;
    // The user picked an entry: it becomes the choice and its serial
    // defaults fill the serial choices. An index outside the list leaves no
    // selection and the choices as they were.
    void selectPlc(int index);

    // ---- the two ways the dialog is opened ----
    // New project: the entry remembered from the last time (entry 0 when it
    // is no longer in the list) with its serial defaults.
    void prepareNew(int rememberedIndex);
    // PLC selection on an open project: the project's model and its serial
    // settings, as they are, not the model's defaults.
    void prepareChange(const TProgramObj& project);

    // ---- the serial choices ----
    int baudIndex() const { return baudIndex_; }
    int dataBitsIndex() const { return dataBitsIndex_; }
    int stopBitsIndex() const { return stopBitsIndex_; }
    int parityIndex() const { return parityIndex_; }
    int interfaceIndex() const { return interfaceIndex_; }
    void setBaudIndex(int index) { baudIndex_ = checked(index, int(baudRates().size())); }
    void setDataBitsIndex(int index) { dataBitsIndex_ = checked(index, int(dataBitsList().size())); }
    void setStopBitsIndex(int index) { stopBitsIndex_ = checked(index, int(stopBitsList().size())); }
    void setParityIndex(int index) { parityIndex_ = checked(index, ParityCount); }
    void setInterfaceIndex(int index) { interfaceIndex_ = checked(index, InterfaceCount); }
    // A model's serial defaults from devroll; values the lists do not hold
    // leave that list without a selection.
    void applyDefaults(int plcCode);
    // The baud rate the model (or, in the change mode, the project) asked
    // for when the panel cannot carry it; 0 when it can.
    int unsupportedBaud() const { return unsupportedBaud_; }

    // ---- the serial port ----
    // The ports to offer: the first is chosen, then the configured one when
    // it is in the list.
    void setPorts(const QStringList& ports, const QString& configured);
    const QStringList& ports() const { return ports_; }
    int portIndex() const { return portIndex_; }
    void setPortIndex(int index) { portIndex_ = checked(index, int(ports_.size())); }

    // ---- the answer ----
    // OK needs a model and every serial choice: a project must never get a
    // baud rate of 0 from an empty list.
    bool canAccept() const;
    TPlcChoice choice() const;
    // Writes the chosen serial settings into a project's link block.
    void storeInto(TLinkBlock& link) const;

private:
    static int checked(int index, int count) { return index >= 0 && index < count ? index : NoSelection; }
    void buildPlcList(int language);

    QList<Entry> plcList_;
    QStringList ports_;
    int plcIndex_ = NoSelection;
    int baudIndex_ = NoSelection;
    int dataBitsIndex_ = NoSelection;
    int stopBitsIndex_ = NoSelection;
    int parityIndex_ = NoSelection;
    int interfaceIndex_ = NoSelection;
    int portIndex_ = NoSelection;
    int unsupportedBaud_ = 0;
};
