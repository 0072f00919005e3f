#pragma once

#include <QObject>
#include <QPointer>
#include <map>

class IPropertyHost;
class QWidget;
class TObjectPanel;

// The property panels of one window for the function-block model: the
// state text, register, bar graph and trend chart get the panels with the
// block address; every other type keeps its standard panel.
class TLogoPanels : public QObject
{
    Q_OBJECT

public:
    TLogoPanels(IPropertyHost& host, QObject* parent);

    // Whether a project of the PLC code shows the block panel for the type code.
    static bool usedFor(int plcCode, int typeCode);
    // The panel of a type code, made with parent on first use; null for a
    // type without a block panel.
    TObjectPanel* panel(int typeCode, QWidget* parent);
    TObjectPanel* existing(int typeCode) const;

private:
    IPropertyHost& host_;
    std::map<int, QPointer<TObjectPanel>> panels_;
};
