// The DialogEx library: the project's own dialogs (pages shown as modal dialogs) shown and closed
// by scripts, and the functions that work on the dialog open on top: its objects, timers, drawing,
// size, window and printing.
#include "services/DialogExLibrary.h"

#include <windows.h>

#include <memory>

#include <lua.hpp>

#include "core/PageDialog.h"
#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "core/ScriptTraceback.h"
#include "objects/MenuDialog.h"
#include "platform/classlib/winapp.h"
#include "services/ObjectOperations.h"
#include "services/RuntimeObjectFactory.h"
#include "services/PrintBindings.h"

namespace {

// Default timer ID and interval, used when the argument is absent, the ID is 0 or the interval is
// below 1.
constexpr UINT kDefaultTimerId = 10;
constexpr UINT kDefaultTimerMs = 1000;

// The definition the open dialog on top works on; null when no dialog is open.
CKivoraMenuDialog* GetOpenDefinition()
{
    // The top canvas's active definition, or null when no canvas is open.
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    return pCanvas != nullptr ? pCanvas->GetActiveDefinition() : nullptr;
}


// Returns a status and, on success, pushes the dialog's DoModal result; a position is used only
// when both arguments 3 and 4 are present, so an x alone lets the dialog place itself.
int Show(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bRelative = args.BooleanIfGiven(2, true);
    const bool bPosition = args.IsPresent(3) && args.IsPresent(4);
    const CPoint position(bPosition ? args.Integer(3) : 0, bPosition ? args.Integer(4) : 0);

    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pDoc == nullptr)
        return kStatusNoSuchDialog;
    // No project dialog may open while the status dialog is showing.
    if (pDoc->GetEngine().IsStatusDlgShowing())
        return kStatusShowDuringStatusDlg;
    CKivoraMenuDialog* pDefinition = pDoc->FindDialog(pszName);
    if (pDefinition == nullptr)
        return kStatusNoSuchDialog;
    // A definition already showing cannot be opened a second time.
    if (pDefinition->IsShowing())
        return kStatusDialogShowing;
    // The open dialog on top becomes the parent so nested dialogs stack; with none open, the main
    // window is used.
    CWnd* pParent = GetTopPageDialog();
    if (pParent == nullptr)
        pParent = AfxGetMainWnd();
    // Scripts of the dialog run inside the modal loop; they report their own errors, so no error
    // leaves this frame while the dialog object lives.
    auto pDialog = std::make_unique<CPageDialog>(*pDoc, *pDefinition, pParent, bPosition ? &position : nullptr, bRelative);
    // DoModal blocks until the dialog ends; its result is pushed as a number.
    lua_pushnumber(L, static_cast<int>(pDialog->DoModal()));
    return kStatusSuccess;
}

int Close(lua_State* L, CScriptArgs args)
{
    const int nResult = args.IntegerIfGiven(1, 0);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pDoc != nullptr && pDoc->GetEngine().IsStatusDlgShowing())
        return kStatusCloseDuringStatusDlg;
    // No canvas means no open dialog, checked before looking for the dialog itself.
    if (GetTopPageDialogWnd() == nullptr)
        return kStatusNoDialogOpen;
    if (CPageDialog* pDialog = GetTopPageDialog()) {
        pDialog->EndDialogIfAllowed(nResult);
        // The calling script ends here, silently, whether or not the close was allowed.
        lua_pushstring(L, kSilentStopMessage);
        // lua_error does not return; the message marks the stop as silent.
        return lua_error(L);
    }
    // Reached when a canvas exists but no page dialog is found.
    return kStatusSuccess;
}

int StartTimer(lua_State*, CScriptArgs args)
{
    int nInterval = args.IntegerIfGiven(1, static_cast<int>(kDefaultTimerMs));
    int nID = args.IntegerIfGiven(2, static_cast<int>(kDefaultTimerId));
    // For example, StartTimer(0, 0) starts timer 10 at 1000 ms.
    if (nInterval < 1)
        nInterval = static_cast<int>(kDefaultTimerMs);
    if (nID == 0)
        nID = static_cast<int>(kDefaultTimerId);
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    if (pCanvas != nullptr)
        pCanvas->StartTimer(static_cast<UINT>(nID), static_cast<UINT>(nInterval));
    return pCanvas != nullptr ? kStatusSuccess : kStatusNoDialogOpen;
}

