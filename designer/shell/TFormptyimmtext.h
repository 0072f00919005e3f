#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class THEXSpinEdit;

// The property dialog of one built-in menu text: its position, its wording
// and its number. The rules of the text's number (TMenuTextRules) decide how
// long it may be and whether X and Y may move; the wording is shortened as
// it is typed so that it always fits the panel from its X on.
class TFormptyimmtext : public QDialog
{
    Q_OBJECT

public:
    explicit TFormptyimmtext(QWidget* parent = nullptr);

    // Sets the number, its limits and its default text.
    void setTextNo(int textNo);
    void setLanguage(int language) { language_ = language; }
    // The object's values; X and Y are kept inside the number's ranges.
    void setValues(int x, int y, bool doubleSize, bool reverse, const QString& text);

    int textNo() const;
    int x() const;
    int y() const;
    bool doubleSize() const;
    bool reverse() const;
    QString text() const;

    QLineEdit* textField() const { return text_; }
    THEXSpinEdit* xField() const { return x_; }
    THEXSpinEdit* yField() const { return y_; }

    // "default": the number's default text (fitted like typed text).
    void restoreDefault();

private:
    void readTexts();
    void fitText();

    int language_ = 1;
    int textNo_ = 0;
    QString defaultText_;

    QGroupBox* group_ = nullptr;
    QGroupBox* position_ = nullptr;
    QLabel* labelX_ = nullptr;
    QLabel* labelY_ = nullptr;
    THEXSpinEdit* x_ = nullptr;
    THEXSpinEdit* y_ = nullptr;
    QGroupBox* style_ = nullptr;
    QCheckBox* double_ = nullptr;
    QCheckBox* reverse_ = nullptr;
    QGroupBox* textBox_ = nullptr;
    QLineEdit* text_ = nullptr;
    QGroupBox* idBox_ = nullptr;
    QSpinBox* id_ = nullptr;
    QPushButton* default_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
