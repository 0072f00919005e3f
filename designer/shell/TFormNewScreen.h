#pragma once

#include "Tpageobjpty.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

// The new-screen dialog: number, description and the up and down links of
// the screen to create. It only collects the values; the New screen command
// checks them.
class TFormNewScreen : public QDialog
{
    Q_OBJECT

public:
    explicit TFormNewScreen(QWidget* parent = nullptr);

    void setValues(const Tpageobjpty& values);
    Tpageobjpty values() const;

private:
    QSpinBox* number_ = nullptr;
    QLineEdit* description_ = nullptr;
    QSpinBox* up_ = nullptr;
    QSpinBox* down_ = nullptr;
};
