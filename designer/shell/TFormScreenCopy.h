#pragma once

#include <QDialog>

class IShellDialogs;
class QSpinBox;
class TFormScreenCopyPresenter;

// The copy-screen dialog: the number the current screen is copied to. OK
// with a number the copy cannot take says why and keeps the dialog open.
class TFormScreenCopy : public QDialog
{
    Q_OBJECT

public:
    TFormScreenCopy(const TFormScreenCopyPresenter& presenter, IShellDialogs& dialogs,
                    QWidget* parent = nullptr);

    int target() const;
    void accept() override;

private:
    const TFormScreenCopyPresenter& presenter_;
    IShellDialogs& dialogs_;
    QSpinBox* target_ = nullptr;
};
