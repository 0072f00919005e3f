#pragma once

class QImage;

// The maintenance dump of the pictures the builder packs: with the
// maintenance marker present, each source bitmap goes to the scratch folder
// as "tempbmp%d.bmp" and the part that is packed as "bmp%d.bmp", %d counting
// from 0 in each run of the program. Without the marker nothing is written.
void DumpPackedBitmap(const QImage& source, const QImage& packed);
