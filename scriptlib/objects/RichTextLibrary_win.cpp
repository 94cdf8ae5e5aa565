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

#include "core/LibraryCall.h"
#include "core/RuntimeDoc.h"
#include "objects/KoRichEditCtrl_win.h"
#include "objects/RichTextObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "scriptlib/objects/RichTextFormats_win.h"
#include "util/ReplaceFile.h"

namespace {

using Common = CommonFunctions<kKindRichText, true>;

// Status codes for this library's own failures. They sit beside the shared success,
// object-not-found and file-not-found codes that the functions below also return.
constexpr int kStatusLineOutside = 4300;
constexpr int kStatusLineShort = 4301;
constexpr int kStatusCannotRead = 4302;
constexpr int kStatusCannotWrite = 4303;
constexpr int kStatusCharFormatRefused = 4306;
constexpr int kStatusParaFormatRefused = 4307;

// Gives the named object only when it is of the rich text kind. SetText, GetText and the property
// functions use it directly, because they can work on an object whose window does not exist.
CKivoraRichTextObject* FindRichText(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraRichTextObject>(pszName, kKindRichText);
}

// The window of the rich text by name; null when the object or its window is missing.
CKoRichEditCtrl* FindRichTextWindow(CScriptArgs args, const char* pszName)
{
    CKivoraRichTextObject* pRichText = FindRichText(args, pszName);
    return pRichText != nullptr ? pRichText->GetControl() : nullptr;
}

// A position counted from 0 as scripts see it, from 1; a negative one stays -1.
double FromZero(LONG nPosition)
{
    // Example: control position 0 gives 1, 9 gives 10, and any negative value gives -1.
    return nPosition < 0 ? -1 : static_cast<double>(nPosition) + 1;
}

// A position given by a script, counted from 1, as the control counts it; -1 keeps its meaning.
LONG ToZero(int nPosition)
{
    // Example: 1 gives 0, 5 gives 4 and -1 stays -1. A script's 0 also gives -1, so it means the
    // same as -1.
    return nPosition == -1 ? -1 : nPosition - 1;
}

// Does the work with the window of the rich text by name; 0, or 1100 without a window.
template <class Work>
int OnWindow(CScriptArgs args, const char* pszName, Work work)
{
    // The work runs only when a window exists, and its return value becomes the call's status. A
    // lambda returning 4300 therefore reaches the script as 4300.
    CKoRichEditCtrl* pControl = FindRichTextWindow(args, pszName);
    if (pControl == nullptr)
        return kStatusObjectNotFound;
    return work(*pControl);
}

// A command of the window that may change the content, which the object then keeps.
template <UINT Message>
int Command(lua_State*, CScriptArgs args)
{
    // The window is tested again after the message, and the content is stored only if IsWindow
    // still holds. The status is success whatever the message returns.
    return OnWindow(args, args.Text(1), [](CKoRichEditCtrl& control) {
        control.SendMessage(Message);
        if (control.IsWindow())
            control.StoreContent();
        return kStatusSuccess;
    });
}

// A yes-or-no question to the window.
template <UINT Message>
int Ask(lua_State* L, CScriptArgs args)
{
    return OnWindow(args, args.Text(1), [L](CKoRichEditCtrl& control) {
        // Any nonzero reply from the control counts as true. This boolean is the call's only
        // pushed result.
        lua_pushboolean(L, control.SendMessage(Message) != 0);
        return kStatusSuccess;
    });
}

int SetText(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    // Argument 3 defaults to true when absent, so text is treated as RTF unless the script passes
    // false.
    const bool bRTF = args.BooleanIfPresent(3, true);
    CKivoraRichTextObject* pRichText = FindRichText(args, pszName);
    if (pRichText == nullptr)
        return kStatusObjectNotFound;
    const CString strText = pszText;
    // The object keeps the text even without a window, so a window made later can load it.
    pRichText->m_strRawRTF = strText;
    // The stored text is read by the next window as the caller said it is.
    pRichText->m_bTextIsRTF = bRTF;
    // With a live window the text is also put into the control at once, in the form the caller
    // gave.
    if (CKoRichEditCtrl* pControl = pRichText->GetControl()) {
        if (bRTF)
            pControl->SetRTFText(strText);
        else
            pControl->SetPlainText(strText);
    }
    return kStatusSuccess;
}

// Without a window the stored text serves as RTF only.
int GetText(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bRTF = args.BooleanIfPresent(2, true);
    CKivoraRichTextObject* pRichText = FindRichText(args, pszName);
    if (pRichText == nullptr)
        return kStatusObjectNotFound;
    // With a window, its current content is returned in the requested form, not the stored text.
    if (CKoRichEditCtrl* pControl = pRichText->GetControl()) {
        PushText(L, bRTF ? pControl->GetRTFText() : pControl->GetPlainText());
        return kStatusSuccess;
    }
    // Without a window, a plain text request fails with 1100 even though the object exists.
    if (!bRTF)
        return kStatusObjectNotFound;
    PushText(L, pRichText->m_strRawRTF);
    return kStatusSuccess;
}

int GetTextLength(lua_State* L, CScriptArgs args)
{
    return OnWindow(args, args.Text(1), [L](CKoRichEditCtrl& control) {
        lua_pushnumber(L, static_cast<double>(control.GetTextLength()));
        return kStatusSuccess;
    });
}

int GetLine(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    int nLine = args.Integer(2);
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        const auto nCount = static_cast<int>(control.SendMessage(EM_GETLINECOUNT));
        if (nLine == -1)
            nLine = nCount;
        if (nLine - 1 < 0 || nLine - 1 >= nCount)
            return kStatusLineOutside;
        const auto nStart = static_cast<LONG>(control.SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine - 1)));
        // EM_LINELENGTH takes a character index inside the line, so it is given the line's first
        // character rather than the line number.
        const auto nLength = static_cast<LONG>(control.SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nStart)));
        LONG nCopied = 0;
        // An empty line pushes an empty string and succeeds without reading a range.
        PushText(L, nLength > 0 ? control.GetTextRange(nStart, nStart + nLength, &nCopied) : CString());
        // If fewer characters were copied than the line holds, the copied text is still pushed but
        // the status is 4301.
        return nCopied == nLength || nLength <= 0 ? kStatusSuccess : kStatusLineShort;
    });
}

