// The frame every object library shares.
#include "scriptlib/objects/ObjectLibraryFrame.h"

#include <windows.h>

#include <cstdint>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/ScriptBinding.h"
#include "objects/BaseObject.h"
#include "objects/ObjectGeometry.h"
#include "platform/classlib/wnd.h"
#include "util/KoFont.h"
#include "util/KoFontMeasure.h"

namespace {

// GetPos and GetSize: a new table of two numbers of the object of the kind named by argument 1.
int PushObjectPair(lua_State* L, CScriptArgs args, int nKind, const char* pszFirst, const char* pszSecond,
                   CSize (*pfnPair)(const CKivoraBaseObject&))
{
    // The lookup is by name and kind. On a miss, nothing is pushed, and the function's own failure
    // value from its row is left to be pushed.
    const CKivoraBaseObject* pObject = FindObject(L, args.Text(1), nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    const CSize pair = pfnPair(*pObject);
    // The table is made only after the object is found. Both keys are set on it while it is on
    // top, and it is left there as the function's result.
    lua_newtable(L);
    SetTableNumber(L, pszFirst, pair.cx);
    SetTableNumber(L, pszSecond, pair.cy);
    return kStatusSuccess;
}

// SetPos and SetSize: the two numbers after the name, handed to the object service.
int SetObjectPair(lua_State* L, CScriptArgs args, int nKind, bool bRedraw,
                  int (*pfnSet)(lua_State*, const char*, int, int, int, bool))
{
    const char* pszName = args.Text(1);
    const int nFirst = args.Integer(2);
    const int nSecond = args.Integer(3);
    // The object service does its own lookup by name and kind, and its status is returned as it
    // is.
    return pfnSet(L, pszName, nKind, nFirst, nSecond, bRedraw);
}

// IsVisible and IsEnabled: the flag of the object of the kind named by argument 1.
int PushObjectFlag(lua_State* L, CScriptArgs args, int nKind, int CKivoraBaseObject::*pFlag)
{
    const CKivoraBaseObject* pObject = FindObject(L, args.Text(1), nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    // Any nonzero flag reads as true, so a stored 2 gives true.
    lua_pushboolean(L, pObject->*pFlag != 0);
    return kStatusSuccess;
}

}  // namespace

// Positions are page coordinates: the rectangle's corner minus the page offset. For example, left
// 150 with offset.x 100 gives X = 50.
int CommonGetPos(lua_State* L, CScriptArgs args, int nKind)
{
    return PushObjectPair(L, args, nKind, "X", "Y", [](const CKivoraBaseObject& object) {
        const CPoint offset = GetObjectPageOffset(object);
        return CSize(object.m_rect.left - offset.x, object.m_rect.top - offset.y);
    });
}

int CommonSetPos(lua_State* L, CScriptArgs args, int nKind, bool bRedraw)
{
    return SetObjectPair(L, args, nKind, bRedraw, SetObjectPos);
}

// The size comes from the rectangle alone, with no offset. For example, left 10 and right 110 give
// Width = 100.
int CommonGetSize(lua_State* L, CScriptArgs args, int nKind)
{
    return PushObjectPair(L, args, nKind, "Width", "Height", [](const CKivoraBaseObject& object) {
        return CSize(object.m_rect.Width(), object.m_rect.Height());
    });
}

int CommonSetSize(lua_State* L, CScriptArgs args, int nKind, bool bRedraw)
{
    return SetObjectPair(L, args, nKind, bRedraw, SetObjectSize);
}

int CommonIsVisible(lua_State* L, CScriptArgs args, int nKind)
{
    return PushObjectFlag(L, args, nKind, &CKivoraBaseObject::m_nVisible);
}

// Redraw is always requested here. SetPos, SetSize and SetEnabled instead take it from the kind's
// binding.
int CommonSetVisible(lua_State* L, CScriptArgs args, int nKind, bool bNilIsAbsent)
{
    const char* pszName = args.Text(1);
    // An explicit nil is read as a boolean argument and refused, unless it counts as absent.
    const bool bVisible = bNilIsAbsent ? args.BooleanIfPresent(2, true) : args.BooleanIfGiven(2, true);
    return SetObjectVisible(L, pszName, nKind, bVisible, true);
}

int CommonIsEnabled(lua_State* L, CScriptArgs args, int nKind)
{
    return PushObjectFlag(L, args, nKind, &CKivoraBaseObject::m_nEnabled);
}

// A missing second argument enables the object.
int CommonSetEnabled(lua_State* L, CScriptArgs args, int nKind, bool bRedraw)
{
    const char* pszName = args.Text(1);
    const bool bEnabled = args.BooleanIfGiven(2, true);
    return SetObjectEnabled(L, pszName, nKind, bEnabled, bRedraw);
}

int CommonGetText(lua_State* L, CScriptArgs args, int nKind)
{
    CKivoraBaseObject* pObject = FindObject(L, args.Text(1), nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    PushText(L, GetObjectText(*pObject));
    return kStatusSuccess;
}

// ObjectName, Enabled, X, Y, Width, Height and the anchor keys are always written. Visible,
// TooltipText and Cursor are written only with their bit. For example, nKeys 5 (Visible | Cursor)
// gives no TooltipText. pObject is dereferenced, so it must not be null.
void PushCommonProperties(lua_State* L, CKivoraBaseObject* pObject, unsigned nKeys)
{
    const CPoint offset = GetObjectPageOffset(*pObject);
    SetTableString(L, "ObjectName", pObject->m_strObjectName);
    SetTableBoolean(L, "Enabled", pObject->m_nEnabled != 0);
    if (nKeys & kKeysVisible)
        SetTableBoolean(L, "Visible", pObject->m_nVisible != 0);
    // These use the same page-relative conversion that CCommonPropertyWriter::Apply and
    // ApplyRectKeys undo by adding the offset, so a value read back can be written back unchanged.
    SetTableNumber(L, "X", pObject->m_rect.left - offset.x);
    SetTableNumber(L, "Y", pObject->m_rect.top - offset.y);
    SetTableNumber(L, "Width", pObject->m_rect.Width());
    SetTableNumber(L, "Height", pObject->m_rect.Height());
    if (nKeys & kKeysTooltip)
        SetTableString(L, "TooltipText", pObject->m_strTooltipText);
    if (nKeys & kKeysCursor)
        SetTableNumber(L, "Cursor", pObject->m_nCursor);
    // Each anchor key is true when its bit is set in m_nResizeFlags.
    for (const ResizeAnchorKey& anchor : kResizeAnchorKeys)
        SetTableBoolean(L, anchor.pszKey, (pObject->m_nResizeFlags & anchor.nFlag) != 0);
}

// The handle goes through uintptr_t into a Lua number. A null window and a window without a handle
// both give 0.
void SetTableWindowHandle(lua_State* L, const CWnd* pWnd)
{
    SetTableNumber(L, "WindowHandle",
                   static_cast<double>(reinterpret_cast<std::uintptr_t>(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)));
}

// The old rectangle is redrawn before the new one, so the area a move leaves is repainted. For
// example, a move from (0,0,10,10) to (20,0,30,10) repaints both, while a look change alone
// repaints only the current rectangle.
void RedrawAfterProperties(CKivoraBaseObject& object, const CRect& rectBefore, bool bRedraw, bool bRectChanged,
                           bool bLookChanged, bool bLayoutChanged)
{
    if (bRedraw && bRectChanged)
        RedrawObjectRect(object, rectBefore);
    if (bRedraw && (bLookChanged || bRectChanged))
        RedrawObjectRect(object, object.m_rect);
    // The layout is remembered even when redraw is off.
    if (bLayoutChanged)
        object.RememberLayout();
}

void PushSoundProperties(lua_State* L, int nHighlightSound, const CString& strHighlightFile, int nClickSound,
                         const CString& strClickFile)
{
    SetTableNumber(L, "HighlightSound", nHighlightSound);
    SetTableString(L, "HighlightSoundFile", strHighlightFile);
    SetTableNumber(L, "ClickSound", nClickSound);
    SetTableString(L, "ClickSoundFile", strClickFile);
}

// FontSize is converted from the stored height with FontHeightToPoints. ApplyFontKey uses
// FontPointsToHeight for the reverse. The byte flags read as true when nonzero.
void PushFontProperties(lua_State* L, const CKoFont& font)
{
    SetTableString(L, "FontName", font.m_strFaceName);
    SetTableNumber(L, "FontSize", FontHeightToPoints(font.m_nHeight));
    SetTableBoolean(L, "FontStrikeout", font.m_bStrikeOut != 0);
    SetTableBoolean(L, "FontUnderline", font.m_bUnderline != 0);
    SetTableBoolean(L, "FontItalic", font.m_bItalic != 0);
    SetTableBoolean(L, "FontAntiAlias", font.m_nAntialias != 0);
    SetTableNumber(L, "FontWeight", font.m_nWeight);
    SetTableNumber(L, "FontScript", font.m_nCharSet);
}

// The pointers are kept for the writer's lifetime and are not owned. A null pHighlightSound turns
// the sound keys off. Only that pointer is checked before both are dereferenced, so pClickSound
// must be given whenever it is.
CCommonPropertyWriter::CCommonPropertyWriter(CKivoraBaseObject* pObject, unsigned nKeys, int* pHighlightSound,
                                             int* pClickSound)
    : m_pObject(pObject), m_nKeys(nKeys), m_pHighlightSound(pHighlightSound), m_pClickSound(pClickSound)
{
}

// The keys are compared in a fixed order. True means the key belongs to the common set, even when
// its value was rejected; false hands the key back to the caller. ObjectName is accepted and never
// written.
bool CCommonPropertyWriter::Apply(lua_State* L, const char* pszKey, int nValueIndex)
{
    const CString strKey(pszKey);
    CRect& rect = m_pObject->m_rect;
    const CPoint offset = GetObjectPageOffset(*m_pObject);
    bool bFlag = false;
    int nNumber = 0;
    if (strKey == "ObjectName")
        return true;
    if (strKey == "Enabled") {
        if (ReadBooleanValue(L, nValueIndex, bFlag))
            EnableObject(*m_pObject, bFlag, false);
        return true;
    }
    // Without kKeysVisible the key matches no branch below, so Apply returns false for it.
    // TooltipText and Cursor behave the same way without their bits.
    if (strKey == "Visible" && (m_nKeys & kKeysVisible)) {
        if (ReadBooleanValue(L, nValueIndex, bFlag))
            ShowObject(*m_pObject, bFlag, false);
        return true;
    }
    // The page coordinate plus the offset is widened before clamping, and the rectangle is shifted
    // by the difference, keeping its size. For example, offset.x 100, left 150 and X 80 give a
    // start of 180, so the rectangle moves 30 to the right.
    if (strKey == "X" || strKey == "Y") {
        if (ReadNumberValue(L, nValueIndex, nNumber)) {
            const bool bX = strKey == "X";
            const int nStart = ClampCoordinate(static_cast<long long>(nNumber) + (bX ? offset.x : offset.y));
            const int nDelta = nStart - (bX ? rect.left : rect.top);
            if (nDelta != 0) {
                rect.OffsetRect(bX ? nDelta : 0, bX ? 0 : nDelta);
                m_bRectChanged = true;
            }
        }
        return true;
    }
    if (strKey == "Width" || strKey == "Height") {
        // A negative size is ignored. Otherwise right or bottom becomes the start plus the clamped
        // number, so left 10 with Width 50 gives right 60.
        if (ReadNumberValue(L, nValueIndex, nNumber) && nNumber >= 0) {
            const bool bWidth = strKey == "Width";
            if (nNumber != (bWidth ? rect.Width() : rect.Height())) {
                (bWidth ? rect.right : rect.bottom) = (bWidth ? rect.left : rect.top) + ClampCoordinate(nNumber);
                m_bRectChanged = true;
            }
        }
        return true;
    }
    if (strKey == "TooltipText" && (m_nKeys & kKeysTooltip)) {
        CString strText;
        if (ReadTextValue(L, nValueIndex, strText))
            m_pObject->m_strTooltipText = strText;
        return true;
    }
    // The cursor is stored without a range check.
    if (strKey == "Cursor" && (m_nKeys & kKeysCursor)) {
        if (ReadNumberValue(L, nValueIndex, nNumber))
            m_pObject->m_nCursor = nNumber;
        return true;
    }
    for (const ResizeAnchorKey& anchor : kResizeAnchorKeys) {
        if (strKey == anchor.pszKey) {
            if (ReadBooleanValue(L, nValueIndex, bFlag))
                m_pObject->SetResizeFlag(anchor.nFlag, bFlag);
            return true;
        }
    }
    // Sound kinds go to the caller's integers, not to the object, and only values that IsSoundKind
    // accepts are kept.
    if (m_pHighlightSound != nullptr && (strKey == "HighlightSound" || strKey == "ClickSound")) {
        if (ReadNumberValue(L, nValueIndex, nNumber) && IsSoundKind(nNumber))
            *(strKey == "HighlightSound" ? m_pHighlightSound : m_pClickSound) = nNumber;
        return true;
    }
    // File names are held pending until ApplySoundFiles. That way, whether a file is kept depends
    // on the kinds after every entry, whatever order the table traversal gives.
    if (m_pHighlightSound != nullptr && (strKey == "HighlightSoundFile" || strKey == "ClickSoundFile")) {
        CString strFile;
        if (ReadTextValue(L, nValueIndex, strFile)) {
            if (strKey == "HighlightSoundFile")
                m_soundFiles.SetHighlightFile(strFile);
            else
                m_soundFiles.SetClickFile(strFile);
        }
        return true;
    }
    return false;
}

// bChanged is reset first, so it reflects this key alone. FontName ignores an empty name. FontSize
// reports a change only when the height differs. Weight, script and the flags report one whenever
// the value reads, even if it is equal.
bool CCommonPropertyWriter::ApplyFontKey(lua_State* L, const char* pszKey, int nValueIndex, CKoFont& font,
                                         bool& bChanged)
{
    const CString strKey(pszKey);
    bool bFlag = false;
    int nNumber = 0;
    bChanged = false;
    if (strKey == "FontName") {
        CString strName;
        if (ReadTextValue(L, nValueIndex, strName) && !strName.IsEmpty()) {
            font.m_strFaceName = strName;
            bChanged = true;
        }
        return true;
    }
    if (strKey == "FontSize") {
        if (ReadNumberValue(L, nValueIndex, nNumber)) {
            const int nHeight = FontPointsToHeight(nNumber);
            bChanged = nHeight != font.m_nHeight;
            font.m_nHeight = nHeight;
        }
        return true;
    }
    if (strKey == "FontWeight" || strKey == "FontScript") {
        // FontScript keeps the low byte only, so 300 becomes 44.
        if (ReadNumberValue(L, nValueIndex, nNumber)) {
            if (strKey == "FontWeight")
                font.m_nWeight = nNumber;
            else
                font.m_nCharSet = static_cast<BYTE>(nNumber & 0xFF);
            bChanged = true;
        }
        return true;
    }
    // The three byte flags share one branch through this table of key and field.
    struct FlagKey {
        const char* pszKey;
        BYTE* pField;
    };
    const FlagKey flags[] = {
        {"FontStrikeout", &font.m_bStrikeOut},
        {"FontUnderline", &font.m_bUnderline},
        {"FontItalic", &font.m_bItalic},
    };
    for (const FlagKey& flag : flags) {
        if (strKey == flag.pszKey) {
            if (ReadBooleanValue(L, nValueIndex, bFlag)) {
                *flag.pField = bFlag ? 1 : 0;
                bChanged = true;
            }
            return true;
        }
    }
    if (strKey == "FontAntiAlias") {
        if (ReadBooleanValue(L, nValueIndex, bFlag)) {
            font.m_nAntialias = bFlag ? 1 : 0;
            bChanged = true;
        }
        return true;
    }
    return false;
}

// Without sound pointers, nothing is done. Otherwise the pending names are settled against the
// kinds as they now stand.
void CCommonPropertyWriter::ApplySoundFiles(CString& strHighlightFile, CString& strClickFile) const
{
    if (m_pHighlightSound != nullptr)
        m_soundFiles.Apply(*m_pHighlightSound, strHighlightFile, *m_pClickSound, strClickFile);
}

void ForEachTableEntry(lua_State* L, int nTable, const std::function<void(const char*, int)>& fn)
{
    // A relative index is made absolute because the traversal pushes values. For example, top 3
    // and nTable -1 give 3.
    if (nTable < 0)
        nTable = lua_gettop(L) + nTable + 1;
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        const int nKeyType = lua_type(L, -2);
        if (nKeyType == LUA_TSTRING || nKeyType == LUA_TNUMBER) {
            // A copy of the key is turned into text, so the traversal's own key stays as it is.
            lua_pushvalue(L, -2);
            const char* pszKey = lua_tostring(L, -1);
            // The value sits just below the key copy. The callback must leave the stack as it
            // found it, or the pops below no longer leave the traversal key on top for lua_next.
            fn(pszKey, lua_gettop(L) - 1);
            lua_pop(L, 1);
        }
        // Popping the value leaves the original key for the next lua_next.
        lua_pop(L, 1);
    }
}

void ScrollEditToLine(CWnd& wnd, int nLine)
{
    const auto nFirst = static_cast<int>(wnd.SendMessage(EM_GETFIRSTVISIBLELINE));
    const auto nCount = static_cast<int>(wnd.SendMessage(EM_GETLINECOUNT));
    if (nFirst + 1 < 0)
        return;
    const int nAmount = nLine == -1 ? nCount - nFirst - 2 : nLine - nFirst - 1;
    wnd.SendMessage(EM_LINESCROLL, 0, static_cast<LPARAM>(nAmount));
}

// The keys are applied as X, Y, Width, Height, so a size is measured from the already moved
// corner. For example, offset.x 100 and X 20 give left 120 with the width kept, and a Width of -5
// is ignored.
RectKeyChanges ApplyRectKeys(lua_State* L, int nTable, CKivoraBaseObject& object)
{
    RectKeyChanges changes;
    int nNumber = 0;
    const auto number = [&](lua_State* S, int n) { return ReadNumberValue(S, n, nNumber); };
    const CPoint offset = GetObjectPageOffset(object);
    CRect& rect = object.m_rect;
    WithField(L, nTable, "X", number, [&] {
        const int nLeft = ClampCoordinate(static_cast<long long>(nNumber) + offset.x);
        if (nLeft != rect.left) {
            rect = CRect(nLeft, rect.top, nLeft + rect.Width(), rect.bottom);
            changes.bMoved = true;
        }
    });
    WithField(L, nTable, "Y", number, [&] {
        const int nTop = ClampCoordinate(static_cast<long long>(nNumber) + offset.y);
        if (nTop != rect.top) {
            rect = CRect(rect.left, nTop, rect.right, nTop + rect.Height());
            changes.bMoved = true;
        }
    });
    WithField(L, nTable, "Width", number, [&] {
        if (nNumber >= 0 && nNumber != rect.Width()) {
            rect.right = ClampCoordinate(static_cast<long long>(rect.left) + nNumber);
            changes.bResized = true;
        }
    });
    WithField(L, nTable, "Height", number, [&] {
        if (nNumber >= 0 && nNumber != rect.Height()) {
            rect.bottom = ClampCoordinate(static_cast<long long>(rect.top) + nNumber);
            changes.bResized = true;
        }
    });
    return changes;
}

// Enabled always goes before Visible. keep stores only into a zero status, so the first failure
// wins. For example, Enabled returning 1100 followed by a successful Visible leaves 1100, and a
// nonzero status on entry is never overwritten.
bool ApplyStateKeys(lua_State* L, int nTable, CKivoraBaseObject& object, bool bShared, int& nStatus)
{
    bool bFlag = false;
    const auto flag = [&](lua_State* S, int n) { return ReadBooleanValue(S, n, bFlag); };
    const auto keep = [&](int nKeyStatus) {
        if (nStatus == kStatusSuccess)
            nStatus = nKeyStatus;
    };
    // The shared operations can run scripts: the name and kind are taken first.
    const CString strName = object.m_strObjectName;
    const int nKind = object.m_nKind;
    WithField(L, nTable, "Enabled", flag, [&] {
        if (bShared)
            keep(SetObjectEnabled(L, strName, nKind, bFlag, false));
        else
            object.m_nEnabled = bFlag ? 1 : 0;
    });
    bool bVisibleGiven = false;
    WithField(L, nTable, "Visible", flag, [&] {
        if (bShared)
            keep(SetObjectVisible(L, strName, nKind, bFlag, false));
        else
            object.m_nVisible = bFlag ? 1 : 0;
        // This is set whenever Visible reads as a boolean, even if the shared operation failed.
        bVisibleGiven = true;
    });
    return bVisibleGiven;
}

// Each anchor key is read in the order of kResizeAnchorKeys. A key whose value does not read as a
// boolean leaves its flag unchanged.
void ApplyAnchorKeys(lua_State* L, int nTable, CKivoraBaseObject& object)
{
    bool bFlag = false;
    for (const ResizeAnchorKey& anchor : kResizeAnchorKeys)
        WithField(L, nTable, anchor.pszKey, [&](lua_State* S, int n) { return ReadBooleanValue(S, n, bFlag); },
                  [&] { object.SetResizeFlag(anchor.nFlag, bFlag); });
}

