// The RichText script library: the text, selection, clipboard, undo, scrolling, files, character
// and paragraph formats of the rich text objects' windows, their property table and the common
// functions. The window functions report 1100 both for a missing object and for one whose window
// does not exist (its page not shown); the common functions and the property table need only the
// object.
#include "scriptlib/objects/RichTextLibrary.h"

#include <windows.h>

#include <commdlg.h>  // the FR_* search flags

#include <cstdint>

#include <lua.hpp>

#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/KoRichEditCtrl_win.h"
#include "objects/RichTextObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "scriptlib/objects/RichTextFormats_win.h"
#include "util/ReplaceFile.h"

namespace {

using Common = CommonFunctions<kKindRichText, true>;

enum : int {
    kStatusLineOutside = 4300,
    kStatusLineShort = 4301,
    kStatusCannotRead = 4302,
    kStatusCannotWrite = 4303,
    kStatusCharFormatRefused = 4306,
    kStatusParaFormatRefused = 4307,
};

CKivoraRichTextObject* FindRichText(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraRichTextObject>(L, pszName, kKindRichText);
}

// The window of the rich text by name; null when the object or its window is missing.
CKoRichEditCtrl* FindRichTextWindow(lua_State* L, const char* pszName)
{
    CKivoraRichTextObject* pRichText = FindRichText(L, pszName);
    return pRichText != nullptr ? pRichText->GetControl() : nullptr;
}

// A position counted from 0 as scripts see it, from 1; a negative one stays -1.
double FromZero(LONG nPosition)
{
    return nPosition < 0 ? -1 : static_cast<double>(nPosition) + 1;
}

// A position given by a script, counted from 1, as the control counts it; -1 keeps its meaning.
LONG ToZero(int nPosition)
{
    return nPosition == -1 ? -1 : nPosition - 1;
}

// Finds the window of argument 1 and does the work with it; 0, or 1100 without a window.
template <class Work>
int OnWindow(lua_State* L, int nArgs, Work work)
{
    CallAppResetLastError(L);
    CheckArgCount(L, nArgs);
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, GetStringArg(L, 1));
    if (pControl != nullptr)
        work(pControl);
    CallAppSetLastError(L, pControl != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 0;
}

// A command of the window that may change the content, which the object then keeps.
template <UINT Message>
int Command(lua_State* L)
{
    return OnWindow(L, 1, [](CKoRichEditCtrl* pControl) {
        pControl->SendMessage(Message);
        if (pControl->IsWindow())
            pControl->StoreContent();
    });
}

// A yes-or-no question to the window; false without one.
template <UINT Message>
int Ask(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, GetStringArg(L, 1));
    lua_pushboolean(L, pControl != nullptr && pControl->SendMessage(Message) != 0);
    CallAppSetLastError(L, pControl != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int SetVisible(lua_State* L)
{
    return CommonSetVisible(L, kKindRichText, true);
}

int SetText(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszText = GetStringArg(L, 2);
    const bool bRTF = GetOptBooleanArg(L, 3, true);
    const CString strText = pszText;
    CKivoraRichTextObject* pRichText = FindRichText(L, pszName);
    if (pRichText == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    pRichText->m_strRawRTF = strText;
    // The stored text is read by the next window as the caller said it is.
    pRichText->m_bTextIsRTF = bRTF;
    if (CKoRichEditCtrl* pControl = pRichText->GetControl()) {
        if (bRTF)
            pControl->SetRTFText(strText);
        else
            pControl->SetPlainText(strText);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

int GetText(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bRTF = GetOptBooleanArg(L, 2, true);
    CKivoraRichTextObject* pRichText = FindRichText(L, pszName);
    CKoRichEditCtrl* pControl = pRichText != nullptr ? pRichText->GetControl() : nullptr;
    CString strText;
    int nStatus = kStatusSuccess;
    if (pControl != nullptr)
        strText = bRTF ? pControl->GetRTFText() : pControl->GetPlainText();
    else if (pRichText != nullptr && bRTF)
        strText = pRichText->m_strRawRTF;
    else
        nStatus = kStatusObjectNotFound;
    lua_pushlstring(L, strText.GetString(), static_cast<size_t>(strText.GetLength()));
    CallAppSetLastError(L, nStatus);
    return 1;
}

int GetTextLength(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, GetStringArg(L, 1));
    lua_pushnumber(L, pControl != nullptr ? static_cast<double>(pControl->GetTextLength()) : -1);
    CallAppSetLastError(L, pControl != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int GetLine(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    int nLine = TruncateToInt(GetNumberArg(L, 2));
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, pszName);
    if (pControl == nullptr) {
        lua_pushliteral(L, "");
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 1;
    }
    const auto nCount = static_cast<int>(pControl->SendMessage(EM_GETLINECOUNT));
    if (nLine == -1)
        nLine = nCount;
    if (nLine - 1 < 0 || nLine - 1 >= nCount) {
        lua_pushliteral(L, "");
        CallAppSetLastError(L, kStatusLineOutside);
        return 1;
    }
    const auto nStart = static_cast<LONG>(pControl->SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine - 1)));
    const auto nLength = static_cast<LONG>(pControl->SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nStart)));
    LONG nCopied = 0;
    const CString strLine = nLength > 0 ? pControl->GetTextRange(nStart, nStart + nLength, &nCopied) : CString();
    lua_pushlstring(L, strLine.GetString(), static_cast<size_t>(strLine.GetLength()));
    CallAppSetLastError(L, nCopied == nLength || nLength <= 0 ? kStatusSuccess : kStatusLineShort);
    return 1;
}

int FindTextRange(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszText = GetStringArg(L, 2);
    int nStart = IsArgPresent(L, 3) ? TruncateToInt(GetNumberArg(L, 3)) : 0;
    int nEnd = IsArgPresent(L, 4) ? TruncateToInt(GetNumberArg(L, 4)) : -1;
    const bool bMatchCase = GetOptBooleanArg(L, 5, false);
    const bool bWholeWord = GetOptBooleanArg(L, 6, false);
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, pszName);
    if (pControl == nullptr) {
        lua_pushnil(L);
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 1;
    }
    // 0 and 1 both mean the first character.
    if (nStart > 0)
        --nStart;
    if (nEnd > 0)
        --nEnd;
    const bool bForwards = nStart != -1 && (nEnd == -1 || nEnd >= nStart);
    DWORD dwFlags = bForwards ? FR_DOWN : 0;
    if (bWholeWord)
        dwFlags |= FR_WHOLEWORD;
    if (bMatchCase)
        dwFlags |= FR_MATCHCASE;
    const LONG nFrom = nStart == -1 ? pControl->GetTextLength() : nStart;
    // -1 runs to the end of the text in the search's direction.
    const LONG nTo = nEnd != -1 ? nEnd : bForwards ? -1 : 0;
    CHARRANGE found{};
    if (pControl->Find(pszText, nFrom, nTo, dwFlags, found)) {
        lua_newtable(L);
        SetTableNumber(L, "Start", FromZero(found.cpMin));
        SetTableNumber(L, "End", FromZero(found.cpMax));
    } else {
        lua_pushnil(L);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetSelection(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, GetStringArg(L, 1));
    if (pControl == nullptr) {
        lua_pushnil(L);
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 1;
    }
    const CHARRANGE selection = pControl->GetSel();
    lua_newtable(L);
    SetTableNumber(L, "Start", static_cast<double>(selection.cpMin) + 1);
    SetTableNumber(L, "End", static_cast<double>(selection.cpMax) + 1);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetSelection(lua_State* L)
{
    return OnWindow(L, 3, [L](CKoRichEditCtrl* pControl) {
        const LONG nStart = ToZero(TruncateToInt(GetNumberArg(L, 2)));
        const LONG nEnd = ToZero(TruncateToInt(GetNumberArg(L, 3)));
        const HWND hWnd = pControl->GetSafeHwnd();
        ::SetFocus(hWnd);
        if (!::IsWindow(hWnd))
            return;
        // The window reports the change as "On Selection Changed", which runs before the script
        // goes on.
        pControl->SetSel(nStart, nEnd);
        CKoRichEditCtrl::RunQueuedNotices(hWnd);
    });
}

int Delete(lua_State* L)
{
    return OnWindow(L, 1, [](CKoRichEditCtrl* pControl) {
        // As the user's key: the control deletes and runs "On Key" with 46.
        pControl->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        if (pControl->IsWindow())
            pControl->StoreContent();
    });
}

int ScrollLines(lua_State* L)
{
    return OnWindow(L, 1, [L](CKoRichEditCtrl* pControl) {
        const int nLines = IsArgPresent(L, 2) ? TruncateToInt(GetNumberArg(L, 2)) : 0;
        pControl->SendMessage(EM_LINESCROLL, 0, static_cast<LPARAM>(nLines));
    });
}

int ScrollToLine(lua_State* L)
{
    return OnWindow(L, 1, [L](CKoRichEditCtrl* pControl) {
        ScrollEditToLine(*pControl, IsArgPresent(L, 2) ? TruncateToInt(GetNumberArg(L, 2)) : 0);
    });
}

// Only a file on disk is read or written: a device or a pipe named by a script could block the
// player or be written to.
HANDLE OpenDiskFile(const CString& strPath, bool bWrite)
{
    const HANDLE hFile = bWrite ? ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                                nullptr)
                                : ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE && ::GetFileType(hFile) != FILE_TYPE_DISK) {
        ::CloseHandle(hFile);
        return INVALID_HANDLE_VALUE;
    }
    return hFile;
}