int FindTextRange(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    // Defaults are start 0 and end -1, which means a forward search over the whole text.
    int nStart = args.IntegerIfPresent(3, 0);
    int nEnd = args.IntegerIfPresent(4, -1);
    const bool bMatchCase = args.BooleanIfPresent(5, false);
    const bool bWholeWord = args.BooleanIfPresent(6, false);
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        // 0 and 1 both mean the first character.
        if (nStart > 0)
            --nStart;
        if (nEnd > 0)
            --nEnd;
        // Example: start 10 and end 3 become 9 and 2, which gives a backward search from 9 down to
        // 2. Start -1 always searches backward, beginning at the text length.
        const bool bForwards = nStart != -1 && (nEnd == -1 || nEnd >= nStart);
        // Without FR_DOWN the control searches backward. Whole word and match case are added as
        // independent flags.
        DWORD dwFlags = bForwards ? FR_DOWN : 0;
        if (bWholeWord)
            dwFlags |= FR_WHOLEWORD;
        if (bMatchCase)
            dwFlags |= FR_MATCHCASE;
        const LONG nFrom = nStart == -1 ? control.GetTextLength() : nStart;
        // -1 runs to the end of the text in the search's direction.
        const LONG nTo = nEnd != -1 ? nEnd : bForwards ? -1 : 0;
        CHARRANGE found{};
        // Nothing found gives nil.
        if (control.Find(pszText, nFrom, nTo, dwFlags, found)) {
            lua_newtable(L);
            // Found bounds are turned back into 1-based positions. Example: cpMin 4 and cpMax 7
            // give Start 5 and End 8.
            SetTableNumber(L, "Start", FromZero(found.cpMin));
            SetTableNumber(L, "End", FromZero(found.cpMax));
        }
        return kStatusSuccess;
    });
}

