#pragma once

#include <QObject>
#include <QPointer>
#include <map>

class IPropertyHost;
class QWidget;
class TObjectPanel;

// The property panels of one window, one per object type code, each made
// the first time an object of its type is shown.
class TObjectPanels : public QObject
{
    Q_OBJECT

public:
    TObjectPanels(IPropertyHost& host, QObject* parent);

    // Whether a panel exists for the type code.
    static bool hasPanel(int typeCode);
    // The panel of a type code, made with parent on first use; null for a
    // code without a panel.
    TObjectPanel* panel(int typeCode, QWidget* parent);
    // The panel of a type code when it was made already.
    TObjectPanel* existing(int typeCode) const;

private:
    IPropertyHost& host_;
    std::map<int, QPointer<TObjectPanel>> panels_;
};
