#pragma once

#include "TLinkResult.h"
#include "TSystemContainer.h"
#include "Tsenddata.h"

#include <QByteArray>
#include <QString>

// The panel's system program: which one a PLC model gets, and its frames.

// The panel's system program area runs from 0x0000 to 0xF3FF.
inline constexpr int SystemAreaBytes = 0xF400;
inline constexpr int MaxSystemId = 9999;

// The system ID of a PLC model: the one its catalogue gives (Drive_GetSysbinID),
// or its PLC code when the catalogue gives none (0 or less).
int SystemIdFor(int plcCode, int catalogueSystemId);

// Designer's system program version, from the container's head. The caller
// shows the error and takes 0.
TLinkResult<int> SystemProgramVersion(const QString& containerPath = TSystemContainer::DefaultPath());

// The frames that write the system program of systemId into the panel: erase
// (command 1) and write (command 2) frames from 0x0000. Refused without
// opening the container for an ID outside 0..9999; refused for a damaged
// container, an ID no entry has, an empty program and a program longer than
// the panel's system area (never cut: half a system program would leave the
// panel unable to start). While the debug log is on, the program is also kept
// in the scratch folder under the name the container gives it.
TLinkResult<TSendList> BuildSystemFrames(int systemId,
                                         const QString& containerPath = TSystemContainer::DefaultPath());

// The name a program keeps in the scratch folder: the last part of the stored
// name, so that no name leads out of that folder.
QString ScratchFileName(const QByteArray& storedName);
