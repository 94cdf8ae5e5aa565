// KoPlgSDK.h: what a plug-in of the Kivora player implements. It needs only <windows.h> (and, for
// the Lua API, the headers of Lua 5.1).
//
// Three kinds of library, all in the project's "Plugins" folder, each a DLL built for the
// player's architecture (the 32-bit player loads 32-bit DLLs only, the 64-bit one 64-bit DLLs):
//   object plug-in      a ".dll" that a Plugin object of a page names: makes the objects that
//                       draw it, hold its properties, declare its events and take the mouse
//   action plug-in      a ".dll" that the project lists (or Application.LoadActionPlugin loads):
//                       registers script functions
//   transition library  a ".tns": plays the change from one page to the next
//
// Exports are looked up by the exact names below and called in the C calling convention (the
// caller removes the arguments). Declared as here (extern "C", __cdecl, __declspec(dllexport)),
// they keep their plain names on 32-bit Windows too.
//
// Script functions, and Lua C modules that scripts load with require, call the Lua 5.1 API that
// lua51.dll beside the player exports: link against that DLL, never against a Lua of your own (the
// player's interpreter state belongs to its Lua). Everything runs on the player's user-interface
// thread.
#pragma once

#include <windows.h>

// The version of this interface; koPlg_GetSDKVersion answers it, and the player refuses object
// and action plug-ins that answer less than 2.
#define KOPLG_SDK_VERSION 2

#ifdef __cplusplus
#define KOPLG_EXPORT extern "C" __declspec(dllexport)
#else
#define KOPLG_EXPORT __declspec(dllexport)
#endif

struct lua_State;

// ---- Object and action plug-ins ----------------------------------------------------------------

KOPLG_EXPORT int __cdecl koPlg_GetSDKVersion(void);  // return KOPLG_SDK_VERSION;

// ---- Action plug-ins ---------------------------------------------------------------------------

// Registers the plug-in's script functions in the interpreter state (luaL_register, lua_register).
// The result is ignored; a script error raised here is reported and the library stays loaded.
KOPLG_EXPORT int __cdecl koPlg_Action_RegisterActions(struct lua_State* L);

// ---- Transition libraries ----------------------------------------------------------------------

// Plays the transition: the window's device context shows the old page; the memory device context
// holds the new page (a 24-bit picture of the view's client size); the page lies at (nPageX,
// nPageY) in the view's client area with the given size. The settings are the page's transition
// settings, in a buffer the library may write to (what it writes is dropped). The result is
// ignored. The player paints the new page normally afterwards.
KOPLG_EXPORT int __cdecl koPlg_Transition_DoPageTransition(HDC hWindowDC, HDC hMemoryDC, int nPageWidth,
                                                           int nPageHeight, int nPageX, int nPageY, HWND hView,
                                                           char* pszSettings);
// The display name that pages name the transition by, zero-terminated into the buffer of *pnSize
// bytes; -1 when it does not fit, with *pnSize set to the size needed (the player asks once more).
KOPLG_EXPORT int __cdecl koPlg_GetPluginName(char* pszBuffer, int* pnSize);
// Must exist (a library without it is not listed); the player never calls it.
KOPLG_EXPORT void __cdecl koPlg_Transition_GetSettings(void);

#ifdef __cplusplus

// ---- Object plug-ins ---------------------------------------------------------------------------

// What CKoPlgObject::GetEvent fills: the event's name ("On Change") and the description of its e_
// arguments as the authoring tool shows them. The player hands over a zero-filled record and
// reads each text up to its field's last byte at most.
struct KoPlgEventRecord {
    char szEventName[200];
    char szArguments[2048];
};

