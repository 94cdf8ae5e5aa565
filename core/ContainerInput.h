// What the page view and the dialog canvases share of their mouse input. Windows build only.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "util/EventPrefix.h"

class CKivoraBaseObject;
class CKivoraMenuPage;
class CKivoraParagraphObject;
class CKivoraWebObject;

// Whether the mouse has left the window for good: it is over no part of the window or of the
// windows inside it (a control of the container, whose moves come back to the container).
// Asked when the window hears WM_MOUSELEAVE.
bool IsMouseOutside(HWND hWnd);

// The container's objects, tail (topmost) first: handlers call scripts that may change the list,
// so they walk a copy and check each object against the live list before using it.
std::vector<CKivoraBaseObject*> TopmostFirst(const CKivoraMenuPage& container);
// The object as a paragraph that is visible and enabled; null otherwise.
CKivoraParagraphObject* AsShownParagraph(CKivoraBaseObject* pObject);
// The wheel at the window's client point: the topmost shown paragraph under it scrolls one line
// (up for a positive delta) and is redrawn.
void ScrollParagraphAt(HWND hWnd, const CKivoraMenuPage& container, CPoint point, short zDelta);
// The prefix of "On Mouse Wheel" of the page or dialog with the name.
CEventPrefix MouseWheelPrefix(UINT nFlags, short zDelta, CPoint point, const CString& strName);
// The first Web object of the container (head first) whose browser window is the window or holds
// it; null when none does.
CKivoraWebObject* FindBrowserHolding(const CKivoraMenuPage& container, HWND hWnd);
// A key-down inside a browser of the container goes to that browser first: true when the browser
// took it (the message is then consumed).
bool OfferKeyToBrowser(const CKivoraMenuPage& container, MSG* pMsg);