// Writes the content into a file beside the target, which takes the target's place only when it
// holds the whole content: a failed save leaves the old file as it was.
bool SaveRichText(CKoRichEditCtrl& control, const CString& strPath)
{
    if (!CanReplaceFile(strPath))
        return false;
    CKoFileBeside beside(strPath);
    const HANDLE hFile = beside.IsMade() ? OpenDiskFile(beside.GetPath(), true) : INVALID_HANDLE_VALUE;
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const bool bWritten = control.StreamOutToFile(hFile);
    return ::CloseHandle(hFile) && bWritten && beside.Commit();
}

int LoadFromFile(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strPath = ResolveRelativePath(GetStringArg(L, 2));
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, pszName);
    int nStatus = kStatusSuccess;
    if (pControl == nullptr) {
        nStatus = kStatusObjectNotFound;
    } else if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES) {
        nStatus = kStatusFileNotFound;
    } else if (const HANDLE hFile = OpenDiskFile(strPath, false); hFile == INVALID_HANDLE_VALUE) {
        nStatus = kStatusCannotRead;
    } else {
        pControl->StreamInFromFile(hFile);
        ::CloseHandle(hFile);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int SaveToFile(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strPath = ResolveRelativePath(GetStringArg(L, 2));
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, pszName);
    int nStatus = kStatusSuccess;
    if (pControl == nullptr) {
        nStatus = kStatusObjectNotFound;
    } else if (!SaveRichText(*pControl, strPath)) {
        nStatus = kStatusCannotWrite;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// The consistent-only argument of the format readers: absent or nil is true.
int GetSelectionFormat(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bConsistentOnly = GetOptBooleanArg(L, 2, true);
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, pszName);
    if (pControl == nullptr) {
        lua_pushnil(L);
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 1;
    }
    const bool bExtended = pControl->HasExtendedFormats();
    CHARFORMAT2A format{};
    format.cbSize = CharFormatSize(bExtended);
    format.dwMask = static_cast<DWORD>(
        pControl->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    if (format.dwMask == 0 && bConsistentOnly)
        lua_pushnil(L);
    else
        PushCharFormat(L, format, bConsistentOnly, bExtended);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetParagraphFormat(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bConsistentOnly = GetOptBooleanArg(L, 2, true);
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, pszName);
    if (pControl == nullptr) {
        lua_pushnil(L);
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 1;
    }
    const bool bExtended = pControl->HasExtendedFormats();
    PARAFORMAT2 format{};
    format.cbSize = ParaFormatSize(bExtended);
    format.dwMask = static_cast<DWORD>(pControl->SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
    if (format.dwMask == 0 && bConsistentOnly)
        lua_pushnil(L);
    else
        PushParaFormat(L, format, bConsistentOnly, bExtended);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// The setters report 9999 before anything else while there is no document.
bool CheckDocument(lua_State* L)
{
    if (GetRuntimeDoc(L) != nullptr)
        return true;
    CallAppSetLastError(L, kStatusFailure);
    return false;
}

int SetSelectionFormat(lua_State* L)
{
    CallAppResetLastError(L);
    if (!CheckDocument(L))
        return 0;
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    // Only a boolean counts; any other value, nil included, is false.
    const bool bWholeWords = lua_type(L, 3) == LUA_TBOOLEAN && lua_toboolean(L, 3) != 0;
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, pszName);
    if (pControl == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    const bool bExtended = pControl->HasExtendedFormats();
    CHARFORMAT2A format{};
    format.cbSize = CharFormatSize(bExtended);
    ReadCharFormat(L, 2, format, bExtended);
    const WPARAM nScope = bWholeWords ? SCF_SELECTION | SCF_WORD : SCF_SELECTION;
    const bool bTaken = pControl->SendMessage(EM_SETCHARFORMAT, nScope, reinterpret_cast<LPARAM>(&format)) != 0;
    if (pControl->IsWindow())
        pControl->StoreContent();
    CallAppSetLastError(L, bTaken ? kStatusSuccess : kStatusCharFormatRefused);
    return 0;
}

int SetParagraphFormat(lua_State* L)
{
    CallAppResetLastError(L);
    if (!CheckDocument(L))
        return 0;
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    CKoRichEditCtrl* pControl = FindRichTextWindow(L, pszName);
    if (pControl == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    const bool bExtended = pControl->HasExtendedFormats();
    PARAFORMAT2 format{};
    format.cbSize = ParaFormatSize(bExtended);
    ReadParaFormat(L, 2, format, bExtended);
    const bool bTaken = pControl->SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)) != 0;
    if (pControl->IsWindow())
        pControl->StoreContent();
    CallAppSetLastError(L, bTaken ? kStatusSuccess : kStatusParaFormatRefused);
    return 0;
}

int GetProperties(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraRichTextObject* pRichText = FindRichText(L, GetStringArg(L, 1));
    if (pRichText == nullptr) {
        lua_pushnil(L);
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 1;
    }
    CKoRichEditCtrl* pControl = pRichText->GetControl();
    lua_newtable(L);
    SetTableString(L, "Text", pControl != nullptr ? pControl->GetPlainText() : CString());
    const CString strRTF = pControl != nullptr ? pControl->GetRTFText() : pRichText->m_strRawRTF;
    lua_pushlstring(L, strRTF.GetString(), static_cast<size_t>(strRTF.GetLength()));
    lua_setfield(L, -2, "RawRTF");
    SetTableBoolean(L, "VScrollbar", pRichText->m_nVScrollbar != 0);
    SetTableBoolean(L, "HScrollbar", pRichText->m_nHScrollbar != 0);
    SetTableBoolean(L, "Transparent", pRichText->m_nTransparent != 0);
    SetTableNumber(L, "BackgroundColor", pRichText->m_crBackgroundColor);
    SetTableNumber(L, "Border", pRichText->m_nBorder);
    SetTableNumber(L, "ReadOrder", pRichText->m_nReadOrder);
    SetTableBoolean(L, "ReadOnly", pRichText->m_nReadOnly != 0);
    SetTableBoolean(L, "AutoDetectURL", pRichText->m_nAutoDetectURL != 0);
    SetTableBoolean(L, "ShowContextMenu", pRichText->m_nShowContextMenu != 0);
    PushCommonProperties(L, pRichText, kKeysVisible | kKeysTooltip);
    SetTableWindowHandle(L, pControl);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// The keys of the common writer, in the order the table is read after the rich text's own.
constexpr const char* kCommonKeyOrder[] = {"Enabled", "Visible", "X", "Y", "Width", "Height", "TooltipText"};
constexpr const char* kAnchorKeyOrder[] = {"ResizeLeft", "ResizeRight", "ResizeTop", "ResizeBottom"};

// The rich text's settings that build the window again.
struct RebuildFlag {
    const char* pszKey;
    int CKivoraRichTextObject::*pField;
};
constexpr RebuildFlag kRebuildFlags[] = {{"VScrollbar", &CKivoraRichTextObject::m_nVScrollbar},
                                         {"HScrollbar", &CKivoraRichTextObject::m_nHScrollbar},
                                         {"Transparent", &CKivoraRichTextObject::m_nTransparent}};

// The content keys: RawRTF, else Text.
void ApplyContentKeys(lua_State* L, CKivoraRichTextObject* pRichText, CKoRichEditCtrl* pControl)
{
    CString strText;
    lua_getfield(L, 2, "RawRTF");
    bool bGiven = !lua_isnil(L, -1);
    const bool bRTF = ReadTextValue(L, -1, strText);
    lua_pop(L, 1);
    bool bPlain = false;
    if (!bGiven) {
        lua_getfield(L, 2, "Text");
        bPlain = ReadTextValue(L, -1, strText);
        lua_pop(L, 1);
    }
    if (!bRTF && !bPlain)
        return;
    pRichText->m_strRawRTF = strText;
    pRichText->m_bTextIsRTF = bRTF;
    if (pControl == nullptr)
        return;
    if (bRTF)
        pControl->SetRTFText(strText);
    else
        pControl->SetPlainText(strText);
}

// The settings; true when one given asks for the window to be built again.
bool ApplySettingKeys(lua_State* L, CKivoraRichTextObject* pRichText)
{
    bool bRebuild = false;
    bool bFlag = false;
    int nNumber = 0;
    for (const RebuildFlag& key : kRebuildFlags) {
        lua_getfield(L, 2, key.pszKey);
        if (ReadBooleanValue(L, -1, bFlag)) {
            pRichText->*key.pField = bFlag ? 1 : 0;
            bRebuild = true;
        }
        lua_pop(L, 1);
    }
    lua_getfield(L, 2, "BackgroundColor");
    if (ReadColourValue(L, -1, pRichText->m_crBackgroundColor))
        bRebuild = true;
    lua_pop(L, 1);
    lua_getfield(L, 2, "Border");
    if (ReadNumberValue(L, -1, nNumber) && nNumber >= 0 && nNumber <= 2) {
        pRichText->m_nBorder = nNumber;
        bRebuild = true;
    }
    lua_pop(L, 1);
    lua_getfield(L, 2, "ReadOrder");
    if (ReadNumberValue(L, -1, nNumber))
        pRichText->m_nReadOrder = nNumber;
    lua_pop(L, 1);
    lua_getfield(L, 2, "ReadOnly");
    if (ReadBooleanValue(L, -1, bFlag)) {
        pRichText->m_nReadOnly = bFlag ? 1 : 0;
        if (CKoRichEditCtrl* pControl = pRichText->GetControl())
            pControl->SendMessage(EM_SETREADONLY, bFlag ? TRUE : FALSE);
    }
    lua_pop(L, 1);
    lua_getfield(L, 2, "AutoDetectURL");
    if (ReadBooleanValue(L, -1, bFlag)) {
        pRichText->m_nAutoDetectURL = bFlag ? 1 : 0;
        bRebuild = true;
    }
    lua_pop(L, 1);
    return bRebuild;
}

int SetProperties(lua_State* L)
{
    CallAppResetLastError(L);
    if (!CheckDocument(L))
        return 0;
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    CKivoraRichTextObject* pRichText = FindRichText(L, pszName);
    if (pRichText == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    const bool bRedraw = IsObjectRedrawEnabled(*pRichText);
    const CRect rectBefore = pRichText->m_rect;
    ApplyContentKeys(L, pRichText, pRichText->GetControl());
    const bool bRebuild = ApplySettingKeys(L, pRichText);
    bool bRectChanged = false;
    {
        CCommonPropertyWriter writer(pRichText, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        const auto apply = [&](const char* pszKey) {
            lua_getfield(L, 2, pszKey);
            if (!lua_isnil(L, -1))
                writer.Apply(L, pszKey, lua_gettop(L));
            lua_pop(L, 1);
        };
        for (const char* pszKey : kCommonKeyOrder)
            apply(pszKey);
        bool bFlag = false;
        lua_getfield(L, 2, "ShowContextMenu");
        if (ReadBooleanValue(L, -1, bFlag))
            pRichText->m_nShowContextMenu = bFlag ? 1 : 0;
        lua_pop(L, 1);
        for (const char* pszKey : kAnchorKeyOrder)
            apply(pszKey);
        bRectChanged = writer.IsRectChanged();
    }
    if (bRectChanged)
        pRichText->RememberLayout();
    if (IsObjectShown(*pRichText)) {
        if (bRectChanged)
            RedrawObjectRect(*pRichText, rectBefore);
        // The next paint builds the window from the new settings.
        if (bRebuild)
            pRichText->ReleaseWindow();
        else if (CKoRichEditCtrl* pControl = pRichText->GetControl(); pControl != nullptr && bRectChanged)
            pControl->PlaceAt(pRichText->m_rect);
        if (bRedraw || bRectChanged)
            RedrawObjectRect(*pRichText, pRichText->m_rect);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

}  // namespace

const luaL_Reg g_RichTextLibrary[] = {
    {"CanPaste", Ask<EM_CANPASTE>},
    {"CanUndo", Ask<EM_CANUNDO>},
    {"Copy", Command<WM_COPY>},
    {"Cut", Command<WM_CUT>},
    {"Delete", Delete},
    {"EmptyUndoBuffer", Command<EM_EMPTYUNDOBUFFER>},
    {"FindText", FindTextRange},
    {"GetLine", GetLine},
    {"GetParagraphFormat", GetParagraphFormat},
    {"GetPos", Common::GetPos},
    {"GetProperties", GetProperties},
    {"GetSelection", GetSelection},
    {"GetSelectionFormat", GetSelectionFormat},
    {"GetSize", Common::GetSize},
    {"GetText", GetText},
    {"GetTextLength", GetTextLength},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"LoadFromFile", LoadFromFile},
    {"Paste", Command<WM_PASTE>},
    {"SaveToFile", SaveToFile},
    {"ScrollLines", ScrollLines},
    {"ScrollToLine", ScrollToLine},
    {"SetEnabled", Common::SetEnabled},
    {"SetParagraphFormat", SetParagraphFormat},
    {"SetPos", Common::SetPos},
    {"SetProperties", SetProperties},
    {"SetSelection", SetSelection},
    {"SetSelectionFormat", SetSelectionFormat},
    {"SetSize", Common::SetSize},
    {"SetText", SetText},
    {"SetVisible", SetVisible},
    {"Undo", Command<EM_UNDO>},
    {nullptr, nullptr},
};