int GetSelection(lua_State* L, CScriptArgs args)
{
    return OnWindow(args, args.Text(1), [L](CKoRichEditCtrl& control) {
        const CHARRANGE selection = control.GetSel();
        lua_newtable(L);
        // Each bound gets 1 added. Example: cpMin 0 and cpMax 3 give Start 1 and End 4.
        SetTableNumber(L, "Start", static_cast<double>(selection.cpMin) + 1);
        SetTableNumber(L, "End", static_cast<double>(selection.cpMax) + 1);
        return kStatusSuccess;
    });
}

int SetSelection(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Both bounds use ToZero, so script positions 1 and 4 select control range 0 to 3.
    const LONG nStart = ToZero(args.Integer(2));
    const LONG nEnd = ToZero(args.Integer(3));
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        const HWND hWnd = control.GetSafeHwnd();
        ::SetFocus(hWnd);
        if (!::IsWindow(hWnd))
            return kStatusSuccess;
        // The window reports the change as "On Selection Changed", which runs before the script
        // goes on.
        control.SetSel(nStart, nEnd);
        // This runs right after SetSel so the queued notices for this change are handled here and
        // not later.
        CKoRichEditCtrl::RunQueuedNotices(hWnd);
        return kStatusSuccess;
    });
}

int Delete(lua_State*, CScriptArgs args)
{
    return OnWindow(args, args.Text(1), [](CKoRichEditCtrl& control) {
        // As the user's key: the control deletes and runs "On Key" with 46.
        control.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        // As with Command, the content is stored only while the window still exists.
        if (control.IsWindow())
            control.StoreContent();
        return kStatusSuccess;
    });
}

int ScrollLines(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nLines = args.IntegerIfPresent(2, 0);
    return OnWindow(args, pszName, [nLines](CKoRichEditCtrl& control) {
        // The line count goes in lParam of EM_LINESCROLL: positive counts scroll down and negative
        // counts scroll up. The default of 0 scrolls nothing.
        control.SendMessage(EM_LINESCROLL, 0, static_cast<LPARAM>(nLines));
        return kStatusSuccess;
    });
}

int ScrollToLine(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nLine = args.IntegerIfPresent(2, 0);
    return OnWindow(args, pszName, [nLine](CKoRichEditCtrl& control) {
        // The line number is passed to ScrollEditToLine unchanged, without ToZero.
        ScrollEditToLine(control, nLine);
        return kStatusSuccess;
    });
}

// Only a file on disk is read or written: a device or a pipe named by a script could block the
// player or be written to.
HANDLE OpenDiskFile(const CString& strPath, bool bWrite)
{
    // Writing opens without sharing and with CREATE_ALWAYS, so any file already at the path is
    // truncated. Reading needs an existing file and lets others read and write it meanwhile.
    const HANDLE hFile = bWrite ? ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                                nullptr)
                                : ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A handle that is not a disk file is closed and reported exactly like a failed open.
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
    // If CanReplaceFile refuses the path, the function fails before any beside file is made.
    if (!CanReplaceFile(strPath))
        return false;
    CKoFileBeside beside(strPath);
    // If the beside file could not be made, nothing is opened and the save fails.
    const HANDLE hFile = beside.IsMade() ? OpenDiskFile(beside.GetPath(), true) : INVALID_HANDLE_VALUE;
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const bool bWritten = control.StreamOutToFile(hFile);
    // The handle is closed even after a failed stream. Commit runs only when both the close and
    // the write succeeded, because the && operators evaluate left to right.
    return ::CloseHandle(hFile) && bWritten && beside.Commit();
}

