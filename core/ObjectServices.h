// The operations the script libraries use on page objects by name: the lookup in the active
// container (the open dialog a script belongs to, else the current page), the common setters and
// getters that update the object and its control window together, the automatic tab order and a
// simulated mouse move that lets hover states follow a change.
#pragma once

#include "platform/classlib/collections.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"

class CKivoraBaseObject;
class CWnd;

// The first object of the list, in list order, whose kind equals the kind and whose name equals
// the name exactly (with case); null when none.
CKivoraBaseObject* FindObjectInList(const CObList& objects, const char* pszName, int nKind);

// The object of the calling script's container: the open dialog whose name is the owner of the
// calling chunk's location (the topmost dialog for a chunk without location), else the current
// page. Null when not found.
CKivoraBaseObject* FindObject(const char* pszName, int nKind);

// Status results: 0, or 1100 when the object is not found. Positions are page-relative (the view's
// page offset is added); redraw repaints the object's old and new area when redraw is enabled.
int SetObjectPos(const char* pszName, int nKind, int x, int y, bool bRedraw);
int SetObjectSize(const char* pszName, int nKind, int nWidth, int nHeight, bool bRedraw);
int SetObjectVisible(const char* pszName, int nKind, bool bVisible, bool bRedraw);
int SetObjectEnabled(const char* pszName, int nKind, bool bEnabled, bool bRedraw);
// The flag is false when the object is not found.
int IsObjectVisible(const char* pszName, int nKind, bool& bVisible);
int IsObjectEnabled(const char* pszName, int nKind, bool& bEnabled);
// The caption of a Button, the text of a Label, Paragraph, Input, Progress or RadioButton, the
// control's text of a ComboBox or RichText; empty for other kinds.
int GetObjectText(const char* pszName, int nKind, CString& strText);

// The name of the topmost open dialog, else of the current page, else empty.
CString GetActiveContainerName();

// The page view's page offset that stored rectangles include; 0, 0 without a view.
CPoint GetViewPageOffset();
// Invalidates, erases and paints at once the rectangle in the open dialog's canvas, else the page
// view.
void RedrawActiveRect(const CRect& rect);

// The control window the object services move, size, show and enable for the object's kind; null
// for the kinds the view draws and while the control does not exist.
CWnd* GetObjectControlWnd(CKivoraBaseObject* pObject);

// Moves the focus to the next (or previous) focusable object of the current page's tab order,
// when _AutoTabOrder is on and the focus is not in a project dialog.
void DoAutoTab(bool bForward);

// Sends the view a mouse move at the cursor's position; 0 when there is no view or no position.
int SimulateMouseMove();

// Scripts' positions and sizes are each held within +-2^26, so that the edges they make and the
// sums drawing does with them never overflow.
int ClampCoordinate(long long nValue);
