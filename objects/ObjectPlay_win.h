// Steps the windowless clickable kinds (Button, Hotspot, Image) share in play: the view's
// repaint, tool rectangles, cursors, their mouse events and the pictures they draw.
#pragma once

#include <windows.h>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"

class CDC;
class CISImageEx;
class CKivoraBaseObject;
class CToolTipCtrl;
class CWnd;

// Invalidates the object's rectangle (with erase) in its container's host window and repaints it
// at once; nothing while the container is not shown.
void RepaintObjectNow(const CKivoraBaseObject& object);
// Stores the text in the object's text field and repaints the object's rectangle at once in its
// container, whatever the redraw switch; the text the field holds already repaints nothing.
void ReplaceObjectText(const CKivoraBaseObject& object, CString& strField, const CString& strText);
// Lets hover states follow a change a script made (a simulated mouse move in the object's host).
void FollowHover(const CKivoraBaseObject& object);
// True when the project of the object's player reads right to left; false while not shown.
bool IsProjectRightToLeft(const CKivoraBaseObject& object);
// Sets the object's tool to the rectangle (empty: the tool never shows); nothing without a tool
// tip control or a tool id, or when the tool has that rectangle already.
void SetObjectToolRect(CToolTipCtrl* pToolTip, CWnd* pParent, CKivoraBaseObject& object, const CRect& rect);
// The rectangle of a child window in its parent's client coordinates.
CRect WindowRectInParent(const CWnd& wnd);
// The mouse cursor of an object's Cursor code, and the standard arrow.
void SetObjectCursor(int nCursorCode);
void SetArrowCursor();
// Runs one of the object's mouse events with the prefix 'local this="<name>";'. True when the
// script changed Visible or Enabled: the caller then lets hover states follow (FollowHover) after
// its own state step.
bool RunMouseEvent(CKivoraBaseObject& object, const char* pszEventName);
// The same; with bFollowHover hover states follow at once when the script changed Visible or
// Enabled.
void RunMouseEvent(CKivoraBaseObject& object, const char* pszEventName, bool bFollowHover);
// Draws the picture at point, only its part inside *pLimit when that is given: straight into the
// pixels when the device context is the page's memory surface, else through the device context
// (a part from a cropped copy); true when it was drawn.
bool DrawPictureAt(CDC* pDC, const CISImageEx& image, CPoint point, const CRect* pLimit = nullptr);
// Draws the picture over the part of rect the surface's clip box shows; true when it was drawn or
// nothing of rect is visible.
bool DrawPictureClipped(CDC* pDC, const CISImageEx& image, const CRect& rect);
// The missing-media placeholder in rect, naming the file; for the media kinds the reason is 1 when
// the file cannot be located, 0 when the player cannot be made.
void PaintBrokenLink(CDC* pDC, const CRect& rect, int nKind, const CString& strName, int nReason = 1);
