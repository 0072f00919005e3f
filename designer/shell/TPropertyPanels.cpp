#include "TPropertyPanels.h"

#include "TFormmatinLCDNEW.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "TPtyLight.h"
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

TPropertyPanels::TPropertyPanels(TFormmatinLCDNEW& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("PropertyPanels"));
}

TPtyLight* TPropertyPanels::lightPanel() const
{
    return light_.data();
}

void TPropertyPanels::show(QScrollArea& area, QWidget* placeholder, int typeCode)
{
    const Tpageobj* screen = window_.currentScreen();
    auto* lamp = screen && typeCode == TPtyLightModel::Kind
                     ? dynamic_cast<TLcdLight*>(screen->FirstSelected())
                     : nullptr;
    if (lamp && window_.project()) {
        if (!light_)
            light_ = new TPtyLight(window_, &area);
        dock(area, light_);
        // Prepared each time: the project's PLC may have changed since.
        light_->PrepareForPlc(window_.project()->PlcCode);
        light_->LoadObject(*lamp);
        return;
    }
    // The screen panel was docked by the screen commands already.
    if (light_ && area.widget() == light_ && placeholder)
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
