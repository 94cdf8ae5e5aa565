// Application.GetCurrentDialog, GetDialogs, GetDialogProperties, SetDialogProperties,
// GetDialogScript and SetDialogScript.
#include "services/ApplicationDialogFunctions.h"

#include <windows.h>

#include <lua.hpp>

#include "core/PageDialog.h"
#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/KoEvent.h"
#include "objects/MenuDialog.h"
#include "services/DialogExLibrary.h"
#include "services/DialogProperties.h"
#include "services/ObjectOperations.h"

namespace {

CKivoraMenuDialog* FindDialogByName(lua_State* L, const char* pszName)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr ? pDoc->FindDialog(pszName) : nullptr;
}


int GetCurrentDialog(lua_State* L)
{
    CallAppResetLastError(L);
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    PushText(L, pCanvas != nullptr ? pCanvas->GetActiveDefinitionName() : CString());
    CallAppSetLastError(L, pCanvas != nullptr ? kStatusSuccess : kStatusNoDialogOpen);
    return 1;
}

int GetDialogs(lua_State* L)
{
    CallAppResetLastError(L);
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pDoc == nullptr || pDoc->GetDialogList().IsEmpty()) {
        lua_pushnil(L);
    } else {
        lua_newtable(L);
        int nIndex = 0;
        for (POSITION pos = pDoc->GetDialogList().GetHeadPosition(); pos != nullptr;) {
            const auto* pDialog = static_cast<const CKivoraMenuDialog*>(pDoc->GetDialogList().GetNext(pos));
            PushText(L, pDialog->m_strPageName);
            lua_rawseti(L, -2, ++nIndex);
        }
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetDialogProperties(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    CKivoraMenuDialog* pDialog = FindDialogByName(L, pszName);
    if (pDialog == nullptr) {
        lua_pushnil(L);
    } else {
        const CString strImage = ResolveRelativePath(pDialog->m_strImageFilename);
        PushDialogProperties(L, *pDialog, strImage);
    }
    CallAppSetLastError(L, pDialog != nullptr ? kStatusSuccess : kStatusNoSuchDialog);
    return 1;
}

// Applies the changes to the window that shows the definition, in the window's order.
void ApplyToWindow(CPageDialog& window, CKivoraMenuDialog& dialog, DialogPropertyChanges changes)
{
    window.SetResizable(dialog.m_nResizable != 0);
    window.SetMinSize(dialog.m_nMinWidth, dialog.m_nMinHeight);
    if (dialog.m_nWidth < dialog.m_nMinWidth)
        dialog.m_nWidth = dialog.m_nMinWidth;
    if (dialog.m_nHeight < dialog.m_nMinHeight)
        dialog.m_nHeight = dialog.m_nMinHeight;
    if (changes.bTitle)
        window.SetWindowText(dialog.m_strDialogTitle);
    if (changes.bIcon) {
        changes.bRedraw = true;
        window.SetIcon(dialog.m_nUseCustomIcon ? dialog.m_strCustomIcon : CString());
    }
    if (dialog.m_nWidth != changes.nOldWidth || dialog.m_nHeight != changes.nOldHeight) {
        changes.bRedraw = true;
        window.Resize(dialog.m_nWidth, dialog.m_nHeight);
    }
    if (changes.bFrame) {
        changes.bRedraw = true;
        window.ApplyStyle(dialog.m_nDialogStyle, dialog.m_strCustomMask, dialog.m_nFitCustomMaskToWindow != 0);
    }
    if (changes.bRedraw && window.IsWindow())
        ::RedrawWindow(window.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int SetDialogProperties(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    int nStatus = kStatusNoSuchDialog;
    if (CKivoraMenuDialog* pDialog = FindDialogByName(L, pszName)) {
        const DialogPropertyChanges changes = ReadDialogProperties(L, 2, *pDialog);
        if (changes.bImage)
            pDialog->LoadBackgroundImage();
        // The window that shows this definition, which need not be the topmost one.
        if (CPageDialog* pWindow = FindPageDialogShowing(pDialog))
            ApplyToWindow(*pWindow, *pDialog, changes);
        nStatus = kStatusSuccess;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int GetDialogScript(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszEvent = GetStringArg(L, 2);
    int nStatus = kStatusNoSuchDialog;
    {
        CString strScript;
        nStatus = GetContainerEventScript(FindDialogByName(L, pszName), pszEvent, strScript, kStatusNoSuchDialog);
        PushText(L, strScript);
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int SetDialogScript(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const char* pszEvent = GetStringArg(L, 2);
    const char* pszScript = GetStringArg(L, 3);
    CallAppSetLastError(L, SetContainerEventScript(FindDialogByName(L, pszName), pszEvent, pszScript, kStatusNoSuchDialog));
    return 0;
}

}  // namespace

const luaL_Reg g_ApplicationDialogFunctions[] = {
    {"GetCurrentDialog", GetCurrentDialog},
    {"GetDialogs", GetDialogs},
    {"GetDialogProperties", GetDialogProperties},
    {"SetDialogProperties", SetDialogProperties},
    {"GetDialogScript", GetDialogScript},
    {"SetDialogScript", SetDialogScript},
    {nullptr, nullptr},
};