int LoadFromFile(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // The path is resolved before the window lookup, so this step runs even when the call then
    // fails with 1100.
    const CString strPath = ResolveRelativePath(args.Text(2));
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        // A path that does not exist gives the file-not-found status. An existing path that cannot
        // be opened as a disk file gives 4302.
        if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
            return kStatusFileNotFound;
        const HANDLE hFile = OpenDiskFile(strPath, false);
        if (hFile == INVALID_HANDLE_VALUE)
            return kStatusCannotRead;
        // The stream's result is not checked; once the file is open the call reports success.
        control.StreamInFromFile(hFile);
        ::CloseHandle(hFile);
        return kStatusSuccess;
    });
}

int SaveToFile(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const CString strPath = ResolveRelativePath(args.Text(2));
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        // Any failure inside SaveRichText, from the replace check to the commit, is reported as
        // 4303.
        return SaveRichText(control, strPath) ? kStatusSuccess : kStatusCannotWrite;
    });
}

// The consistent-only argument of the format readers: absent or nil is true. A mixed selection
// read for its consistent values only gives nil.
int GetSelectionFormat(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bConsistentOnly = args.BooleanIfPresent(2, true);
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        const bool bExtended = control.HasExtendedFormats();
        // The record is zeroed first so that unreported members read as zero. Its size tells the
        // control whether the basic or the extended record is meant.
        CHARFORMAT2A format{};
        format.cbSize = CharFormatSize(bExtended);
        format.dwMask = static_cast<DWORD>(
            control.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
        // If nothing is consistent and only consistent values were asked for, nothing is pushed.
        if (format.dwMask != 0 || !bConsistentOnly)
            PushCharFormat(L, format, bConsistentOnly, bExtended);
        return kStatusSuccess;
    });
}

int GetParagraphFormat(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bConsistentOnly = args.BooleanIfPresent(2, true);
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        const bool bExtended = control.HasExtendedFormats();
        PARAFORMAT2 format{};
        format.cbSize = ParaFormatSize(bExtended);
        format.dwMask =
            static_cast<DWORD>(control.SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
        if (format.dwMask != 0 || !bConsistentOnly)
            PushParaFormat(L, format, bConsistentOnly, bExtended);
        return kStatusSuccess;
    });
}

// The setters run as document functions: they report 9999 before anything else while there is
// no document.
int SetSelectionFormat(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    // Only a boolean counts; any other value, nil included, is false.
    const bool bWholeWords = args.BooleanIfBoolean(3, false);
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        const bool bExtended = control.HasExtendedFormats();
        // The zeroed record meets ReadCharFormat's precondition: only the keys present in the
        // table set mask flags and members.
        CHARFORMAT2A format{};
        format.cbSize = CharFormatSize(bExtended);
        ReadCharFormat(L, nTable, format, bExtended);
        // SCF_WORD added to SCF_SELECTION makes the control extend the change to the whole words
        // the selection touches.
        const WPARAM nScope = bWholeWords ? SCF_SELECTION | SCF_WORD : SCF_SELECTION;
        const bool bTaken = control.SendMessage(EM_SETCHARFORMAT, nScope, reinterpret_cast<LPARAM>(&format)) != 0;
        // The content is stored even when the control refused the format, as long as the window
        // still exists.
        if (control.IsWindow())
            control.StoreContent();
        return bTaken ? kStatusSuccess : kStatusCharFormatRefused;
    });
}

