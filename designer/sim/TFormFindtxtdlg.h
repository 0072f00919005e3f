#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The find dialog of the free-protocol demo's log: a text to look for, a
// find-next button and a status line with the result. It stays on top of
// the log it searches and does no searching itself.
class TFormFindtxtdlg : public QDialog
{
    Q_OBJECT

public:
    explicit TFormFindtxtdlg(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The result panel of the status line.
    void showResult(const QString& result);
    QString result() const;

    QLineEdit* textEdit() const { return edit_; }
    QPushButton* findNextButton() const { return findNext_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void findNext(const QString& text);

private:
    QLabel* label_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* statusTitle_ = nullptr;
    QLabel* statusResult_ = nullptr;
};
