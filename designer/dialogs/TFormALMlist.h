#pragma once

#include "TptALMFormAdd.h"

#include <QDialog>
#include <array>
#include <optional>

class IShellDialogs;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TAlarmListPresenter;
class THEXSpinEdit;

// The alarm list dialog: the first coil of the list on top, one grid row per
// alarm bit (its number, the bit's name and the alarm text) and the buttons
// that add, insert and delete texts. It shows a TAlarmListPresenter and
// hands it every edit; the caller reads the presenter after OK.
class TFormALMlist : public QDialog
{
    Q_OBJECT

public:
    TFormALMlist(TAlarmListPresenter& presenter, IShellDialogs& dialogs, QWidget* parent = nullptr);

    TAlarmListPresenter& presenter() const { return presenter_; }
    // The presenter's state in every field, after the caller loaded it.
    void showAll();

protected:
    enum Column
    {
        NumberColumn,
        BitColumn,
        TextColumn,
    };

    virtual void applyTexts();
    // The input box's title, group caption and buttons, and its first text.
    virtual TptALMFormAdd::Texts inputTexts() const;
    virtual QString inputStart() const { return {}; }
    // Shown when the input box's text is refused.
    virtual void inputRefused() {}
    // Whether OK may close the dialog; false after telling the user why.
    virtual bool okAllowed() { return true; }

    static QString caption(int key, const char* builtIn);
    QGroupBox* addressGroup() const { return addressGroup_; }
    QGridLayout* addressGrid() const { return addressGrid_; }
    QTableWidget* grid() const { return grid_; }
    IShellDialogs& dialogs() const { return dialogs_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    void setHeader(int column, const QString& text);

private:
    void buildAddress();
    void buildGrid();
    QWidget* buildButtons();
    void connectFields();
    void showAddress();
    void showRows();
    void showButtons();
    void addText();
    void insertText();
    void deleteText();
    // The input box; empty when cancelled.
    std::optional<QString> askText();
    void cellChanged(int row, int column);

    TAlarmListPresenter& presenter_;
    IShellDialogs& dialogs_;
    QGroupBox* addressGroup_ = nullptr;
    QGridLayout* addressGrid_ = nullptr;
    QLabel* stationLabel_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QLabel* addressLabel_ = nullptr;
    QLabel* offsetLabel_ = nullptr;
    QLabel* range_ = nullptr;
    THEXSpinEdit* station_ = nullptr;
    QComboBox* type_ = nullptr;
    std::array<THEXSpinEdit*, 3> parts_{};
    QTableWidget* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* print_ = nullptr;
    bool showing_ = false;
};
