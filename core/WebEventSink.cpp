// The browser controls' events (control IDs 3200-3399) on the page view and the dialog canvases,
// and the browser's control sites.
#include "core/ControlEventSinks.h"
#include "core/CustomSiteManager.h"

void RouteWebEvent(const CControlEventContext&, UINT, DISPID, const CControlEventArgs&) {}

COleControlSite* CreateWebCustomControlSite(COleControlContainer*, bool, bool)
{
    return nullptr;
}

COleControlSite* CreateWebObjectSite(COleControlContainer*, CKivoraBaseObject&)
{
    return nullptr;
}