int SetParagraphFormat(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    return OnWindow(args, pszName, [&](CKoRichEditCtrl& control) {
        const bool bExtended = control.HasExtendedFormats();
        PARAFORMAT2 format{};
        format.cbSize = ParaFormatSize(bExtended);
        ReadParaFormat(L, nTable, format, bExtended);
        // A zero reply means the control refused the record; the status is then 4307.
        const bool bTaken = control.SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)) != 0;
        if (control.IsWindow())
            control.StoreContent();
        return bTaken ? kStatusSuccess : kStatusParaFormatRefused;
    });
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    return OnObject(FindRichText(args, args.Text(1)), [&](CKivoraRichTextObject& richText) {
        CKoRichEditCtrl* pControl = richText.GetControl();
        lua_newtable(L);
        // Without a window, Text is an empty string while RawRTF still comes from the stored text.
        SetTableString(L, "Text", pControl != nullptr ? pControl->GetPlainText() : CString());
        const CString strRTF = pControl != nullptr ? pControl->GetRTFText() : richText.m_strRawRTF;
        PushText(L, strRTF);
        lua_setfield(L, -2, "RawRTF");
        // The settings are kept as integers; any nonzero value is reported as true.
        SetTableBoolean(L, "VScrollbar", richText.m_nVScrollbar != 0);
        SetTableBoolean(L, "HScrollbar", richText.m_nHScrollbar != 0);
        SetTableBoolean(L, "Transparent", richText.m_nTransparent != 0);
        SetTableNumber(L, "BackgroundColor", richText.m_crBackgroundColor);
        SetTableNumber(L, "Border", richText.m_nBorder);
        SetTableNumber(L, "ReadOrder", richText.m_nReadOrder);
        SetTableBoolean(L, "ReadOnly", richText.m_nReadOnly != 0);
        SetTableBoolean(L, "AutoDetectURL", richText.m_nAutoDetectURL != 0);
        SetTableBoolean(L, "ShowContextMenu", richText.m_nShowContextMenu != 0);
        PushCommonProperties(L, &richText, kKeysVisible | kKeysTooltip);
        SetTableWindowHandle(L, pControl);
        return kStatusSuccess;
    });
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
    PushField(L, 2, "RawRTF");
    bool bGiven = !lua_isnil(L, -1);
    const bool bRTF = ReadTextValue(L, -1, strText);
    lua_pop(L, 1);
    bool bPlain = false;
    // Text is consulted only when RawRTF is absent. Text read from it is stored as not RTF.
    if (!bGiven) {
        PushField(L, 2, "Text");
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
    // Each of the three flags that is given and read as a boolean is stored as 1 or 0 and asks for
    // a rebuild.
    for (const RebuildFlag& key : kRebuildFlags) {
        PushField(L, 2, key.pszKey);
        if (ReadBooleanValue(L, -1, bFlag)) {
            pRichText->*key.pField = bFlag ? 1 : 0;
            bRebuild = true;
        }
        lua_pop(L, 1);
    }
    PushField(L, 2, "BackgroundColor");
    if (ReadColourValue(L, -1, pRichText->m_crBackgroundColor))
        bRebuild = true;
    lua_pop(L, 1);
    PushField(L, 2, "Border");
    // A Border outside 0 to 2 is ignored. Example: 3 changes nothing and does not ask for a
    // rebuild.
    if (ReadNumberValue(L, -1, nNumber) && nNumber >= 0 && nNumber <= 2) {
        pRichText->m_nBorder = nNumber;
        bRebuild = true;
    }
    lua_pop(L, 1);
    PushField(L, 2, "ReadOrder");
    // ReadOrder is only stored. It neither asks for a rebuild nor touches the live window.
    if (ReadNumberValue(L, -1, nNumber))
        pRichText->m_nReadOrder = nNumber;
    lua_pop(L, 1);
    PushField(L, 2, "ReadOnly");
    if (ReadBooleanValue(L, -1, bFlag)) {
        pRichText->m_nReadOnly = bFlag ? 1 : 0;
        if (CKoRichEditCtrl* pControl = pRichText->GetControl())
            pControl->SendMessage(EM_SETREADONLY, bFlag ? TRUE : FALSE);
    }
    lua_pop(L, 1);
    PushField(L, 2, "AutoDetectURL");
    if (ReadBooleanValue(L, -1, bFlag)) {
        pRichText->m_nAutoDetectURL = bFlag ? 1 : 0;
        bRebuild = true;
    }
    lua_pop(L, 1);
    return bRebuild;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Argument 2 must be a table; every key below is read from stack index 2.
    args.Table(2);
    CKivoraRichTextObject* pRichText = FindRichText(args, pszName);
    if (pRichText == nullptr)
        return kStatusObjectNotFound;
    const bool bRedraw = IsObjectRedrawEnabled(*pRichText);
    // The old rectangle is saved before any key is applied, so the area the object left can be
    // redrawn.
    const CRect rectBefore = pRichText->m_rect;
    ApplyContentKeys(L, pRichText, pRichText->GetControl());
    const bool bRebuild = ApplySettingKeys(L, pRichText);
    bool bRectChanged = false;
    {
        CCommonPropertyWriter writer(pRichText, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        // Nil keys are skipped. The writer receives the stack index of the value just pushed.
        const auto apply = [&](const char* pszKey) {
            PushField(L, 2, pszKey);
            if (!lua_isnil(L, -1))
                writer.Apply(L, pszKey, lua_gettop(L));
            lua_pop(L, 1);
        };
        for (const char* pszKey : kCommonKeyOrder)
            apply(pszKey);
        bool bFlag = false;
        // ShowContextMenu is only stored. It causes no rebuild, no placement and no redraw of its
        // own.
        PushField(L, 2, "ShowContextMenu");
        if (ReadBooleanValue(L, -1, bFlag))
            pRichText->m_nShowContextMenu = bFlag ? 1 : 0;
        lua_pop(L, 1);
        for (const char* pszKey : kAnchorKeyOrder)
            apply(pszKey);
        // The flag is read while the writer still exists, since it lives only inside this block.
        bRectChanged = writer.IsRectChanged();
    }
    if (bRectChanged)
        pRichText->RememberLayout();
    // Nothing is redrawn or rebuilt while the object is not shown; the new settings are still
    // kept.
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
    return kStatusSuccess;
}

}  // namespace

