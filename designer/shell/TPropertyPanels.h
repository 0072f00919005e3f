#pragma once

#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;
class TFormmatinLCDNEW;
class TPtyLight;

// The object property panels of one main window, docked in its property
// area. The screen panel is docked by the screen commands; this puts an
// object's panel in the area, or gives the area back to the placeholder when
// no object panel of the shown type exists yet.
class TPropertyPanels : public QObject
{
    Q_OBJECT

public:
    // The window's panels, made on first use as a child of the window.
    static TPropertyPanels& of(TFormmatinLCDNEW& window);

    // Called after the screen commands had their turn for typeCode.
    void show(QScrollArea& area, QWidget* placeholder, int typeCode);
    TPtyLight* lightPanel() const;

private:
    explicit TPropertyPanels(TFormmatinLCDNEW& window);
    static void park(QWidget* widget, QScrollArea& area);
    void dock(QScrollArea& area, QWidget* panel);

    TFormmatinLCDNEW& window_;
    QPointer<TPtyLight> light_;
};
