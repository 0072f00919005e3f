#pragma once

#include "Tsenddata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// The frames of a download and how a memory image becomes frames.

// The 16-bit byte sum of frame bytes 0..105, the value the panel checks.
std::uint16_t FrameChecksum(const QByteArray& frame);

// A sealed frame: command, panel address, the data (at most 100 bytes; more
// is a caller error and is cut) and its count, the checksum.
Tsenddata MakeFrame(std::uint8_t command, std::uint16_t address, QByteArrayView data = {});

// The frame that makes the panel ready for a download: command 3 at 0x0000
// with the data count 0xFF.
Tsenddata PrepareFrame();

// The panel's memory is addressed with 16 bits: bytes loaded at base must end
// at 0xFFFF at the latest.
bool FitsPanelMemory(int base, qsizetype byteCount);

// Cuts bytes into 512-byte blocks from panel address base: each block is one
// erase frame at its address followed by write frames of 100 bytes (the last
// one shorter), each addressed at its first byte. Bytes that would run past
// 0xFFFF would wrap round onto the start of the panel's memory, so such an
// image gives an empty list (check FitsPanelMemory first).
TSendList CutIntoFrames(const QByteArray& bytes, int base, std::uint8_t eraseCommand,
                        std::uint8_t writeCommand);
