#pragma once

#include "TRunValueInput.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class IShellDialogs;
class QLabel;
class QLineEdit;
class QPushButton;

// "input val": the value a double click on a register with input writes.
// The label shows the range; OK checks the typed text and, when it is
// refused, shows each message in turn and stays open.
class TFormRunFextInput : public QDialog
{
    Q_OBJECT

public:
    TFormRunFextInput(const TRunValueInput& rules, int language, IShellDialogs& dialogs,
                      QWidget* parent = nullptr);

    // The register's value (already scaled by 10^Decimals) once OK accepted
    // a text; nothing before, or after Cancel.
    std::optional<std::int64_t> value() const { return value_; }

    QLineEdit* edit() const { return edit_; }
    QLabel* rangeLabel() const { return label_; }
    QPushButton* okButton() const { return ok_; }

private:
    void okClicked();

    TRunValueInput rules_;
    int language_;
    IShellDialogs& dialogs_;
    QLabel* label_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::optional<std::int64_t> value_;
};
