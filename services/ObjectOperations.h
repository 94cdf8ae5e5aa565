// The object operations the Page and DialogEx libraries share: each works on the container it is
// given (a page, or a dialog definition, which is a page with dialog properties) and returns a
// status code that the binding reports. Object names compare byte for byte with case, event names
// without regard to case; every lookup walks the list from the back (head) to the front and stops
// at the first match.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;
class CScriptArgs;
class CKivoraBaseObject;
class CKivoraMenuPage;
class CRuntimeDoc;
class CWnd;

inline constexpr int kStatusEventNotFound = 1128;
inline constexpr int kStatusBadZOrder = 1130;
inline constexpr int kStatusNoCheckedRadioOnPage = 1302;
inline constexpr int kStatusNoCheckedRadioInDialog = 5002;

// The first object of any kind whose name equals the name; null when none.
CKivoraBaseObject* FindObjectByExactName(const CKivoraMenuPage& container, const char* pszName);

// Redraws the whole client area of a live window at once, its children included.
void RedrawWindowNow(CWnd* pWnd);

// Pushes a new table of the object names in list order and returns true; with no objects nothing
// is pushed and the result is false.
bool EnumerateObjectNames(const CKivoraMenuPage& container, lua_State* L);
// The first matching object's kind code (-1 when none).
int GetObjectTypeByName(const CKivoraMenuPage& container, int& nKind, const char* pszName);
// The focus to the control window of the first visible object of the name; in every other case
// to the container's own window (the main window for a page), else the main window.
void SetFocusToObject(const CKivoraMenuPage& container, const char* pszName);
// The name of the first visible object whose control window holds the focus; else (and while the
// container is not shown) the container's own name.
CString GetFocusedObjectName(const CKivoraMenuPage& container);
// Runs the object's "On Click" script as a click would, without mouse input, sound or state.
int ClickObjectByName(CRuntimeDoc& doc, const CKivoraMenuPage& container, const char* pszName);
int GetObjectEventScript(const CKivoraMenuPage& container, const char* pszName, const char* pszEvent,
                         CString& strScript);
// Replaces the script of an event the object has; no event is added.
int SetObjectEventScript(const CKivoraMenuPage& container, const char* pszName, const char* pszEvent,
                         const char* pszScript);
// 0 front, 1 back, 2 one forward, 3 one backward, 4 just in front of the reference, 5 just behind.
int SetObjectZOrder(int nType, CKivoraMenuPage& container, const char* pszName, const char* pszReference);
// Takes the object out of the list, releases its control window and repaints its rectangle in the
// container's host window; the document destroys the object once no script runs (it may be
// running its own event).
int DeleteObjectByName(CRuntimeDoc& doc, CKivoraMenuPage& container, const char* pszName);
// The first checked radio button of the group gives its value (mode 0), name (1) or text (2);
// other modes count as 0.
int GetRadioGroupValue(int nMode, const CKivoraMenuPage& container, CString& strResult, const char* pszGroup);
// Checks the radio buttons of the group whose value (name, text) equals the value, unchecks the
// others of the group.
void SetRadioGroupValue(int nMode, CKivoraMenuPage& container, const char* pszGroup, const char* pszValue);

// The object functions that the Page and DialogEx libraries share as bindings: each reads its
// arguments, hands the container the finder gives to the operation above and reports its status;
// a null container reports the library's status for no container.
using ContainerFinder = CKivoraMenuPage* (*)(lua_State* L);
int EnumerateObjectsBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int GetObjectTypeBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int SetFocusBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int GetFocusBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int ClickObjectBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int GetObjectScriptBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int SetObjectScriptBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int SetObjectZOrderBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int DeleteObjectBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int GetRadioValueBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);
int SetRadioValueBinding(lua_State* L, ContainerFinder pfnContainer, int nNoContainer);

// Those bindings bound to one library's container, as the function tables list them.
template <ContainerFinder Find, int NoContainer>
struct ContainerObjectBindings {
    static int EnumerateObjects(lua_State* L) { return EnumerateObjectsBinding(L, Find, NoContainer); }
    static int GetObjectType(lua_State* L) { return GetObjectTypeBinding(L, Find, NoContainer); }
    static int SetFocus(lua_State* L) { return SetFocusBinding(L, Find, NoContainer); }
    static int GetFocus(lua_State* L) { return GetFocusBinding(L, Find, NoContainer); }
    static int ClickObject(lua_State* L) { return ClickObjectBinding(L, Find, NoContainer); }
    static int GetObjectScript(lua_State* L) { return GetObjectScriptBinding(L, Find, NoContainer); }
    static int SetObjectScript(lua_State* L) { return SetObjectScriptBinding(L, Find, NoContainer); }
    static int SetObjectZOrder(lua_State* L) { return SetObjectZOrderBinding(L, Find, NoContainer); }
    static int DeleteObject(lua_State* L) { return DeleteObjectBinding(L, Find, NoContainer); }
    static int GetRadioValue(lua_State* L) { return GetRadioValueBinding(L, Find, NoContainer); }
    static int SetRadioValue(lua_State* L) { return SetRadioValueBinding(L, Find, NoContainer); }
};

// The bodies (core/LibraryCall.h) of Application.GetPageScript and GetDialogScript (name, event) ->
// the script, empty when not found, and of Application.SetPageScript and SetDialogScript (name,
// event, script), which adds no event: the container the finder finds by the name, nNotFound when
// none; 1128 when it has no event of that name (found without regard to case).
using NamedContainerFinder = CKivoraMenuPage* (*)(lua_State* L, const char* pszName);
int GetContainerScript(lua_State* L, CScriptArgs args, NamedContainerFinder pfnFind, int nNotFound);
int SetContainerScript(lua_State* L, CScriptArgs args, NamedContainerFinder pfnFind, int nNotFound);
