// The frame every object library shares: the common functions (position, size, visibility,
// enabled state, text) by kind code and the common keys of the property tables. Windows build
// only: it works on the objects of the page view and the dialog canvases.
#pragma once

#include <functional>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/BaseObject.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "scriptlib/objects/ObjectPropertyValues.h"

struct lua_State;
class CKoFont;
class CWnd;

// The work's status on the object found; 1100 when there is none.
template <class T, class Work>
int OnObject(T* pObject, Work work)
{
    return pObject != nullptr ? work(*pObject) : kStatusObjectNotFound;
}

// The body of a window function (name, ...): finds the object of the kind named by argument 1
// and, when it has a control window now, does the work with it; 0, or 1100 for a missing object.
// Without a window (before the first paint, after the page was left) the work is skipped.
template <class T, int Kind, class Work>
int OnObjectControl(CScriptArgs args, Work work)
{
    T* pObject = args.Object<T>(args.Text(1), Kind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    if (auto* pControl = pObject->GetControl())
        work(pControl);
    return kStatusSuccess;
}

// A library function that works on the player's document: in an interpreter without one it
// reports 9999 and returns nothing, before it reads its arguments; else LibraryFunction.
template <int (*Body)(lua_State*, CScriptArgs), int nRequired>
int DocumentFunction(lua_State* L)
{
    if (GetRuntimeDoc(L) != nullptr)
        return LibraryFunction<Body, nRequired>(L);
    EndLibraryCall(L, CallAppResetLastError(L), kStatusFailure);
    return 0;
}

// The bodies of the common functions (LibraryFunction, core/LibraryCall.h): each finds the object
// of the kind named by argument 1 and reports 0 or 1100. The setters take whether they repaint;
// SetVisible takes whether an explicit nil counts as absent (true) or as a wrong type.
int CommonGetPos(lua_State* L, CScriptArgs args, int nKind);
int CommonSetPos(lua_State* L, CScriptArgs args, int nKind, bool bRedraw);
int CommonGetSize(lua_State* L, CScriptArgs args, int nKind);
int CommonSetSize(lua_State* L, CScriptArgs args, int nKind, bool bRedraw);
int CommonIsVisible(lua_State* L, CScriptArgs args, int nKind);
int CommonSetVisible(lua_State* L, CScriptArgs args, int nKind, bool bNilIsAbsent);
int CommonIsEnabled(lua_State* L, CScriptArgs args, int nKind);
int CommonSetEnabled(lua_State* L, CScriptArgs args, int nKind, bool bRedraw);
int CommonGetText(lua_State* L, CScriptArgs args, int nKind);

// The common functions bound to one kind, as the libraries list them in their function tables:
// each with its row (required arguments, failure value).
template <int Kind, bool Redraw>
struct CommonFunctions {
    static int GetPos(lua_State* L) { return LibraryFunction<GetPosBody, 1, PushNil>(L); }
    static int SetPos(lua_State* L) { return LibraryFunction<SetPosBody, 3>(L); }
    static int GetSize(lua_State* L) { return LibraryFunction<GetSizeBody, 1, PushNil>(L); }
    static int SetSize(lua_State* L) { return LibraryFunction<SetSizeBody, 3>(L); }
    static int IsVisible(lua_State* L) { return LibraryFunction<IsVisibleBody, 1, PushFalse>(L); }
    static int SetVisible(lua_State* L) { return LibraryFunction<SetVisibleBody<false>, 1>(L); }
    // SetVisible of the kinds whose explicit nil shows the object, as an absent argument does.
    static int SetVisibleNilAbsent(lua_State* L) { return LibraryFunction<SetVisibleBody<true>, 1>(L); }
    static int IsEnabled(lua_State* L) { return LibraryFunction<IsEnabledBody, 1, PushFalse>(L); }
    static int SetEnabled(lua_State* L) { return LibraryFunction<SetEnabledBody, 1>(L); }
    static int GetText(lua_State* L) { return LibraryFunction<GetTextBody, 1, PushEmptyText>(L); }

private:
    static int GetPosBody(lua_State* L, CScriptArgs args) { return CommonGetPos(L, args, Kind); }
    static int SetPosBody(lua_State* L, CScriptArgs args) { return CommonSetPos(L, args, Kind, Redraw); }
    static int GetSizeBody(lua_State* L, CScriptArgs args) { return CommonGetSize(L, args, Kind); }
    static int SetSizeBody(lua_State* L, CScriptArgs args) { return CommonSetSize(L, args, Kind, Redraw); }
    static int IsVisibleBody(lua_State* L, CScriptArgs args) { return CommonIsVisible(L, args, Kind); }
    template <bool bNilIsAbsent>
    static int SetVisibleBody(lua_State* L, CScriptArgs args)
    {
        return CommonSetVisible(L, args, Kind, bNilIsAbsent);
    }
    static int IsEnabledBody(lua_State* L, CScriptArgs args) { return CommonIsEnabled(L, args, Kind); }
    static int SetEnabledBody(lua_State* L, CScriptArgs args) { return CommonSetEnabled(L, args, Kind, Redraw); }
    static int GetTextBody(lua_State* L, CScriptArgs args) { return CommonGetText(L, args, Kind); }
};

// SetText (name, text) of the windowless kinds whose object repaints its text in place.
template <class T, int Kind>
int SetPlainTextBody(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    T* pObject = args.Object<T>(pszName, Kind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    pObject->SetText(pszText);
    return kStatusSuccess;
}
template <class T, int Kind>
int SetPlainText(lua_State* L)
{
    return LibraryFunction<SetPlainTextBody<T, Kind>, 2>(L);
}

// Scrolls an edit window so that the line (counted from 1) becomes the first visible one; -1
// brings the line before the last there. Nothing when the first visible line is unknown.
void ScrollEditToLine(CWnd& wnd, int nLine);

// The common keys of a property table, on the table on top of the stack.
enum CommonKeySet : unsigned {
    kKeysVisible = 1,  // Visible
    kKeysTooltip = 2,  // TooltipText
    kKeysCursor = 4,   // Cursor
};
void PushCommonProperties(lua_State* L, CKivoraBaseObject* pObject, unsigned nKeys);
void PushSoundProperties(lua_State* L, int nHighlightSound, const CString& strHighlightFile, int nClickSound,
                         const CString& strClickFile);
void PushFontProperties(lua_State* L, const CKoFont& font);
// The key "WindowHandle" of the table on top of the stack: the window's handle as a number, 0
// without a window.
void SetTableWindowHandle(lua_State* L, const CWnd* pWnd);
// The end of a SetProperties call: with redraw on, the rectangle a moved or resized object left
// and the one a changed object covers are redrawn; a changed geometry becomes its layout origin.
void RedrawAfterProperties(CKivoraBaseObject& object, const CRect& rectBefore, bool bRedraw, bool bRectChanged,
                           bool bLookChanged, bool bLayoutChanged);

// Applies the entries of a property table that every kind shares. One writer serves one
// SetProperties call on one object.
class CCommonPropertyWriter {
public:
    CCommonPropertyWriter(CKivoraBaseObject* pObject, unsigned nKeys, int* pHighlightSound, int* pClickSound);

    // The entry whose value is at the index: true when the key is a common key of the kind
    // (applied, skipped for a wrong type or range, or read-only).
    bool Apply(lua_State* L, const char* pszKey, int nValueIndex);
    // A font key: true when the key is one; bChanged tells whether it changed the font.
    static bool ApplyFontKey(lua_State* L, const char* pszKey, int nValueIndex, CKoFont& font, bool& bChanged);

    bool IsRectChanged() const { return m_bRectChanged; }
    // The sound files given are kept when their kind is now 2.
    void ApplySoundFiles(CString& strHighlightFile, CString& strClickFile) const;

private:
    CKivoraBaseObject* m_pObject;
    unsigned m_nKeys;
    int* m_pHighlightSound;
    int* m_pClickSound;
    CPendingSoundFiles m_soundFiles;
    bool m_bRectChanged = false;
};

// Calls fn(key, valueIndex) for every entry of the table at the index, in traversal order, with
// the key as text; entries whose key is no string or number are skipped.
// The callback raises no script error.
void ForEachTableEntry(lua_State* L, int nTable, const std::function<void(const char*, int)>& fn);

// Property appliers that visit their keys in a fixed order (each read with PushField, raw).
//
// The value of the key given to apply when read, a value reader of ObjectPropertyValues.h, takes it.
template <class Read, class Apply>
void WithField(lua_State* L, int nTable, const char* pszKey, Read read, Apply apply)
{
    PushField(L, nTable, pszKey);
    if (read(L, -1))
        apply();
    lua_pop(L, 1);
}

// What the keys "X", "Y" (page coordinates), "Width" and "Height" changed of an object's rectangle.
struct RectKeyChanges {
    bool bMoved = false;
    bool bResized = false;
};
// Applies those keys of the table at the index: a position moves the rectangle keeping its size, a
// negative width or height is ignored; coordinates are clamped.
RectKeyChanges ApplyRectKeys(lua_State* L, int nTable, CKivoraBaseObject& object);
// Applies "Enabled" and then "Visible": through the shared object operations (by the object's name
// and kind, without redraw) when bShared, their first failure kept in nStatus while it is 0; else
// stored. True when "Visible" was given.
bool ApplyStateKeys(lua_State* L, int nTable, CKivoraBaseObject& object, bool bShared, int& nStatus);
// Applies the four anchor keys ("ResizeLeft", "ResizeRight", "ResizeTop", "ResizeBottom").
void ApplyAnchorKeys(lua_State* L, int nTable, CKivoraBaseObject& object);
// Applies the sound keys in the order "HighlightSound", "HighlightSoundFile", "ClickSound",
// "ClickSoundFile": a kind outside 0..2 is ignored, a file is taken only while its kind is 2.
template <class T>
void ApplySoundKeys(lua_State* L, int nTable, T& object)
{
    int nNumber = 0;
    CString strText;
    const auto number = [&](lua_State* S, int n) { return ReadNumberValue(S, n, nNumber); };
    const auto text = [&](lua_State* S, int n) { return ReadTextValue(S, n, strText); };
    WithField(L, nTable, "HighlightSound", number, [&] {
        if (IsSoundKind(nNumber))
            object.m_nHighlightSound = nNumber;
    });
    WithField(L, nTable, "HighlightSoundFile", text, [&] {
        if (object.m_nHighlightSound == 2)
            object.m_strHighlightSoundFile = strText;
    });
    WithField(L, nTable, "ClickSound", number, [&] {
        if (IsSoundKind(nNumber))
            object.m_nClickSound = nNumber;
    });
    WithField(L, nTable, "ClickSoundFile", text, [&] {
        if (object.m_nClickSound == 2)
            object.m_strClickSoundFile = strText;
    });
}

