// The Application library's dialog functions: scripts read the open dialog's name and the dialog
// definitions, and read and change the definitions' properties and event scripts for the run.
#include "services/ApplicationDialogFunctions.h"

#include <windows.h>

#include <lua.hpp>

#include "core/PageDialog.h"
#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "objects/KoEvent.h"
#include "objects/MenuDialog.h"
#include "services/DialogExLibrary.h"
#include "services/DialogProperties.h"
#include "services/ObjectOperations.h"

namespace {

// Returns null when the interpreter has no runtime document; otherwise it returns whatever the
// document's FindDialog gives. Callers treat null as kStatusNoSuchDialog.
CKivoraMenuDialog* FindDialogByName(lua_State* L, const char* pszName)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr ? pDoc->FindDialog(pszName) : nullptr;
}


int GetCurrentDialog(lua_State* L, CScriptArgs)
{
    // The name comes from the topmost page-dialog window, so a nested dialog hides the one that
    // opened it.
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    if (pCanvas == nullptr)
        return kStatusNoDialogOpen;
    PushText(L, pCanvas->GetActiveDefinitionName());
    return kStatusSuccess;
}

int GetDialogs(lua_State* L, CScriptArgs)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    // A document with no dialog definitions gives nil, not an empty table.
    if (pDoc == nullptr || pDoc->GetDialogList().IsEmpty()) {
        lua_pushnil(L);
    } else {
        lua_newtable(L);
        // The array is 1-based and follows the list's order: three definitions fill keys 1, 2 and
        // 3.
        int nIndex = 0;
        for (POSITION pos = pDoc->GetDialogList().GetHeadPosition(); pos != nullptr;) {
            const auto* pDialog = static_cast<const CKivoraMenuDialog*>(pDoc->GetDialogList().GetNext(pos));
            PushText(L, pDialog->m_strPageName);
            // Index -2 is the new table, just below the name pushed before it.
            lua_rawseti(L, -2, ++nIndex);
        }
    }
    return kStatusSuccess;
}

int GetDialogProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    CKivoraMenuDialog* pDialog = FindDialogByName(L, pszName);
    if (pDialog == nullptr)
        return kStatusNoSuchDialog;
    // The script sees the resolved path, while the definition keeps its stored filename.
    const CString strImage = ResolveRelativePath(pDialog->m_strImageFilename);
    PushDialogProperties(L, *pDialog, strImage);
    return kStatusSuccess;
}

// Applies the changes to the window that shows the definition, in the window's order.
void ApplyToWindow(CPageDialog& window, CKivoraMenuDialog& dialog, DialogPropertyChanges changes)
{
    window.SetResizable(dialog.m_nResizable != 0);
    window.SetMinSize(dialog.m_nMinWidth, dialog.m_nMinHeight);
    // Width and height are raised to the new minimum before comparing with the old size. Example:
    // width 200 with a minimum of 300 becomes 300, which differs from an old width of 200, so the
    // window is resized.
    if (dialog.m_nWidth < dialog.m_nMinWidth)
        dialog.m_nWidth = dialog.m_nMinWidth;
    if (dialog.m_nHeight < dialog.m_nMinHeight)
        dialog.m_nHeight = dialog.m_nMinHeight;
    if (changes.bTitle)
        window.SetWindowText(dialog.m_strDialogTitle);
    if (changes.bIcon) {
        // An icon, size or frame change forces a repaint; `changes` is a copy, so these flags stay
        // local.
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
    // The repaint is skipped when the window object has no live window.
    if (changes.bRedraw && window.IsWindow())
        ::RedrawWindow(window.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int SetDialogProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraMenuDialog* pDialog = FindDialogByName(L, pszName);
    if (pDialog == nullptr)
        return kStatusNoSuchDialog;
    // Writes the table's fields into the definition and returns which parts changed, plus the old
    // size that ApplyToWindow compares against.
    const DialogPropertyChanges changes = ReadDialogProperties(L, nTable, *pDialog);
    // The background image is reloaded only when the image property changed.
    if (changes.bImage)
        pDialog->LoadBackgroundImage();
    // The window that shows this definition, which need not be the topmost one.
    if (CPageDialog* pWindow = FindPageDialogShowing(pDialog))
        ApplyToWindow(*pWindow, *pDialog, changes);
    return kStatusSuccess;
}

// The dialog definition of the name as the container of its events.
CKivoraMenuPage* FindDialogContainer(lua_State* L, const char* pszName)
{
    // Adapts the dialog lookup to the container-typed finder that GetContainerScript and
    // SetContainerScript take.
    return FindDialogByName(L, pszName);
}

int GetDialogScript(lua_State* L, CScriptArgs args)
{
    // Uses the same script access as other event containers; an unknown name reports
    // kStatusNoSuchDialog.
    return GetContainerScript(L, args, FindDialogContainer, kStatusNoSuchDialog);
}

int SetDialogScript(lua_State* L, CScriptArgs args)
{
    return SetContainerScript(L, args, FindDialogContainer, kStatusNoSuchDialog);
}

}  // namespace

// These are the names scripts call. The trailing null pair ends the list for Lua's registration.
const luaL_Reg g_ApplicationDialogFunctions[] = {
    {"GetCurrentDialog", LibraryFunction<GetCurrentDialog, 0, PushEmptyText>},
    {"GetDialogs", LibraryFunction<GetDialogs, 0, PushNil>},
    {"GetDialogProperties", LibraryFunction<GetDialogProperties, 1, PushNil>},
    {"SetDialogProperties", LibraryFunction<SetDialogProperties, 2>},
    {"GetDialogScript", LibraryFunction<GetDialogScript, 2, PushEmptyText>},
    {"SetDialogScript", LibraryFunction<SetDialogScript, 3>},
    {nullptr, nullptr},
};
