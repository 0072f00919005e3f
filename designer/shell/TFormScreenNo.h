#pragma once

#include <QDialog>

class QSpinBox;

// The set-screen-number dialog: the new number of the current screen. The
// Set screen number command checks it.
class TFormScreenNo : public QDialog
{
    Q_OBJECT

public:
    explicit TFormScreenNo(QWidget* parent = nullptr);

    void setNumber(int screenNo);
    int number() const;

private:
    QSpinBox* number_ = nullptr;
};
