// The Flash controls' events (control IDs 3000-3199) on the page view and the dialog canvases.
#include "core/ControlEventSinks.h"

void RouteFlashEvent(const CControlEventContext&, UINT, DISPID, const CControlEventArgs&) {}
