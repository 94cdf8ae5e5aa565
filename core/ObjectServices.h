// The operations the script libraries use on page objects by name: the lookup in the container a
// script addresses (the open dialog it belongs to, else the current page), the common setters and
// getters that update an object and its control window together, and the automatic tab order.
// Every operation on a found object works through the object's own container: its page offset,
// its redraw switch and its host window.
#pragma once

#include "objects/ObjectGeometry.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"

struct lua_State;
class CKivoraBaseObject;
class CKivoraMenuPage;
class CRuntimeDoc;
class CWnd;

// The first object of the list, in list order, whose kind equals the kind and whose name equals
// the name exactly (with case); null when none.
CKivoraBaseObject* FindObjectInList(const CObList& objects, const char* pszName, int nKind);

// The container a library call addresses, chosen by the owner of the running script: for a dialog's
// event the dialog while it is open (null after it closed), for a page's or the project's event the
// current page, and for a script of no event the topmost open dialog, else the current page. Null
// without either.
CKivoraMenuPage* GetCallerContainer(lua_State* L);
// The object of that kind and name in the caller's container; null when not found.
CKivoraBaseObject* FindObject(lua_State* L, const char* pszName, int nKind);

// The container scripts act on as a whole: the topmost open dialog's active definition, else the
// current page; null without either. Its name, or empty.
CKivoraMenuPage* GetActiveObjectContainer(const CRuntimeDoc& doc);
CString GetActiveContainerName(const CRuntimeDoc& doc);

// Whether changes to the object reach the screen: its container is shown and its redraw is on.
bool IsObjectRedrawEnabled(const CKivoraBaseObject& object);
// Whether the object's container is shown (its host window exists).
bool IsObjectShown(const CKivoraBaseObject& object);
// Invalidates, erases and paints at once the rectangle in the window of the object's container;
// nothing while the container is not shown.
void RedrawObjectRect(const CKivoraBaseObject& object, const CRect& rect);

// The common setters. Positions are page-relative (the container's page offset is added); while
// the container's redraw is on, the control window follows and, with bRedraw, the old and new
// areas are repainted at once. A position, size, visibility or enabled state the object has
// already repaints nothing.
void MoveObject(CKivoraBaseObject& object, int x, int y, bool bRedraw);
// A Label fits its font to its new size; an Image prepares its picture again at its next paint.
void ResizeObject(CKivoraBaseObject& object, int nWidth, int nHeight, bool bRedraw);
void ShowObject(CKivoraBaseObject& object, bool bVisible, bool bRedraw);
void EnableObject(CKivoraBaseObject& object, bool bEnabled, bool bRedraw);
// The page offset of the object's container, which its stored rectangle includes; (0, 0) while
// the container is not shown.
CPoint GetObjectPageOffset(const CKivoraBaseObject& object);
// The caption of a Button, CheckBox or RadioButton, the text of a Label, Paragraph, Input or Progress, the
// control's text of a ComboBox or RichText; empty for other kinds.
CString GetObjectText(CKivoraBaseObject& object);

// The same by name in the caller's container: 0, or 1100 when the object is not found.
int SetObjectPos(lua_State* L, const char* pszName, int nKind, int x, int y, bool bRedraw);
int SetObjectSize(lua_State* L, const char* pszName, int nKind, int nWidth, int nHeight, bool bRedraw);
int SetObjectVisible(lua_State* L, const char* pszName, int nKind, bool bVisible, bool bRedraw);
int SetObjectEnabled(lua_State* L, const char* pszName, int nKind, bool bEnabled, bool bRedraw);

// The control window the object services move, size, show and enable for the object's kind; null
// for the kinds the view draws and while the control does not exist.
CWnd* GetObjectControlWnd(CKivoraBaseObject* pObject);

// Moves the focus to the next (or previous) focusable object of the current page's tab order,
// when _AutoTabOrder is on and the focus is not in a project dialog.
void DoAutoTab(CRuntimeDoc& doc, bool bForward);

