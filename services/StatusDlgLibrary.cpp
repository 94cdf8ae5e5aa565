// The StatusDlg library: the status dialog that scripts show during long work (title, message,
// status text, progress meter and a cancel button), kept by the status dialog service.
#include "services/StatusDlgLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "services/LUAStatusDlg.h"
#include "services/StatusDlgService.h"

namespace {

// The service's work with its result; an exception (no memory) counts as a failure, so that none
// crosses into the interpreter.
template <class Work>
bool Guarded(lua_State* L, Work work)
{
    try {
        CStatusDlgService* pService = CStatusDlgService::FromState(L);
        return pService != nullptr && work(*pService);
    } catch (...) {
        return false;
    }
}

// The status of a call whose work may fail: the failure code when it did, else 0.
int StatusOf(bool bDone, int nFailure)
{
    return bDone ? kStatusSuccess : nFailure;
}

// The dialog for the reading functions; null while there is none.
CKoLUAStatusDlg* ExistingDialog(lua_State* L)
{
    CStatusDlgService* pService = CStatusDlgService::FromState(L);
    return pService != nullptr ? pService->GetDialog() : nullptr;
}

// StatusDlg.Show ([icon [, cancelled]]): icon codes outside 0..64 count as 0.
int Show(lua_State* L, CScriptArgs args)
{
    int nIcon = args.IntegerIfPresent(1, 0);
    if (nIcon < 0 || nIcon > 64)
        nIcon = 0;
    const bool bCancelled = args.BooleanIfGiven(2, false);
    return StatusOf(Guarded(L, [&](CStatusDlgService& service) { return service.Show(nIcon, bCancelled); }),
                    kStatusDlgShowFailed);
}

// StatusDlg.Hide (): the dialog and every setting go.
int Hide(lua_State* L, CScriptArgs)
{
    Guarded(L, [](CStatusDlgService& service) {
        service.Hide();
        return true;
    });
    return kStatusSuccess;
}

int SetTitle(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    return StatusOf(Guarded(L, [&](CStatusDlgService& service) { return service.SetTitle(pszText); }),
                    kStatusDlgTitleFailed);
}

int SetMessage(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    return StatusOf(Guarded(L, [&](CStatusDlgService& service) { return service.SetMessage(pszText); }),
                    kStatusDlgMessageFailed);
}

int SetStatusText(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    return StatusOf(Guarded(L, [&](CStatusDlgService& service) { return service.SetStatusText(pszText); }),
                    kStatusDlgStatusTextFailed);
}

int SetMeterRange(lua_State* L, CScriptArgs args)
{
    const int nLow = args.Integer(1);
    const int nHigh = args.Integer(2);
    return StatusOf(Guarded(L, [&](CStatusDlgService& service) { return service.SetMeterRange(nLow, nHigh); }),
                    kStatusDlgMeterRangeFailed);
}

int SetMeterPos(lua_State* L, CScriptArgs args)
{
    const int nPos = args.Integer(1);
    return StatusOf(Guarded(L, [&](CStatusDlgService& service) { return service.SetMeterPos(nPos); }),
                    kStatusDlgMeterPosFailed);
}

// StatusDlg.GetMeterPos () -> the meter's position; -1 (1407) without a dialog.
int GetMeterPos(lua_State* L, CScriptArgs)
{
    CKoLUAStatusDlg* pDialog = ExistingDialog(L);
    if (pDialog == nullptr)
        return kStatusDlgNone;
    lua_pushnumber(L, pDialog->GetMeterPos());
    return kStatusSuccess;
}

// StatusDlg.ShowCancelButton ([show [, caption]]): shown with "Cancel" by default.
int ShowCancelButton(lua_State* L, CScriptArgs args)
{
    const bool bShow = args.BooleanIfGiven(1, true);
    const char* pszCaption = args.TextIfGiven(2, "Cancel");
    Guarded(L, [&](CStatusDlgService& service) { return service.ShowCancelButton(bShow, pszCaption); });
    return kStatusSuccess;
}

// StatusDlg.IsCancelled () -> the cancelled flag; false (1407) without a dialog.
int IsCancelled(lua_State* L, CScriptArgs)
{
    CKoLUAStatusDlg* pDialog = ExistingDialog(L);
    if (pDialog == nullptr)
        return kStatusDlgNone;
    lua_pushboolean(L, pDialog->IsCancelled());
    return kStatusSuccess;
}

int SetCancelled(lua_State* L, CScriptArgs args)
{
    const bool bCancelled = args.Boolean(1);
    Guarded(L, [&](CStatusDlgService& service) { return service.SetCancelled(bCancelled); });
    return kStatusSuccess;
}

// StatusDlg.GetAutoSize () -> the auto-size flag; true while there is no dialog.
int GetAutoSize(lua_State* L, CScriptArgs)
{
    CKoLUAStatusDlg* pDialog = ExistingDialog(L);
    lua_pushboolean(L, pDialog == nullptr || pDialog->GetAutoSize());
    return kStatusSuccess;
}

int SetAutoSize(lua_State* L, CScriptArgs args)
{
    const bool bAutoSize = args.Boolean(1);
    Guarded(L, [&](CStatusDlgService& service) { return service.SetAutoSize(bAutoSize); });
    return kStatusSuccess;
}

// StatusDlg.ShowProgressMeter ([show]): shown by default.
int ShowProgressMeter(lua_State* L, CScriptArgs args)
{
    const bool bShow = args.BooleanIfGiven(1, true);
    Guarded(L, [&](CStatusDlgService& service) { return service.ShowMeter(bShow); });
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_StatusDlgLibrary[] = {
    {"Show", LibraryFunction<Show, 0>},
    {"Hide", LibraryFunction<Hide, 0>},
    {"SetTitle", LibraryFunction<SetTitle, 1>},
    {"SetMessage", LibraryFunction<SetMessage, 1>},
    {"SetStatusText", LibraryFunction<SetStatusText, 1>},
    {"SetMeterRange", LibraryFunction<SetMeterRange, 2>},
    {"SetMeterPos", LibraryFunction<SetMeterPos, 1>},
    {"GetMeterPos", LibraryFunction<GetMeterPos, 0, PushMinusOne>},
    {"ShowCancelButton", LibraryFunction<ShowCancelButton, 0>},
    {"IsCancelled", LibraryFunction<IsCancelled, 0, PushFalse>},
    {"SetCancelled", LibraryFunction<SetCancelled, 1>},
    {"GetAutoSize", LibraryFunction<GetAutoSize, 0, PushTrue>},
    {"SetAutoSize", LibraryFunction<SetAutoSize, 1>},
    {"ShowProgressMeter", LibraryFunction<ShowProgressMeter, 0>},
    {nullptr, nullptr},
};
