#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;

// The small input box of the alarm list and the alarm page: one line of text
// under a group caption, with OK and Cancel.
class TptALMFormAdd : public QDialog
{
    Q_OBJECT

public:
    struct Texts
    {
        QString title;
        QString group;
        QString ok;
        QString cancel;
    };

    static constexpr int MaxLength = 24;

    TptALMFormAdd(const Texts& texts, const QString& start, QWidget* parent = nullptr);

    QString text() const;

private:
    QGroupBox* group_ = nullptr;
    QLineEdit* edit_ = nullptr;
};
