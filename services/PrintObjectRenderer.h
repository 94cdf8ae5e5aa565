// The object renderer of page and dialog printing: draws into the print surface the objects whose
// control windows cannot paint themselves into a device context (Flash, Video, Web, RichText,
// Grid); the other windowed kinds printed themselves with their host window. Windows build only.
#pragma once

class CDC;
class CKivoraBaseObject;
class CWnd;

// True for the kinds that go to RenderPrintedObject instead of their own draw operation: 4 to 7,
// 9 to 15, 17, 18 and 20.
bool IsRenderedForPrint(int nKind);

// Draws the object into the surface, whose coordinates are the client coordinates of the host
// window (the page view or a dialog canvas). True for an object that is not visible and for the
// kinds that need nothing here; false without an object or surface, when the object's control
// window is missing, or (Web) when the document could not be drawn.
bool RenderPrintedObject(CKivoraBaseObject* pObject, CDC* pSurface, CWnd* pHostWnd);
