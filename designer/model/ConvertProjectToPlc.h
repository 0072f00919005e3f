#pragma once

class TProgramObj;

// Makes every PLC address of the project valid for its (new) PLC code, after
// the user picked another model: station numbers, address types and address
// parts are pulled into the new model's ranges, register counts fitted, value
// limits fitted to what the address type can hold. With setStation every
// converted station becomes station. The screen-jump word and the
// bit-triggered jump list are converted like the alarm list. Static texts,
// bitmaps and time displays keep what they have. Cannot fail: every value is
// forced into range.
void ConvertProjectToPlc(TProgramObj& project, bool setStation, int station);
