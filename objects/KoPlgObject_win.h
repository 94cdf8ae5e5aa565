// The contract of an object plug-in: a DLL in the project's plug-ins folder whose exports create
// and delete plug-in objects, and the interface of those objects, which the player calls through
// their table of virtual functions. A plug-in includes this header and derives its object class
// from CKoPlgObject.
//
// The table's slot order is part of the contract: the player calls the slots by their place, so
// every slot exists, also those the player never calls (the Reserved ones). The interface has no
// virtual destructor, because some compilers give a virtual destructor two slots; the player never
// deletes an object itself but hands it back to the DLL (koPlg_Object_DeleteObject).
#pragma once

#include <windows.h>

struct lua_State;

// What CKoPlgObject::GetEvent fills in. The player hands over a zero-filled record and reads both
// texts only up to their last byte, whatever the plug-in wrote.
struct KoPlgEventRecord {
    static constexpr int kNameSize = 200;
    static constexpr int kArgumentsSize = 2048;
    char szEventName[kNameSize];       // "On Change"
    char szArguments[kArgumentsSize];  // the event's e_ arguments, as the authoring tool describes them
};

class CKoPlgObject {
public:
    virtual void Reserved0() {}
    virtual void Reserved1() {}
    // Whether the object shows a window of its own, and that window.
    virtual bool HasOwnWindow() = 0;
    virtual HWND GetWindowHandle() = 0;
    virtual void Reserved4() {}
    // Paints (or shows) the object: the target device context, the window that hosts the page
    // (the page view or a dialog's canvas), the object's rectangle in that window's client
    // coordinates and its Visible and Enabled flags.
    virtual void Draw(HDC hDC, HWND hParent, RECT rect, BOOL bVisible, BOOL bEnabled) = 0;
    // The page is left: the object gives up its window (it is asked to draw again later).
    virtual void ReleaseWindow() = 0;
    // The property text into the buffer of *pnSize bytes, terminated; -1 when it does not fit,
    // with *pnSize set to the length the text needs.
    virtual int GetProperties(char* pszBuffer, int* pnSize) = 0;
    virtual void SetProperties(char* pszProperties) = 0;
    virtual void Reserved9() {}
    // The event of the index (0 to GetEventCount() - 1); false when there is none.
    virtual bool GetEvent(int nIndex, KoPlgEventRecord* pRecord) = 0;
    virtual int GetEventCount() = 0;
    // The player's interpreter state: the plug-in may register functions in it and run events
    // through the script function Page.FireEvent, on the user-interface thread only.
    virtual void SetLuaState(lua_State* L) = 0;
    // Whether the player sets the object's cursor, plays its sounds and shows its tool tip.
    virtual bool WantsCursor() = 0;
    virtual bool WantsSounds() = 0;
    virtual bool WantsTooltip() = 0;
    // Whether scripts and the object operations may work on the object's own window.
    virtual bool ExposesWindow() = 0;
    virtual void Reserved17() {}
    virtual void Reserved18() {}
    // Mouse notifications: the window that hosts the page, the pointer position and the object's
    // rectangle, both in that window's client coordinates.
    virtual void OnMouseEnter(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnMouseLeave(HWND hView, int x, int y, RECT rect) = 0;
    virtual void Reserved21() {}
    virtual void OnLButtonUp(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnLButtonDblClk(HWND, int, int, RECT) {}
    virtual void OnRButtonDown(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnRButtonUp(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnOtherButton(HWND, int, int, RECT) {}

protected:
    ~CKoPlgObject() = default;
};

// The DLL's exports, looked up by these names (C calling convention):
//   int koPlg_GetSDKVersion(void);                     the SDK version the DLL was built for
//   CKoPlgObject* koPlg_Object_CreateObject(void);     a new object, or null
//   void koPlg_Object_DeleteObject(CKoPlgObject*);     destroys an object the DLL created
//   bool koPlg_Object_TranslateMessage(MSG*);          sees every message of the message loop
//                                                      (the answer is ignored); optional
using KoPlgGetSDKVersionFn = int (*)();
using KoPlgCreateObjectFn = CKoPlgObject* (*)();
using KoPlgDeleteObjectFn = void (*)(CKoPlgObject*);
using KoPlgTranslateMessageFn = bool (*)(MSG*);
