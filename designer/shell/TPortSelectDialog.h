#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

// The port selection dialog: the machine's serial ports numbered from 1, and
// the device path itself, which may name a device the list does not hold (a
// pseudo-terminal, a port that appeared after the list was made).
class TPortSelectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TPortSelectDialog(const QStringList& ports, QWidget* parent = nullptr);

    // The device shown when the dialog opens: its entry is selected, or none
    // when it is not listed.
    void setDevice(const QString& device);
    // The chosen device, empty when nothing is chosen.
    QString device() const;
    // The number of the chosen device in the list (from 1); -1 when the
    // choice is empty or not listed.
    int portNumber() const;

    QListWidget* portList() const { return list_; }
    QLineEdit* deviceField() const { return field_; }

private:
    void fitExplanation();
    void entrySelected();
    void deviceEdited(const QString& text);

    QStringList ports_;
    QLabel* explanation_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* field_ = nullptr;
    bool syncing_ = false;
};
