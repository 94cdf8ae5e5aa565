// The object operations the Page and DialogEx libraries share: each works on the container it is
// given (a page, or a dialog definition, which is a page with dialog properties) and returns a
// status code that the binding reports. Object names compare byte for byte with case, event names
// without regard to case; every lookup walks the list from the back (head) to the front and stops
// at the first match.
#pragma once

#include "core/LibraryCall.h"
#include "platform/classlib/text.h"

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

// The object functions that the Page and DialogEx libraries share, as bodies of library functions
// (core/LibraryCall.h): each reads its arguments, hands the container the finder gives to the
// operation above and returns its status; a null container gives the library's status for no
// container.
using ContainerFinder = CKivoraMenuPage* (*)(lua_State* L);
using ContainerBody = int (*)(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int EnumerateObjectsBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int GetObjectTypeBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int SetFocusBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int GetFocusBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int ClickObjectBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int GetObjectScriptBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int SetObjectScriptBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int SetObjectZOrderBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int DeleteObjectBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int GetRadioValueBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);
int SetRadioValueBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer);

// Those functions bound to one library's container, as the function tables list them.
template <ContainerFinder Find, int NoContainer>
struct ContainerObjectBindings {
    template <ContainerBody Body>
    static int In(lua_State* L, CScriptArgs args)
    {
        return Body(L, args, Find, NoContainer);
    }
    static constexpr lua_CFunction EnumerateObjects = LibraryFunction<In<EnumerateObjectsBinding>, 0, PushNil>;
    static constexpr lua_CFunction GetObjectType = LibraryFunction<In<GetObjectTypeBinding>, 1, PushMinusOne>;
    static constexpr lua_CFunction SetFocus = LibraryFunction<In<SetFocusBinding>, 0>;
    static constexpr lua_CFunction GetFocus = LibraryFunction<In<GetFocusBinding>, 0, PushEmptyText>;
    static constexpr lua_CFunction ClickObject = LibraryFunction<In<ClickObjectBinding>, 1>;
    static constexpr lua_CFunction GetObjectScript = LibraryFunction<In<GetObjectScriptBinding>, 2, PushEmptyText>;
    static constexpr lua_CFunction SetObjectScript = LibraryFunction<In<SetObjectScriptBinding>, 3>;
    static constexpr lua_CFunction SetObjectZOrder = LibraryFunction<In<SetObjectZOrderBinding>, 2>;
    static constexpr lua_CFunction DeleteObject = LibraryFunction<In<DeleteObjectBinding>, 1>;
    static constexpr lua_CFunction GetRadioValue = LibraryFunction<In<GetRadioValueBinding>, 0, PushNil>;
    static constexpr lua_CFunction SetRadioValue = LibraryFunction<In<SetRadioValueBinding>, 1>;
};

// The bodies (core/LibraryCall.h) of Application.GetPageScript and GetDialogScript (name, event) ->
// the script, empty when not found, and of Application.SetPageScript and SetDialogScript (name,
// event, script), which adds no event: the container the finder finds by the name, nNotFound when
// none; 1128 when it has no event of that name (found without regard to case).
using NamedContainerFinder = CKivoraMenuPage* (*)(lua_State* L, const char* pszName);
int GetContainerScript(lua_State* L, CScriptArgs args, NamedContainerFinder pfnFind, int nNotFound);
int SetContainerScript(lua_State* L, CScriptArgs args, NamedContainerFinder pfnFind, int nNotFound);