// The object a plug-in makes. The player calls its virtual functions by their place in the
// table, so the order below is the contract: derive your class from CKoPlgObject (as its first or
// only base), override the pure slots, and add no virtual function before them. The slots the
// player never calls still take their places. There is no virtual destructor (some compilers give
// it two places): the player never deletes an object, it hands it back to koPlg_Object_DeleteObject.
//
// Calling convention: each slot is a member function. On 32-bit Windows the object comes in ECX
// and the arguments on the stack, which the slot removes (thiscall: what Microsoft's compiler and
// mingw-w64's GCC both make of a member function); on 64-bit Windows the object is the first
// argument. RECT arguments are passed by value.
//
// Yes/no answers (slots 2, 10 and 13 to 16) are read by their low byte only: return bool, or, if
// your slot returns BOOL, TRUE or FALSE (a BOOL of 256 would read as no).
// Slots 13 and 14 take no argument here. Plug-ins that declare them with one int argument work as
// well: the player passes an int (0) and puts the stack pointer back after the call, so a slot
// that removes the int and one that does not both leave the stack right.
class CKoPlgObject {
public:
    virtual void Reserved0() {}  // slot 0, not called
    virtual void Reserved1() {}  // slot 1, not called
    // Slot 2: whether the object shows a window of its own (the player keeps it on the object's
    // rectangle); slot 3: that window.
    virtual bool HasOwnWindow() = 0;
    virtual HWND GetWindowHandle() = 0;
    virtual void Reserved4() {}  // slot 4, not called
    // Slot 5: paints (or shows) the object: the target device context, the window that hosts the
    // page (the page view or a dialog), the object's rectangle in that window's client
    // coordinates, its Visible and Enabled flags. Called at every paint, also while hidden.
    virtual void Draw(HDC hDC, HWND hParent, RECT rect, BOOL bVisible, BOOL bEnabled) = 0;
    // Slot 6: the page is left; give up the window (Draw comes again when the page shows again).
    virtual void ReleaseWindow() = 0;
    // Slot 7: the property text into the buffer of *pnSize bytes, zero-terminated; -1 when it does
    // not fit, with *pnSize set to the length the text needs (the player asks once more).
    virtual int GetProperties(char* pszBuffer, int* pnSize) = 0;
    // Slot 8: the property text stored in the project, once after the object was made.
    virtual void SetProperties(char* pszProperties) = 0;
    virtual void Reserved9() {}  // slot 9, not called
    // Slot 10: the event of the index (0 to GetEventCount() - 1); false when there is none.
    // Slot 11: how many events the object declares.
    virtual bool GetEvent(int nIndex, KoPlgEventRecord* pRecord) = 0;
    virtual int GetEventCount() = 0;
    // Slot 12: the player's interpreter state: register functions, and run the object's events
    // with the script function Page.FireEvent(<the object's address as a number>, event, e_ text).
    virtual void SetLuaState(struct lua_State* L) = 0;
    // Slots 13 to 16: whether the player sets the object's cursor (13) and plays its highlight and
    // click sounds (14), whether the object's tool tip applies (15), and whether scripts and the
    // object operations may work on the object's own window (16).
    virtual bool WantsCursor() = 0;
    virtual bool WantsSounds() = 0;
    virtual bool WantsTooltip() = 0;
    virtual bool ExposesWindow() = 0;
    virtual void Reserved17() {}  // slot 17, not called
    virtual void Reserved18() {}  // slot 18, not called
    // Slots 19 to 26, the mouse: the window that hosts the page, the pointer position and the
    // object's rectangle, both in that window's client coordinates.
    virtual void OnMouseEnter(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnMouseLeave(HWND hView, int x, int y, RECT rect) = 0;
    virtual void Reserved21() {}  // slot 21, not called
    virtual void OnLButtonUp(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnLButtonDblClk(HWND, int, int, RECT) {}  // slot 23, not called by pages
    virtual void OnRButtonDown(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnRButtonUp(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnOtherButton(HWND, int, int, RECT) {}  // slot 26, not called by pages

protected:
    ~CKoPlgObject() = default;
};

// A new object, or null (the Plugin object then shows a placeholder).
KOPLG_EXPORT CKoPlgObject* __cdecl koPlg_Object_CreateObject(void);
// Destroys an object that koPlg_Object_CreateObject made.
KOPLG_EXPORT void __cdecl koPlg_Object_DeleteObject(CKoPlgObject* pObject);
// Optional: sees every message of the player's message loop before the player does; the answer is
// ignored and the message always goes on.
KOPLG_EXPORT bool __cdecl koPlg_Object_TranslateMessage(MSG* pMsg);

#endif
