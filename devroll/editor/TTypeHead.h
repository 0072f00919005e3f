#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TPartTabs;
class THEXSpinEdit;
struct Tdriveitem;

// The fields bit and word type pages share: name, type code, "type value is
// the position", the part tabs, the decode method and its factors a, b, c.
// letter is "L" on the bit page and "D" on the word page; it is part of the
// controls' names (SpinEditLitemcode, CBox_Ditemindex, PackaddressType_L).
class TTypeHead : public QWidget
{
    Q_OBJECT

public:
    TTypeHead(QWidget* parent, const QString& letter, const QStringList& partCaptions);

    void Load(const Tdriveitem& item);
    // The refusal when a field cannot be taken (name GBK cannot hold, a, b or
    // c not a number); item is untouched then.
    QString Store(Tdriveitem& item) const;
    QString Name() const;

    static QStringList PackChoices();

private:
    QLineEdit* name_ = nullptr;
    THEXSpinEdit* code_ = nullptr;
    QCheckBox* codeIsIndex_ = nullptr;
    TPartTabs* parts_ = nullptr;
    QComboBox* pack_ = nullptr;
    QLineEdit* factors_[3] = {};
};
