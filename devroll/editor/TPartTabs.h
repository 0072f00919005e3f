#pragma once

#include <QStringList>
#include <QTabWidget>

class QCheckBox;
class QComboBox;
class THEXSpinEdit;
struct Tdriveitem;

// The address part tabs of a type page: for add1 to add3 a radix choice and
// the minimum, maximum and default (shown in that radix), for add2 and add3
// whether the part is shown and editable; then the "解码方式" tab with the
// store positions of the type value and the three parts.
class TPartTabs : public QTabWidget
{
    Q_OBJECT

public:
    // captions: the titles of the three part tabs.
    TPartTabs(QWidget* parent, const QStringList& captions);

    void Load(const Tdriveitem& item);
    // add1's Editable and Visible have no controls and are left as they are.
    void Store(Tdriveitem& item) const;

    static QStringList RadixChoices();

private:
    QWidget* PartTab(int part);
    QWidget* DecodeTab();
    void ShowRadix(int part, int radix);

    QComboBox* radix_[3] = {};
    THEXSpinEdit* min_[3] = {};
    THEXSpinEdit* max_[3] = {};
    THEXSpinEdit* def_[3] = {};
    QCheckBox* visible_[3] = {};
    QCheckBox* editable_[3] = {};
    QComboBox* store_[4] = {};
};
