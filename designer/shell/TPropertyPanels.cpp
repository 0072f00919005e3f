#include "TPropertyPanels.h"

#include "TFormmatinLCDNEW.h"
#include "TLCDBlockObj.h"
#include "TLogoPanels.h"
#include "TObjectPanel.h"
#include "TObjectPanels.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QScrollArea>

TPropertyPanels& TPropertyPanels::of(TFormmatinLCDNEW& window)
{
    auto* panels =
        window.findChild<TPropertyPanels*>(QStringLiteral("PropertyPanels"), Qt::FindDirectChildrenOnly);
    if (!panels)
        panels = new TPropertyPanels(window);
    return *panels;
}

TPropertyPanels::TPropertyPanels(TFormmatinLCDNEW& window)
    : QObject(&window), window_(window), panels_(new TObjectPanels(window, this)),
      logoPanels_(new TLogoPanels(window, this))
{
    setObjectName(QStringLiteral("PropertyPanels"));
}

TObjectPanel* TPropertyPanels::panel(int typeCode) const
{
    const TProgramObj* project = window_.project();
    if (project && TLogoPanels::usedFor(project->PlcCode, typeCode))
        return logoPanels_->existing(typeCode);
    return panels_->existing(typeCode);
}

void TPropertyPanels::show(QScrollArea& area, QWidget* placeholder, int typeCode)
{
    const Tpageobj* screen = window_.currentScreen();
    TLCDBlockObj* object = screen ? screen->FirstSelected() : nullptr;
    const TProgramObj* project = window_.project();
    TObjectPanel* panel = nullptr;
    if (object && object->TypeCode == typeCode && project)
        panel = TLogoPanels::usedFor(project->PlcCode, typeCode) ? logoPanels_->panel(typeCode, &area)
                                                                  : panels_->panel(typeCode, &area);
    if (panel) {
        dock(area, panel);
        // Prepared each time: the project's PLC or the language may have changed since.
        panel->PrepareForPlc(window_.project()->PlcCode);
        panel->LoadObject(*object);
        return;
    }
    // The screen panel was docked by the screen commands already.
    if (qobject_cast<TObjectPanel*>(area.widget()) && placeholder)
        dock(area, placeholder);
}

void TPropertyPanels::dock(QScrollArea& area, QWidget* panel)
{
    if (area.widget() == panel)
        return;
    park(area.takeWidget(), area);
    area.setWidget(panel);
    panel->show();
}

void TPropertyPanels::park(QWidget* widget, QScrollArea& area)
{
    // Out of the area a widget would belong to no one: it stays a hidden
    // child of the area, so the window still owns it.
    if (!widget)
        return;
    widget->hide();
    widget->setParent(&area);
}
