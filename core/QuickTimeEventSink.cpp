// The QuickTime controls' events (control IDs 5600-5799) on the page view and the dialog canvases.
#include "core/ControlEventSinks.h"

void RouteQuickTimeEvent(const CControlEventContext&, UINT, DISPID, const CControlEventArgs&) {}

void RouteQuickTimeMovieEnd(const CControlEventContext&, UINT, long) {}
