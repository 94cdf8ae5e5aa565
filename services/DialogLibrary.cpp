#include "services/DialogLibrary.h"

#include <lua.hpp>

#include <cstring>
#include <vector>

#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "core/ScriptTraceback.h"
#include "objects/BaseObject.h"
#include "services/ComboBoxDlg.h"
#include "services/DialogOwner.h"
#include "services/DialogSplash.h"
#include "services/FileBrowseDialog.h"
#include "services/InputBox.h"
#include "services/PageSearchDialog.h"
#include "services/ShellFolderDialog.h"
#include "services/StockDialogRules.h"
#include "services/WaitDialog.h"

// Each function checks and reads its arguments first (argument errors end the script with a Lua
// error), then does its work in a helper whose C++ objects are gone before the status is reported.

namespace {

constexpr char kCancelMarker[] = "CANCEL";

// Whether the script passed argument n at all (nil included).
bool IsPassed(lua_State* L, int n)
{
    return lua_gettop(L) >= n;
}

int GetOptIconArg(lua_State* L, int n, int nDefault)
{
    return NormalizeDialogIcon(IsPassed(L, n) ? TruncateToInt(GetNumberArg(L, n)) : nDefault);
}

// The text of a value that is a string or a number; null for any other.
const char* ValueText(lua_State* L, int nIndex)
{
    const int nType = lua_type(L, nIndex);
    return nType == LUA_TSTRING || nType == LUA_TNUMBER ? lua_tostring(L, nIndex) : nullptr;
}

// Dialog.FileBrowse (open, title, folder, [filter], [file name], [default extension], [multiple],
// [must exist]) -> the chosen paths, or {"CANCEL"}.
int FileBrowseResult(lua_State* L, bool bOpen, const char* pszTitle, const char* pszFolder, const char* pszFilter,
                     const char* pszFileName, const char* pszExtension, bool bMultiple)
{
    FileBrowseRequest request;
    request.bOpen = bOpen;
    request.strTitle = pszTitle;
    request.strFolder = ResolveRelativePath(pszFolder);
    request.strFilter = pszFilter;
    request.strFileName = pszFileName;
    request.strDefaultExtension = pszExtension;
    request.bMultiple = bMultiple;
    request.hOwner = GetDialogOwnerHwnd();
    const auto paths = RunFileBrowse(request);
    lua_newtable(L);
    if (!paths) {
        lua_pushstring(L, kCancelMarker);
        lua_rawseti(L, -2, 1);
        return 1;
    }
    for (size_t i = 0; i < paths->size(); ++i) {
        lua_pushstring(L, (*paths)[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int FileBrowse(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const bool bOpen = GetBooleanArg(L, 1);
    const char* pszTitle = GetStringArg(L, 2);
    const char* pszFolder = GetStringArg(L, 3);
    const char* pszFilter = IsPassed(L, 4) ? GetStringArg(L, 4) : "All Files (*.*)|*.*|";
    const char* pszFileName = IsPassed(L, 5) ? GetStringArg(L, 5) : "";
    const char* pszExtension = IsPassed(L, 6) ? GetStringArg(L, 6) : "";
    const bool bMultiple = IsPassed(L, 7) && GetBooleanArg(L, 7);
    // The eighth argument asks for existing paths only, which every choice already must be.
    if (IsPassed(L, 8))
        GetBooleanArg(L, 8);
    const int nResults = FileBrowseResult(L, bOpen, pszTitle, pszFolder, pszFilter, pszFileName, pszExtension, bMultiple);
    CallAppSetLastError(L, kStatusSuccess);
    return nResults;
}

// Dialog.FolderBrowse (title, folder) -> the chosen folder, or "CANCEL".
int FolderBrowseResult(lua_State* L, const char* pszTitle, const char* pszFolder)
{
    const CString strStart = MakeBrowseStartFolder(ResolveRelativePath(pszFolder));
    CShellFolderDialog dialog(pszTitle, strStart, GetDialogOwnerHwnd());
    if (dialog.DoModal() == CShellFolderDialog::kChosen)
        lua_pushstring(L, dialog.GetSelectedFolder());
    else
        lua_pushstring(L, kCancelMarker);
    return 1;
}

int FolderBrowse(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszTitle = GetStringArg(L, 1);
    const char* pszFolder = GetStringArg(L, 2);
    const int nResults = FolderBrowseResult(L, pszTitle, pszFolder);
    CallAppSetLastError(L, kStatusSuccess);
    return nResults;
}

struct InputRequest {
    const char* pszTitle = "";
    const char* pszPrompt = "";
    const char* pszDefault = "";
    int nIcon = 0;
    int nMode = CInputBox::kPlain;
    const char* pszMask = "";
    const char* pszPlaceholder = " ";
};

// Shows the input box; the typed text or "CANCEL", or for the masked mode {Displayed, Data} or nil.
int InputResult(lua_State* L, const InputRequest& request)
{
    CInputBox box(GetDialogOwnerWindow());
    box.m_strTitle = request.pszTitle;
    box.m_strPrompt = request.pszPrompt;
    box.m_strDefault = request.pszDefault;
    box.m_nIcon = request.nIcon;
    box.m_nMode = request.nMode;
    box.m_strMask = request.pszMask;
    // An empty placeholder keeps the blank prompt symbol.
    box.m_strPlaceholder = *request.pszPlaceholder != '\0' ? request.pszPlaceholder : " ";
    const bool bOK = box.DoModal() == IDOK;
    if (request.nMode != CInputBox::kMasked) {
        lua_pushstring(L, bOK ? box.m_strResult.GetString() : kCancelMarker);
        return 1;
    }
    if (!bOK) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    lua_pushstring(L, box.m_strDisplayed);
    lua_setfield(L, -2, "Displayed");
    lua_pushstring(L, box.m_strInputData);
    lua_setfield(L, -2, "Data");
    return 1;
}

int FinishInput(lua_State* L, const InputRequest& request)
{
    const int nResults = InputResult(L, request);
    CallAppSetLastError(L, kStatusSuccess);
    return nResults;
}

// Dialog.Input (title, prompt, [default text], [icon 0]).
int Input(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    InputRequest request;
    request.pszTitle = GetStringArg(L, 1);
    request.pszPrompt = GetStringArg(L, 2);
    request.pszDefault = IsPassed(L, 3) ? GetStringArg(L, 3) : "";
    request.nIcon = GetOptIconArg(L, 4, kDialogIconNone);
    return FinishInput(L, request);
}

// Dialog.PasswordInput (title, prompt, [icon 32]).
int PasswordInput(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    InputRequest request;
    request.pszTitle = GetStringArg(L, 1);
    request.pszPrompt = GetStringArg(L, 2);
    request.nIcon = GetOptIconArg(L, 3, kDialogIconQuestion);
    request.nMode = CInputBox::kPassword;
    return FinishInput(L, request);
}

// Dialog.MaskedInput (title, prompt, mask, [default text], [icon 0], [placeholder " "]).
int MaskedInput(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    InputRequest request;
    request.pszTitle = GetStringArg(L, 1);
    request.pszPrompt = GetStringArg(L, 2);
    request.pszMask = GetStringArg(L, 3);
    request.pszDefault = IsPassed(L, 4) ? GetStringArg(L, 4) : "";
    request.nIcon = GetOptIconArg(L, 5, kDialogIconNone);
    request.pszPlaceholder = IsPassed(L, 6) ? GetStringArg(L, 6) : " ";
    request.nMode = CInputBox::kMasked;
    return FinishInput(L, request);
}

// Dialog.Message (title, text, [buttons type 0], [icon 64], [default button 0]) -> the button
// pressed; 0 with 1106 when the box could not be shown.
int Message(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszTitle = GetStringArg(L, 1);
    const char* pszText = GetStringArg(L, 2);
    const int nType = IsPassed(L, 3) ? TruncateToInt(GetNumberArg(L, 3)) : 0;
    const int nIcon = GetOptIconArg(L, 4, kDialogIconInformation);
    const int nDefault = IsPassed(L, 5) ? TruncateToInt(GetNumberArg(L, 5)) : 0;
    const int nPressed = ::MessageBoxA(GetDialogOwnerHwnd(), pszText, pszTitle,
                                       static_cast<UINT>(nIcon) | static_cast<UINT>(nDefault) | static_cast<UINT>(nType));
    lua_pushnumber(L, nPressed);
    CallAppSetLastError(L, nPressed != 0 ? kStatusSuccess : kStatusMessageBoxFailed);
    return 1;
}

// Dialog.TimedMessage (title, text, milliseconds, [icon 0]).
int TimedMessage(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszTitle = GetStringArg(L, 1);
    const char* pszText = GetStringArg(L, 2);
    const double dMilliseconds = GetNumberArg(L, 3);
    const int nIcon = GetOptIconArg(L, 4, kDialogIconNone);
    ShowTimedMessage(pszTitle, pszText, static_cast<double>(TruncateToInt(dMilliseconds)), nIcon);
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

// The items table's values that are texts or numbers, in traversal order.
std::vector<CString> ReadChoices(lua_State* L, int nTable)
{
    std::vector<CString> choices;
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        lua_pushvalue(L, -1);  // converted as a copy, so the traversal's key stays as it was
        if (const char* pszText = ValueText(L, -1))
            choices.emplace_back(pszText);
        lua_pop(L, 2);
    }
    return choices;
}

int ComboBoxResult(lua_State* L, const char* pszTitle, const char* pszPrompt, const char* pszDefault, bool bSorted,
                   bool bEditable, int nIcon)
{
    CComboBoxDlg dialog(GetDialogOwnerWindow(), pszTitle, pszPrompt, ReadChoices(L, 3), pszDefault, bSorted, bEditable,
                        nIcon);
    if (dialog.DoModal() == IDOK)
        lua_pushstring(L, dialog.GetSelectedText());
    else
        lua_pushstring(L, kCancelMarker);
    return 1;
}

// Dialog.ComboBox (title, prompt, items, default text, [sorted], [editable], [icon 32]); nil
// flags and icon count as absent.
int ComboBox(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 4);
    const char* pszTitle = GetStringArg(L, 1);
    const char* pszPrompt = GetStringArg(L, 2);
    CheckTableArg(L, 3);
    const char* pszDefault = GetStringArg(L, 4);
    const bool bSorted = GetOptBooleanArg(L, 5, false);
    const bool bEditable = GetOptBooleanArg(L, 6, false);
    const int nIcon = NormalizeDialogIcon(IsArgPresent(L, 7) ? TruncateToInt(GetNumberArg(L, 7)) : kDialogIconQuestion);
    const int nResults = ComboBoxResult(L, pszTitle, pszPrompt, pszDefault, bSorted, bEditable, nIcon);
    CallAppSetLastError(L, kStatusSuccess);
    return nResults;
}

// Sets the caption from the options table's key when it holds a text or a number.
void ReadCaption(lua_State* L, const char* pszKey, CString& strCaption)
{
    lua_pushstring(L, pszKey);
    lua_rawget(L, 1);
    if (const char* pszText = ValueText(L, -1))
        strCaption = pszText;
    lua_pop(L, 1);
}

void ReadCheck(lua_State* L, const char* pszKey, bool& bChecked)
{
    lua_pushstring(L, pszKey);
    lua_rawget(L, 1);
    if (lua_type(L, -1) == LUA_TBOOLEAN)
        bChecked = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
}

// Shows the search; when a page was chosen pushes its name and returns true.
bool ChoosePage(lua_State* L, CRuntimeDoc* pDoc, bool bOptions)
{
    CPageSearchDialog dialog(pDoc, GetDialogOwnerWindow());
    if (bOptions) {
        ReadCaption(L, "DialogTitle", dialog.m_strTitle);
        ReadCaption(L, "SearchForLabel", dialog.m_strSearchLabel);
        ReadCaption(L, "AllowPartialMatches", dialog.m_strPartialCaption);
        ReadCheck(L, "AllowPartialMatchesCheckbox", dialog.m_bPartial);
        ReadCaption(L, "CaseSensitive", dialog.m_strCaseCaption);
        ReadCheck(L, "CaseSensitiveCheckbox", dialog.m_bCase);
        ReadCaption(L, "SearchButton", dialog.m_strSearchButton);
        ReadCaption(L, "ResultsGroup", dialog.m_strResultsGroup);
        ReadCaption(L, "CancelButton", dialog.m_strCancelButton);
    }
    if (dialog.DoModal() == IDCANCEL || dialog.GetSelectedPage().IsEmpty())
        return false;
    lua_pushstring(L, dialog.GetSelectedPage());
    return true;
}

// Dialog.PageSearch ([options]): a chosen page is jumped to through the scripts' own Page.Jump,
// with its name passed as a value. The jump ends only itself: the calling script goes on.
int PageSearch(lua_State* L)
{
    CallAppResetLastError(L);
    const bool bOptions = IsPassed(L, 1);
    if (bOptions)
        CheckTableArg(L, 1);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pDoc == nullptr) {
        CallAppSetLastError(L, kStatusFailure);
        return 0;
    }
    if (ChoosePage(L, pDoc, bOptions)) {
        const int nName = lua_gettop(L);
        lua_getglobal(L, "Page");
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "Jump");
            if (lua_isfunction(L, -1)) {
                lua_pushvalue(L, nName);
                if (lua_pcall(L, 1, 0, 0) != 0) {
                    const char* pszError = lua_tostring(L, -1);
                    if (pszError == nullptr || std::strcmp(pszError, kSilentStopMessage) != 0)
                        lua_error(L);  // the jump's own error goes on to the calling script
                }
            }
        }
        lua_settop(L, nName - 1);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

// Reads the splash arguments after the file: seconds (required when nSecondsRequired) and the skip
// flag.
struct SplashArgs {
    const char* pszFile = "";
    int nSeconds = 0;
    bool bSkippable = false;
};

SplashArgs ReadSplashArgs(lua_State* L, int nRequired)
{
    CheckArgCount(L, nRequired);
    SplashArgs args;
    args.pszFile = GetStringArg(L, 1);
    args.nSeconds = IsPassed(L, 2) ? TruncateToInt(GetNumberArg(L, 2)) : 0;
    args.bSkippable = IsPassed(L, 3) && GetBooleanArg(L, 3);
    return args;
}

CString SplashTitle(lua_State* L)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr ? pDoc->GetProjectInfo().m_strTitle : CString();
}

// Dialog.SplashImage (file, seconds, [skippable false]).
int SplashImage(lua_State* L)
{
    CallAppResetLastError(L);
    const SplashArgs args = ReadSplashArgs(L, 2);
    const int nStatus = ShowImageSplash(ResolveRelativePath(args.pszFile), args.nSeconds, args.bSkippable, SplashTitle(L));
    CallAppSetLastError(L, nStatus);
    return 0;
}

// Dialog.SplashFlash (file, [seconds 0], [skippable false]).
int SplashFlash(lua_State* L)
{
    CallAppResetLastError(L);
    const SplashArgs args = ReadSplashArgs(L, 1);
    const int nStatus = ShowFlashSplash(ResolveRelativePath(args.pszFile), args.nSeconds, args.bSkippable, SplashTitle(L));
    CallAppSetLastError(L, nStatus);
    return 0;
}

// Dialog.SplashVideo (file, [seconds 0], [skippable false]).
int SplashVideo(lua_State* L)
{
    CallAppResetLastError(L);
    const SplashArgs args = ReadSplashArgs(L, 1);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CUniqueWindowIDMgr* pPool = pDoc != nullptr ? pDoc->GetControlIDPool(kKindVideo) : nullptr;
    const int nStatus =
        ShowVideoSplash(ResolveRelativePath(args.pszFile), args.nSeconds, args.bSkippable, SplashTitle(L), pPool);
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

const luaL_Reg g_DialogLibrary[] = {
    {"FileBrowse", FileBrowse},
    {"FolderBrowse", FolderBrowse},
    {"Input", Input},
    {"MaskedInput", MaskedInput},
    {"Message", Message},
    {"PageSearch", PageSearch},
    {"PasswordInput", PasswordInput},
    {"SplashImage", SplashImage},
    {"SplashFlash", SplashFlash},
    {"SplashVideo", SplashVideo},
    {"TimedMessage", TimedMessage},
    {"ComboBox", ComboBox},
    {nullptr, nullptr},
};
