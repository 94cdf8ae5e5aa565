// The DialogEx script library.
#include "services/DialogExLibrary.h"

#include <windows.h>

#include <memory>

#include <lua.hpp>

#include "core/PageDialog.h"
#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "core/ScriptTraceback.h"
#include "objects/MenuDialog.h"
#include "platform/classlib/winapp.h"
#include "services/ObjectOperations.h"
#include "services/RuntimeObjectFactory.h"
#include "services/PrintBindings.h"

namespace {

constexpr UINT kDefaultTimerId = 10;
constexpr UINT kDefaultTimerMs = 1000;

// The definition the open dialog on top works on; null when no dialog is open.
CKivoraMenuDialog* GetOpenDefinition()
{
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    return pCanvas != nullptr ? pCanvas->GetActiveDefinition() : nullptr;
}


int Show(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bRelative = lua_gettop(L) >= 2 ? GetBooleanArg(L, 2) : true;
    const bool bPosition = IsArgPresent(L, 3) && IsArgPresent(L, 4);
    const CPoint position(bPosition ? TruncateToInt(GetNumberArg(L, 3)) : 0, bPosition ? TruncateToInt(GetNumberArg(L, 4)) : 0);

    int nStatus = kStatusSuccess;
    int nResult = -1;
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CKivoraMenuDialog* pDefinition = nullptr;
    if (pDoc == nullptr)
        nStatus = kStatusNoSuchDialog;
    else if (pDoc->GetEngine().IsStatusDlgShowing())
        nStatus = kStatusShowDuringStatusDlg;
    else if ((pDefinition = pDoc->FindDialog(pszName)) == nullptr)
        nStatus = kStatusNoSuchDialog;
    else if (pDefinition->IsShowing())
        nStatus = kStatusDialogShowing;
    if (nStatus == kStatusSuccess) {
        CWnd* pParent = GetTopPageDialog();
        if (pParent == nullptr)
            pParent = AfxGetMainWnd();
        // Scripts of the dialog run inside the modal loop; they report their own errors, so no
        // error leaves this frame while the dialog object lives.
        auto pDialog = std::make_unique<CPageDialog>(*pDoc, *pDefinition, pParent, bPosition ? &position : nullptr, bRelative);
        nResult = static_cast<int>(pDialog->DoModal());
    }
    lua_pushnumber(L, nResult);
    CallAppSetLastError(L, nStatus);
    return 1;
}

int Close(lua_State* L)
{
    CallAppResetLastError(L);
    const int nResult = lua_gettop(L) >= 1 ? TruncateToInt(GetNumberArg(L, 1)) : 0;
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    int nStatus = kStatusSuccess;
    if (pDoc != nullptr && pDoc->GetEngine().IsStatusDlgShowing()) {
        nStatus = kStatusCloseDuringStatusDlg;
    } else if (GetTopPageDialogWnd() == nullptr) {
        nStatus = kStatusNoDialogOpen;
    } else if (CPageDialog* pDialog = GetTopPageDialog()) {
        pDialog->EndDialogIfAllowed(nResult);
        // The calling script ends here, silently, whether or not the close was allowed.
        lua_pushstring(L, kSilentStopMessage);
        return lua_error(L);
    }
    lua_pushboolean(L, 0);
    CallAppSetLastError(L, nStatus);
    return 1;
}

int StartTimer(lua_State* L)
{
    CallAppResetLastError(L);
    int nInterval = lua_gettop(L) >= 1 ? TruncateToInt(GetNumberArg(L, 1)) : static_cast<int>(kDefaultTimerMs);
    int nID = lua_gettop(L) >= 2 ? TruncateToInt(GetNumberArg(L, 2)) : static_cast<int>(kDefaultTimerId);
    if (nInterval < 1)
        nInterval = static_cast<int>(kDefaultTimerMs);
    if (nID == 0)
        nID = static_cast<int>(kDefaultTimerId);
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    if (pCanvas != nullptr)
        pCanvas->StartTimer(static_cast<UINT>(nID), static_cast<UINT>(nInterval));
    CallAppSetLastError(L, pCanvas != nullptr ? kStatusSuccess : kStatusNoDialogOpen);
    return 0;
}

int StopTimer(lua_State* L)
{
    CallAppResetLastError(L);
    int nID = lua_gettop(L) >= 1 ? TruncateToInt(GetNumberArg(L, 1)) : static_cast<int>(kDefaultTimerId);
    if (nID == 0)
        nID = static_cast<int>(kDefaultTimerId);
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    if (pCanvas != nullptr)
        pCanvas->StopTimer(static_cast<UINT>(nID));
    CallAppSetLastError(L, pCanvas != nullptr ? kStatusSuccess : kStatusNoDialogOpen);
    return 0;
}

int Redraw(lua_State* L)
{
    CallAppResetLastError(L);
    RedrawWindowNow(GetTopPageDialogWnd());
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

int SetRedraw(lua_State* L)
{
    CallAppResetLastError(L);
    const bool bEnabled = lua_gettop(L) >= 1 ? GetBooleanArg(L, 1) : true;
    int nStatus = kStatusNoDialogOpen;
    if (CKivoraMenuDialog* pDefinition = GetOpenDefinition()) {
        pDefinition->SetRedrawEnabled(bEnabled);
        nStatus = kStatusSuccess;
        if (bEnabled) {
            CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
            if (pCanvas != nullptr && pCanvas->IsWindow())
                RedrawWindowNow(pCanvas);
            else
                nStatus = kStatusNoDialogOpen;
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// The definition of the innermost open dialog as a container of the object operations.
CKivoraMenuPage* OpenContainer(lua_State*)
{
    return GetOpenDefinition();
}

using Bindings = ContainerObjectBindings<OpenContainer, kStatusNoDialogOpen>;

// New objects go to the definition the top canvas works on, at no page offset; a document is needed.
bool GetOpenDialogTarget(lua_State* L, RuntimeObjectTarget& target)
{
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    CKivoraMenuDialog* pDefinition = pCanvas != nullptr ? pCanvas->GetActiveDefinition() : nullptr;
    if (pDefinition == nullptr || GetRuntimeDoc(L) == nullptr)
        return false;
    target.pContainer = pDefinition;
    target.bRedraw = pCanvas->IsRedrawEnabled();
    target.pToolTips = &pCanvas->GetObjectToolTips();
    target.pWnd = pCanvas;
    target.pageOffset = CPoint(0, 0);
    return true;
}

int CreateObject(lua_State* L) { return CreateObjectBinding(L, GetOpenDialogTarget, kStatusNoDialogOpen); }

int GetSize(lua_State* L)
{
    CallAppResetLastError(L);
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    if (pCanvas == nullptr || !pCanvas->IsWindow()) {
        lua_pushnil(L);
        CallAppSetLastError(L, kStatusNoDialogOpen);
        return 1;
    }
    RECT rect{};
    ::GetClientRect(pCanvas->GetSafeHwnd(), &rect);
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, rect.right - rect.left);
    lua_setfield(L, -2, "Width");
    lua_pushnumber(L, rect.bottom - rect.top);
    lua_setfield(L, -2, "Height");
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetWndHandle(lua_State* L)
{
    CallAppResetLastError(L);
    double dHandle = -1;
    int nStatus = kStatusSuccess;
    if (CPageDialog* pDialog = GetTopPageDialog()) {
        if (pDialog->IsWindow())
            dHandle = static_cast<double>(reinterpret_cast<UINT_PTR>(pDialog->GetSafeHwnd()));
        else
            nStatus = kStatusNoDialogWindow;
    }
    lua_pushnumber(L, dHandle);
    CallAppSetLastError(L, nStatus);
    return 1;
}

}  // namespace

const luaL_Reg g_DialogExLibrary[] = {
    {"ClickObject", Bindings::ClickObject},
    {"CreateObject", CreateObject},
    {"DeleteObject", Bindings::DeleteObject},
    {"EnumerateObjects", Bindings::EnumerateObjects},
    {"GetFocus", Bindings::GetFocus},
    {"GetObjectType", Bindings::GetObjectType},
    {"GetObjectScript", Bindings::GetObjectScript},
    {"GetRadioValue", Bindings::GetRadioValue},
    {"GetSize", GetSize},
    {"GetWndHandle", GetWndHandle},
    {"Redraw", Redraw},
    {"SetFocus", Bindings::SetFocus},
    {"SetObjectScript", Bindings::SetObjectScript},
    {"SetObjectZOrder", Bindings::SetObjectZOrder},
    {"StartTimer", StartTimer},
    {"StopTimer", StopTimer},
    {"SetRadioValue", Bindings::SetRadioValue},
    {"Print", DialogExPrint},
    {"Show", Show},
    {"Close", Close},
    {"SetRedraw", SetRedraw},
    {nullptr, nullptr},
};
