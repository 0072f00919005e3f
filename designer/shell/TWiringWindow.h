#pragma once

#include <QDialog>

class QLabel;

// The communication chart ("FormImageMsgBox", caption "Comm chart"): the
// wiring between panel and PLC as the picture "pccontrol.jpg" of the program
// folder shows it, stretched over the window's top, and an OK button. The
// picture is an outside file; where it is missing the new-project dialog does
// not offer the chart at all.
class TWiringWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TWiringWindow(QWidget* parent = nullptr);

    // Where the picture is looked for.
    static QString picturePath();
    // Whether there is a picture to show.
    static bool pictureExists();

    // Loads the picture; false when the file exists but cannot be read as a
    // picture (the window then stays empty). A missing file is no error.
    bool loadPicture();
    bool hasPicture() const;

private:
    QLabel* picture_ = nullptr;
};
