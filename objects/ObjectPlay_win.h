// Steps the windowless clickable kinds (Button, Hotspot, Image) share in play: the view's
// repaint, tool rectangles, cursors, their mouse events and the pictures they draw.
#pragma once

#include <windows.h>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"

class CDC;
class CISImageEx;
class CKivoraBaseObject;
class CRuntimeView;
class CToolTipCtrl;
class CWnd;

// Invalidates the object's rectangle (with erase) in the view and repaints it at once.
void RepaintObjectNow(CRuntimeView* pView, const CKivoraBaseObject& object);
// Sets the object's tool to the rectangle (empty: the tool never shows); nothing without a tool
// tip control or a tool id.
void SetObjectToolRect(CToolTipCtrl* pToolTip, CWnd* pParent, const CKivoraBaseObject& object, const CRect& rect);
// The mouse cursor of an object's Cursor code, and the standard arrow.
void SetObjectCursor(int nCursorCode);
void SetArrowCursor();
// Runs one of the object's mouse events with the prefix 'local this="<name>";' and the location
// "<container> -> <name> -> <event>". True when the script changed Visible or Enabled: the
// caller then simulates a mouse move (after its own state step) so that hover states follow.
bool RunMouseEvent(CKivoraBaseObject& object, const char* pszEventName);
// The same; with bFollowHover the mouse move is simulated at once when the script changed
// Visible or Enabled.
void RunMouseEvent(CKivoraBaseObject& object, const char* pszEventName, bool bFollowHover);
// Draws the picture over the part of rect the surface's clip box shows; true when it was drawn or
// nothing of rect is visible.
bool DrawPictureClipped(CDC* pDC, const CISImageEx& image, const CRect& rect);
// The missing-media placeholder in rect, naming the file.
void PaintBrokenLink(CDC* pDC, const CRect& rect, int nKind, const CString& strName);
