/*
 * Builds one in-memory project that fills every stored part of the project file, so the file and
 * JSON tests can check full round trips and damage against it. Other tests reach into it by
 * position. Objects[0] to [9] are the ten kinds in loop order, [10] is the text in a Windows font,
 * and [11] is the bitmap. Screens 1, 2 and 300 hold 12, 1 and 0 objects. The file password and the
 * alarm texts are checked by their exact bytes elsewhere, so changing them breaks those tests.
 */
#pragma once

#include "GbkCodec.h"
#include "TLcdBitmap.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLightDtext.h"
#include "TLcdText.h"
#include "TLcdTimepiece.h"
#include "TProgramObj.h"

#include <QImage>
#include <memory>

// A project that uses every stored part of the file: every object type, a
// text in a Windows font, a bitmap, alarms, value jumps and bit jumps, a
// file password, Chinese texts and spare bytes that are not zero.
inline std::unique_ptr<TProgramObj> FullProject()
{
    auto p = std::make_unique<TProgramObj>();
    p->ApplyPlcDefaults(0);
    p->FilePassword = QByteArray::fromHex("9c9d9e");
    p->Link.Spare8 = QByteArray::fromHex("0102030405060708090a");
    p->InitialScreen = 2;
    p->SaverWait = 10;
    p->Alarms.push_back({1, 1, 100, 0, 0, 0, GbkCodec::fromUnicode(QStringLiteral("温度过高")), 1});
    p->Alarms.push_back({2, 1, 101, 2, 0, 1, "Pump stopped", 0});
    p->BitJumps.push_back({1, 1, 20, 0, 0, 0, "to 2", 2});
    p->Jumps.push_back({7, 2});
    p->Jumps.push_back({8, 1});

    Tpageobj& main = *p->FirstScreen();
    main.Description = GbkCodec::fromUnicode(QStringLiteral("主画面"));
    // The loop order fixes the indices: StaticText lands at 2, StateText at 3 and TimeDisplay at
    // 9. The casts at 641 and 642 and the JSON test's Objects[2] rely on this order.
    for (int type : {TObjectKind::Lamp, TObjectKind::Key, TObjectKind::StaticText, TObjectKind::StateText,
                     TObjectKind::Register, TObjectKind::BarGraph, TObjectKind::TrendChart,
                     TObjectKind::Bitmap, TObjectKind::MessageDisplay, TObjectKind::TimeDisplay})
        main.AddObject(type, 8, 8);
    auto& font = dynamic_cast<TLcdText&>(*main.AddObject(TObjectKind::StaticText, 0, 40));
    font.UseWinFont = true;
    font.Font.Name = "Courier New";
    font.Font.Size = 12;
    font.Font.Style = TFontRecord::Bold | TFontRecord::Italic;
    font.Font.Color = 0x0000FF;
    font.Font.Charset = 134;
    font.SetText("Font");
    QImage picture(24, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int i = 0; i < 10; ++i)
        picture.setPixel(i, i, qRgb(0, 0, 0));
    // The picture is 24 by 10 with a black diagonal over its first ten columns, and the round trip
    // checks the reopened picture keeps that size.
    dynamic_cast<TLcdBitmap&>(*main.AddObject(TObjectKind::Bitmap, 100, 30)).SetPicture(picture);
    dynamic_cast<TLcdDText&>(*main.Objects[3]).SetCaption(1, "Run");
    dynamic_cast<TLcdTimepiece&>(*main.Objects[9]).SetWeekMode(true);
    main.SelectAll(false);

    // Screen 300 is given an empty description, so screen numbers need not run in sequence.
    p->AddScreen(2, "second", 3, 1);
    p->FindScreen(2)->AddObject(TObjectKind::Register, 10, 10)->Selected = false;
    p->AddScreen(300, {}, 0, 0);
    return p;
}
