#pragma once

#include <QDialog>

class IShellDialogs;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TBindingFields;
class TJumpListPresenter;

// The screen jump dialog: the PLC word whose value chooses the screen, the
// delay, and a table of 100 rows of value and screen number. It works on a
// TJumpListPresenter; OK closes only when every filled row is a jump.
class Tformjumptopage : public QDialog
{
    Q_OBJECT

public:
    static constexpr int RowsRefusedKey = 950;

    Tformjumptopage(TJumpListPresenter& presenter, IShellDialogs& dialogs, QWidget* parent = nullptr);

    // The presenter's state in every field, after the caller loaded it.
    void showAll();

private:
    void buildTable();
    QGroupBox* buildFormat(QWidget* parent);
    QGroupBox* buildDelay(QWidget* parent);
    void applyTexts();
    void showAddress();
    void showFormat();
    void takeRows();
    void okClicked();

    TJumpListPresenter& presenter_;
    IShellDialogs& dialogs_;
    QGroupBox* outer_ = nullptr;
    TBindingFields* fields_ = nullptr;
    QGroupBox* format_ = nullptr;
    QRadioButton* hexBcd_ = nullptr;
    QRadioButton* decimal_ = nullptr;
    QCheckBox* signed_ = nullptr;
    QGroupBox* delayGroup_ = nullptr;
    QSpinBox* delay_ = nullptr;
    QGroupBox* tableGroup_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool showing_ = false;
};