// Entries are listed in alphabetical order. The three setters of formats and properties go through
// DocumentFunction, and the position, size, enabled and visible entries come from Common.
const luaL_Reg g_RichTextLibrary[] = {
    {"CanPaste", LibraryFunction<Ask<EM_CANPASTE>, 1, PushFalse>},
    {"CanUndo", LibraryFunction<Ask<EM_CANUNDO>, 1, PushFalse>},
    {"Copy", LibraryFunction<Command<WM_COPY>, 1>},
    {"Cut", LibraryFunction<Command<WM_CUT>, 1>},
    {"Delete", LibraryFunction<Delete, 1>},
    {"EmptyUndoBuffer", LibraryFunction<Command<EM_EMPTYUNDOBUFFER>, 1>},
    {"FindText", LibraryFunction<FindTextRange, 2, PushNil>},
    {"GetLine", LibraryFunction<GetLine, 2, PushEmptyText>},
    {"GetParagraphFormat", LibraryFunction<GetParagraphFormat, 1, PushNil>},
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"GetSelection", LibraryFunction<GetSelection, 1, PushNil>},
    {"GetSelectionFormat", LibraryFunction<GetSelectionFormat, 1, PushNil>},
    {"GetSize", Common::GetSize},
    {"GetText", LibraryFunction<GetText, 1, PushEmptyText>},
    {"GetTextLength", LibraryFunction<GetTextLength, 1, PushMinusOne>},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"LoadFromFile", LibraryFunction<LoadFromFile, 2>},
    {"Paste", LibraryFunction<Command<WM_PASTE>, 1>},
    {"SaveToFile", LibraryFunction<SaveToFile, 2>},
    {"ScrollLines", LibraryFunction<ScrollLines, 1>},
    {"ScrollToLine", LibraryFunction<ScrollToLine, 1>},
    {"SetEnabled", Common::SetEnabled},
    {"SetParagraphFormat", DocumentFunction<SetParagraphFormat, 2>},
    {"SetPos", Common::SetPos},
    {"SetProperties", DocumentFunction<SetProperties, 2>},
    {"SetSelection", LibraryFunction<SetSelection, 3>},
    {"SetSelectionFormat", DocumentFunction<SetSelectionFormat, 2>},
    {"SetSize", Common::SetSize},
    {"SetText", LibraryFunction<SetText, 2>},
    {"SetVisible", Common::SetVisibleNilAbsent},
    {"Undo", LibraryFunction<Command<EM_UNDO>, 1>},
    {nullptr, nullptr},
};
