// The bitmap's property panel: size and position kept on the panel, the
// inversion of the picture as an undoable step, and saving the picture.

#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdBitmap.h"
#include "TptybmpEditor.h"
#include "TptybmpPresenter.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using BitmapPanel = DialogsTest;

// Pixel (x, y) is black where x + y is even and white where it is odd, so (0, 0) is black and (1,
// 0) is white; the inversion test reads exactly these two pixels.
QImage checkerboard(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return picture;
}

TEST(BitmapPresenter, SizeAndPositionStayOnThePanel)
{
    TObjectContext context;
    TLcdBitmap bitmap(context);
    // From (150, 40), the case numbers fit an area of 192 x 64 dots: width 60 puts x at 192 - 60 =
    // 132, and height 30 puts y at 64 - 30 = 34.
    bitmap.MoveTo(150, 40);
    TptybmpPresenter p;
    p.LoadObject(bitmap);
    // Each case shows the size the presenter holds and where it moved the bitmap. Width 300 is cut
    // to 192 and x goes to 0. Width 1 is raised to 2, and x stays at 150. Height 100 is cut to 64,
    // and height 0 is raised to 2.
    struct Case
    {
        bool width;
        qint64 typed;
        int size, position;
    } const cases[] = {
        {true, 60, 60, 132}, {true, 300, 192, 0}, {true, 1, 2, 150},
        {false, 30, 30, 34}, {false, 100, 64, 0}, {false, 0, 2, 40},
    };
    for (const Case& c : cases) {
        // The presenter is reloaded from the bitmap each time. Nothing is applied back, so every
        // case starts again from (150, 40).
        p.LoadObject(bitmap);
        if (c.width) {
            EXPECT_EQ(p.SetWidth(c.typed), c.size);
            EXPECT_EQ(p.x(), c.position) << c.typed;
        } else {
            EXPECT_EQ(p.SetHeight(c.typed), c.size);
            EXPECT_EQ(p.y(), c.position) << c.typed;
        }
    }
}

TEST_F(BitmapPanel, InvertingIsAStepAndAnUntouchedPictureKeepsItsBytes)
{
    TFakePropertyHost host(12);
    auto& bitmap = static_cast<TLcdBitmap&>(host.add(418, 10, 10));
    bitmap.SetPicture(checkerboard(8, 4));
    // The picture's bytes are taken before the panel loads, so the move below can be checked
    // against them byte for byte.
    const QByteArray original = bitmap.PictureBytes();
    // This snapshot of the whole project is what undoing every step must give back.
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptybmpEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(bitmap);

    // Moving the object leaves the picture alone.
    panel.findChild<THEXSpinEdit*>("pty_x")->SetValue(20);
    EXPECT_EQ(static_cast<TLcdBitmap&>(*host.selected()).PictureBytes(), original);

    auto* invert = panel.findChild<QPushButton*>("pty_invert");
    ASSERT_NE(invert, nullptr);
    invert->click();
    const auto& inverted = static_cast<TLcdBitmap&>(*host.selected());
    // One inversion turns the black (0, 0) white and the white (1, 0) black.
    EXPECT_EQ(inverted.Picture.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(inverted.Picture.pixelColor(1, 0), QColor(Qt::black));
    invert->click();
    // The three steps are the x move and the two clicks; the second click is not merged into the
    // first.
    EXPECT_EQ(host.undoStack()->count(), 3); // each click is a step of its own

    // The two inversions and the move are undone in reverse order until the stack is empty.
    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
}

TEST_F(BitmapPanel, SaveWritesThePicturesBmpFile)
{
    TFakePropertyHost host(12);
    auto& bitmap = static_cast<TLcdBitmap&>(host.add(418));
    bitmap.SetPicture(checkerboard(16, 8));
    TptybmpEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(bitmap);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));

    EXPECT_FALSE(panel.savePicture()); // the dialog was cancelled
    // This path is the answer the host gives to the next save dialog.
    host.saveFiles << path;
    ASSERT_TRUE(panel.savePicture());
    // The filter from the second save call is checked. value(1) gives an empty string if that call
    // never happened, so the test fails without reading past the list.
    EXPECT_TRUE(host.saveFilters.value(1).endsWith("(*.bmp)|bmp")) << host.saveFilters.value(1).toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the picture's bytes unchanged, and Qt reads it back at its 16 x 8 size.
    EXPECT_EQ(file.readAll(), bitmap.PictureBytes());
    QImage back(path);
    EXPECT_EQ(back.size(), QSize(16, 8));
    EXPECT_EQ(host.undoStack()->count(), 0); // saving changes nothing in the project

    // The folder does not exist, so the write fails; the save returns false and the host gets one
    // message.
    host.saveFiles << dir.filePath(QStringLiteral("no/such/folder/logo.bmp"));
    EXPECT_FALSE(panel.savePicture());
    EXPECT_EQ(host.messages.size(), 1);
}

} // namespace