int StopTimer(lua_State*, CScriptArgs args)
{
    int nID = args.IntegerIfGiven(1, static_cast<int>(kDefaultTimerId));
    if (nID == 0)
        nID = static_cast<int>(kDefaultTimerId);
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    if (pCanvas != nullptr)
        pCanvas->StopTimer(static_cast<UINT>(nID));
    return pCanvas != nullptr ? kStatusSuccess : kStatusNoDialogOpen;
}

int Redraw(lua_State*, CScriptArgs)
{
    // Called even when no dialog is open; the status is always success.
    RedrawWindowNow(GetTopPageDialogWnd());
    return kStatusSuccess;
}

int SetRedraw(lua_State*, CScriptArgs args)
{
    const bool bEnabled = args.BooleanIfGiven(1, true);
    CKivoraMenuDialog* pDefinition = GetOpenDefinition();
    if (pDefinition == nullptr)
        return kStatusNoDialogOpen;
    // The flag is stored on the definition, so objects created later read it through the canvas.
    pDefinition->SetRedrawEnabled(bEnabled);
    // Disabling only records the flag; re-enabling also repaints at once.
    if (!bEnabled)
        return kStatusSuccess;
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    if (pCanvas == nullptr || !pCanvas->IsWindow())
        return kStatusNoDialogOpen;
    RedrawWindowNow(pCanvas);
    return kStatusSuccess;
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
    // New objects draw themselves only while the canvas allows redrawing.
    target.bRedraw = pCanvas->IsRedrawEnabled();
    target.pToolTips = &pCanvas->GetObjectToolTips();
    target.pWnd = pCanvas;
    target.pageOffset = CPoint(0, 0);
    return true;
}

int CreateObject(lua_State* L, CScriptArgs args)
{
    return CreateObjectBinding(L, args, GetOpenDialogTarget, kStatusNoDialogOpen);
}

int GetSize(lua_State* L, CScriptArgs)
{
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    if (pCanvas == nullptr || !pCanvas->IsWindow())
        return kStatusNoDialogOpen;
    RECT rect{};
    ::GetClientRect(pCanvas->GetSafeHwnd(), &rect);
    // Pushes a table {Width, Height} from the canvas's client rectangle in pixels.
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, rect.right - rect.left);
    lua_setfield(L, -2, "Width");
    lua_pushnumber(L, rect.bottom - rect.top);
    lua_setfield(L, -2, "Height");
    return kStatusSuccess;
}

int GetWndHandle(lua_State* L, CScriptArgs)
{
    CPageDialog* pDialog = GetTopPageDialog();
    // With no dialog open, returns success without pushing a value.
    if (pDialog == nullptr)
        return kStatusSuccess;
    if (!pDialog->IsWindow())
        return kStatusNoDialogWindow;
    // The window handle is pushed as a number.
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<UINT_PTR>(pDialog->GetSafeHwnd())));
    return kStatusSuccess;
}

}  // namespace

// The object functions come from the shared bindings, with the open dialog's definition as
// container.
const luaL_Reg g_DialogExLibrary[] = {
    {"ClickObject", Bindings::ClickObject},
    {"CreateObject", LibraryFunction<CreateObject, 3>},
    {"DeleteObject", Bindings::DeleteObject},
    {"EnumerateObjects", Bindings::EnumerateObjects},
    {"GetFocus", Bindings::GetFocus},
    {"GetObjectType", Bindings::GetObjectType},
    {"GetObjectScript", Bindings::GetObjectScript},
    {"GetRadioValue", Bindings::GetRadioValue},
    {"GetSize", LibraryFunction<GetSize, 0, PushNil>},
    {"GetWndHandle", LibraryFunction<GetWndHandle, 0, PushMinusOne>},
    {"Redraw", LibraryFunction<Redraw, 0>},
    {"SetFocus", Bindings::SetFocus},
    {"SetObjectScript", Bindings::SetObjectScript},
    {"SetObjectZOrder", Bindings::SetObjectZOrder},
    {"StartTimer", LibraryFunction<StartTimer, 0>},
    {"StopTimer", LibraryFunction<StopTimer, 0>},
    {"SetRadioValue", Bindings::SetRadioValue},
    {"Print", LibraryFunction<DialogExPrint, 0>},
    {"Show", LibraryFunction<Show, 1, PushMinusOne>},
    {"Close", LibraryFunction<Close, 0, PushFalse>},
    {"SetRedraw", LibraryFunction<SetRedraw, 0>},
    {nullptr, nullptr},
};
