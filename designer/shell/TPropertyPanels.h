#pragma once

#include <QObject>

class QScrollArea;
class QWidget;
class TFormmatinLCDNEW;
class TObjectPanel;
class TObjectPanels;
class TLogoPanels;

// Docks the object property panels of one main window in its property area.
// The screen panel is docked by the screen commands; this puts the first
// selected object's panel in the area, or gives the area back to the
// placeholder when the shown type has no panel.
class TPropertyPanels : public QObject
{
    Q_OBJECT

public:
    // The window's panels, made on first use as a child of the window.
    static TPropertyPanels& of(TFormmatinLCDNEW& window);

    // Called after the screen commands had their turn for typeCode.
    void show(QScrollArea& area, QWidget* placeholder, int typeCode);
    // The panel made for a type code (for the open project's PLC), or null.
    TObjectPanel* panel(int typeCode) const;

private:
    explicit TPropertyPanels(TFormmatinLCDNEW& window);
    static void park(QWidget* widget, QScrollArea& area);
    void dock(QScrollArea& area, QWidget* panel);

    TFormmatinLCDNEW& window_;
    TObjectPanels* panels_ = nullptr;
    TLogoPanels* logoPanels_ = nullptr; // the function-block model's
};
