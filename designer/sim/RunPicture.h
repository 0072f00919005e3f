#pragma once

#include <QImage>

class TLCDBlockObj;
class Tpageobj;

// The screen as the run window shows it: 432 x 144 pixels on black, every
// object from lamp to bitmap drawn with its live values. Message and time
// displays are not drawn in a run.
QImage RunPicture(const Tpageobj& screen);
// Draws one object again onto a picture made by RunPicture (after an answer).
void RedrawRunObject(QImage& picture, TLCDBlockObj& object);
