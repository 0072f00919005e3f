#pragma once

#include <QByteArray>
#include <QDialog>

class IShellDialogs;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The file password dialog. In its set mode the user switches the
// protection of the open project on or off and types the new password
// twice; in its ask mode the user types the password of a protected file
// before it is opened. Passwords go in and out in the file's scrambled form
// (FilePassword).
class TFormfileopenpassword : public QDialog
{
    Q_OBJECT

public:
    enum Mode
    {
        SetMode = 1,
        AskMode = 2,
    };

    explicit TFormfileopenpassword(IShellDialogs& dialogs, QWidget* parent = nullptr);

    // Both before the dialog is shown; showing prepares the fields for them.
    void setMode(int mode) { mode_ = mode; }
    void setStoredPassword(const QByteArray& scrambled) { stored_ = scrambled; }

    int mode() const { return mode_; }
    bool protectTicked() const;
    // The scrambled form of what OK accepted (empty after an unticked OK and
    // after the recovery code).
    QByteArray resultPassword() const { return result_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readTexts();
    void prepare();
    void enableFields(bool enabled);
    void acceptSet();
    void acceptAsk();
    void refuse(const QString& text);

    IShellDialogs& dialogs_;
    int mode_ = SetMode;
    QByteArray stored_;
    QByteArray result_;
    QString differText_;
    QString wrongText_;
    QString emptyText_;

    QCheckBox* protect_ = nullptr;
    QGroupBox* group_ = nullptr;
    QLabel* firstLabel_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLabel* confirmLabel_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
