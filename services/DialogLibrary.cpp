// The Dialog library: the stock dialogs scripts show (message boxes, input boxes, file and folder
// browsing, a combo box choice, the page search, splash screens and timed messages).
#include "services/DialogLibrary.h"

#include <lua.hpp>

#include <cstring>
#include <vector>

#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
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

namespace {

constexpr char kCancelMarker[] = "CANCEL";

int IconIfGiven(CScriptArgs args, int n, int nDefault)
{
    return NormalizeDialogIcon(args.IntegerIfGiven(n, nDefault));
}

// The text of a value that is a string or a number; null for any other.
const char* ValueText(lua_State* L, int nIndex)
{
    const int nType = lua_type(L, nIndex);
    return nType == LUA_TSTRING || nType == LUA_TNUMBER ? lua_tostring(L, nIndex) : nullptr;
}

// Dialog.FileBrowse (open, title, folder, [filter], [file name], [default extension], [multiple],
// [must exist]) -> the chosen paths, or {"CANCEL"}.
int FileBrowse(lua_State* L, CScriptArgs args)
{
    const bool bOpen = args.Boolean(1);
    const char* pszTitle = args.Text(2);
    const char* pszFolder = args.Text(3);
    const char* pszFilter = args.TextIfGiven(4, "All Files (*.*)|*.*|");
    const char* pszFileName = args.TextIfGiven(5, "");
    const char* pszExtension = args.TextIfGiven(6, "");
    const bool bMultiple = args.BooleanIfGiven(7, false);
    // The eighth argument asks for existing paths only, which every choice already must be.
    args.BooleanIfGiven(8, false);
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
        return kStatusSuccess;
    }
    for (size_t i = 0; i < paths->size(); ++i) {
        lua_pushstring(L, (*paths)[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return kStatusSuccess;
}

// Dialog.FolderBrowse (title, folder) -> the chosen folder, or "CANCEL".
int FolderBrowse(lua_State* L, CScriptArgs args)
{
    const char* pszTitle = args.Text(1);
    const char* pszFolder = args.Text(2);
    const CString strStart = MakeBrowseStartFolder(ResolveRelativePath(pszFolder));
    CShellFolderDialog dialog(pszTitle, strStart, GetDialogOwnerHwnd());
    if (dialog.DoModal() == CShellFolderDialog::kChosen)
        lua_pushstring(L, dialog.GetSelectedFolder());
    else
        lua_pushstring(L, kCancelMarker);
    return kStatusSuccess;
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
int RunInput(lua_State* L, const InputRequest& request)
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
        return kStatusSuccess;
    }
    if (!bOK) {
        lua_pushnil(L);
        return kStatusSuccess;
    }
    lua_newtable(L);
    lua_pushstring(L, box.m_strDisplayed);
    lua_setfield(L, -2, "Displayed");
    lua_pushstring(L, box.m_strInputData);
    lua_setfield(L, -2, "Data");
    return kStatusSuccess;
}

// Dialog.Input (title, prompt, [default text], [icon 0]).
int Input(lua_State* L, CScriptArgs args)
{
    InputRequest request;
    request.pszTitle = args.Text(1);
    request.pszPrompt = args.Text(2);
    request.pszDefault = args.TextIfGiven(3, "");
    request.nIcon = IconIfGiven(args, 4, kDialogIconNone);
    return RunInput(L, request);
}

// Dialog.PasswordInput (title, prompt, [icon 32]).
int PasswordInput(lua_State* L, CScriptArgs args)
{
    InputRequest request;
    request.pszTitle = args.Text(1);
    request.pszPrompt = args.Text(2);
    request.nIcon = IconIfGiven(args, 3, kDialogIconQuestion);
    request.nMode = CInputBox::kPassword;
    return RunInput(L, request);
}

// Dialog.MaskedInput (title, prompt, mask, [default text], [icon 0], [placeholder " "]).
int MaskedInput(lua_State* L, CScriptArgs args)
{
    InputRequest request;
    request.pszTitle = args.Text(1);
    request.pszPrompt = args.Text(2);
    request.pszMask = args.Text(3);
    request.pszDefault = args.TextIfGiven(4, "");
    request.nIcon = IconIfGiven(args, 5, kDialogIconNone);
    request.pszPlaceholder = args.TextIfGiven(6, " ");
    request.nMode = CInputBox::kMasked;
    return RunInput(L, request);
}

// Dialog.Message (title, text, [buttons type 0], [icon 64], [default button 0]) -> the button
// pressed; 0 with 1106 when the box could not be shown.
int Message(lua_State* L, CScriptArgs args)
{
    const char* pszTitle = args.Text(1);
    const char* pszText = args.Text(2);
    const int nType = args.IntegerIfGiven(3, 0);
    const int nIcon = IconIfGiven(args, 4, kDialogIconInformation);
    const int nDefault = args.IntegerIfGiven(5, 0);
    const int nPressed = ::MessageBoxA(GetDialogOwnerHwnd(), pszText, pszTitle,
                                       static_cast<UINT>(nIcon) | static_cast<UINT>(nDefault) | static_cast<UINT>(nType));
    if (nPressed == 0)
        return kStatusMessageBoxFailed;
    lua_pushnumber(L, nPressed);
    return kStatusSuccess;
}

// Dialog.TimedMessage (title, text, milliseconds, [icon 0]).
int TimedMessage(lua_State*, CScriptArgs args)
{
    const char* pszTitle = args.Text(1);
    const char* pszText = args.Text(2);
    const double dMilliseconds = args.Number(3);
    const int nIcon = IconIfGiven(args, 4, kDialogIconNone);
    ShowTimedMessage(pszTitle, pszText, static_cast<double>(TruncateToInt(dMilliseconds)), nIcon);
    return kStatusSuccess;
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

// Dialog.ComboBox (title, prompt, items, default text, [sorted], [editable], [icon 32]); nil
// flags and icon count as absent.
int ComboBox(lua_State* L, CScriptArgs args)
{
    const char* pszTitle = args.Text(1);
    const char* pszPrompt = args.Text(2);
    const int nItems = args.Table(3);
    const char* pszDefault = args.Text(4);
    const bool bSorted = args.BooleanIfPresent(5, false);
    const bool bEditable = args.BooleanIfPresent(6, false);
    const int nIcon = NormalizeDialogIcon(args.IntegerIfPresent(7, kDialogIconQuestion));
    CComboBoxDlg dialog(GetDialogOwnerWindow(), pszTitle, pszPrompt, ReadChoices(L, nItems), pszDefault, bSorted,
                        bEditable, nIcon);
    if (dialog.DoModal() == IDOK)
        lua_pushstring(L, dialog.GetSelectedText());
    else
        lua_pushstring(L, kCancelMarker);
    return kStatusSuccess;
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
int PageSearch(lua_State* L, CScriptArgs args)
{
    const bool bOptions = args.IsGiven(1);
    if (bOptions)
        args.Table(1);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pDoc == nullptr)
        return kStatusFailure;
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
    return kStatusSuccess;
}

// The splash arguments: the file, the seconds and the skip flag.
struct SplashArgs {
    const char* pszFile = "";
    int nSeconds = 0;
    bool bSkippable = false;
};

SplashArgs ReadSplashArgs(CScriptArgs args)
{
    SplashArgs splash;
    splash.pszFile = args.Text(1);
    splash.nSeconds = args.IntegerIfGiven(2, 0);
    splash.bSkippable = args.BooleanIfGiven(3, false);
    return splash;
}

CString SplashTitle(lua_State* L)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr ? pDoc->GetProjectInfo().m_strTitle : CString();
}

// Dialog.SplashImage (file, seconds, [skippable false]).
int SplashImage(lua_State* L, CScriptArgs args)
{
    const SplashArgs splash = ReadSplashArgs(args);
    const int nStatus = ShowImageSplash(ResolveRelativePath(splash.pszFile), splash.nSeconds, splash.bSkippable, SplashTitle(L));
    return nStatus;
}

// Dialog.SplashFlash (file, [seconds 0], [skippable false]).
int SplashFlash(lua_State* L, CScriptArgs args)
{
    const SplashArgs splash = ReadSplashArgs(args);
    const int nStatus = ShowFlashSplash(ResolveRelativePath(splash.pszFile), splash.nSeconds, splash.bSkippable, SplashTitle(L));
    return nStatus;
}

// Dialog.SplashVideo (file, [seconds 0], [skippable false]).
int SplashVideo(lua_State* L, CScriptArgs args)
{
    const SplashArgs splash = ReadSplashArgs(args);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CUniqueWindowIDMgr* pPool = pDoc != nullptr ? pDoc->GetControlIDPool(kKindVideo) : nullptr;
    const int nStatus =
        ShowVideoSplash(ResolveRelativePath(splash.pszFile), splash.nSeconds, splash.bSkippable, SplashTitle(L), pPool);
    return nStatus;
}

}  // namespace

const luaL_Reg g_DialogLibrary[] = {
    {"FileBrowse", LibraryFunction<FileBrowse, 3, PushNil>},
    {"FolderBrowse", LibraryFunction<FolderBrowse, 2, PushEmptyText>},
    {"Input", LibraryFunction<Input, 2, PushEmptyText>},
    {"MaskedInput", LibraryFunction<MaskedInput, 3, PushNil>},
    {"Message", LibraryFunction<Message, 2, PushZero>},
    {"PageSearch", LibraryFunction<PageSearch, 0>},
    {"PasswordInput", LibraryFunction<PasswordInput, 2, PushEmptyText>},
    {"SplashImage", LibraryFunction<SplashImage, 2>},
    {"SplashFlash", LibraryFunction<SplashFlash, 1>},
    {"SplashVideo", LibraryFunction<SplashVideo, 1>},
    {"TimedMessage", LibraryFunction<TimedMessage, 3>},
    {"ComboBox", LibraryFunction<ComboBox, 4, PushEmptyText>},
    {nullptr, nullptr},
};
