#include "services/StatusDlgLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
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

// The status at the end of a call: the failure code when the work failed, else 0.
void Report(lua_State* L, bool bDone, int nFailure)
{
    CallAppSetLastError(L, bDone ? kStatusSuccess : nFailure);
}

// The dialog for the reading functions; null while there is none.
CKoLUAStatusDlg* ExistingDialog(lua_State* L)
{
    CStatusDlgService* pService = CStatusDlgService::FromState(L);
    return pService != nullptr ? pService->GetDialog() : nullptr;
}

// StatusDlg.Show ([icon [, cancelled]]): icon codes outside 0..64 count as 0.
int Show(lua_State* L)
{
    CallAppResetLastError(L);
    int nIcon = TruncateToInt(GetOptNumberArg(L, 1, 0));
    if (nIcon < 0 || nIcon > 64)
        nIcon = 0;
    const bool bCancelled = GetGivenBooleanArg(L, 2, false);
    Report(L, Guarded(L, [&](CStatusDlgService& service) { return service.Show(nIcon, bCancelled); }),
           kStatusDlgShowFailed);
    return 0;
}

// StatusDlg.Hide (): the dialog and every setting go.
int Hide(lua_State* L)
{
    CallAppResetLastError(L);
    Guarded(L, [](CStatusDlgService& service) {
        service.Hide();
        return true;
    });
    Report(L, true, 0);
    return 0;
}

int SetTitle(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    Report(L, Guarded(L, [&](CStatusDlgService& service) { return service.SetTitle(pszText); }),
           kStatusDlgTitleFailed);
    return 0;
}

int SetMessage(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    Report(L, Guarded(L, [&](CStatusDlgService& service) { return service.SetMessage(pszText); }),
           kStatusDlgMessageFailed);
    return 0;
}

int SetStatusText(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    Report(L, Guarded(L, [&](CStatusDlgService& service) { return service.SetStatusText(pszText); }),
           kStatusDlgStatusTextFailed);
    return 0;
}

int SetMeterRange(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const int nLow = TruncateToInt(GetNumberArg(L, 1));
    const int nHigh = TruncateToInt(GetNumberArg(L, 2));
    Report(L, Guarded(L, [&](CStatusDlgService& service) { return service.SetMeterRange(nLow, nHigh); }),
           kStatusDlgMeterRangeFailed);
    return 0;
}

int SetMeterPos(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const int nPos = TruncateToInt(GetNumberArg(L, 1));
    Report(L, Guarded(L, [&](CStatusDlgService& service) { return service.SetMeterPos(nPos); }),
           kStatusDlgMeterPosFailed);
    return 0;
}

// StatusDlg.GetMeterPos () -> the meter's position; -1 (1407) without a dialog.
int GetMeterPos(lua_State* L)
{
    CallAppResetLastError(L);
    CKoLUAStatusDlg* pDialog = ExistingDialog(L);
    lua_pushnumber(L, pDialog != nullptr ? pDialog->GetMeterPos() : -1);
    Report(L, pDialog != nullptr, kStatusDlgNone);
    return 1;
}

// StatusDlg.ShowCancelButton ([show [, caption]]): shown with "Cancel" by default.
int ShowCancelButton(lua_State* L)
{
    CallAppResetLastError(L);
    const bool bShow = GetGivenBooleanArg(L, 1, true);
    const char* pszCaption = GetGivenStringArg(L, 2, "Cancel");
    Guarded(L, [&](CStatusDlgService& service) { return service.ShowCancelButton(bShow, pszCaption); });
    Report(L, true, 0);
    return 0;
}

// StatusDlg.IsCancelled () -> the cancelled flag; false (1407) without a dialog.
int IsCancelled(lua_State* L)
{
    CallAppResetLastError(L);
    CKoLUAStatusDlg* pDialog = ExistingDialog(L);
    lua_pushboolean(L, pDialog != nullptr && pDialog->IsCancelled());
    Report(L, pDialog != nullptr, kStatusDlgNone);
    return 1;
}

int SetCancelled(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const bool bCancelled = GetBooleanArg(L, 1);
    Guarded(L, [&](CStatusDlgService& service) { return service.SetCancelled(bCancelled); });
    Report(L, true, 0);
    return 0;
}

// StatusDlg.GetAutoSize () -> the auto-size flag; true while there is no dialog.
int GetAutoSize(lua_State* L)
{
    CallAppResetLastError(L);
    CKoLUAStatusDlg* pDialog = ExistingDialog(L);
    lua_pushboolean(L, pDialog == nullptr || pDialog->GetAutoSize());
    Report(L, true, 0);
    return 1;
}

int SetAutoSize(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const bool bAutoSize = GetBooleanArg(L, 1);
    Guarded(L, [&](CStatusDlgService& service) { return service.SetAutoSize(bAutoSize); });
    Report(L, true, 0);
    return 0;
}

// StatusDlg.ShowProgressMeter ([show]): shown by default.
int ShowProgressMeter(lua_State* L)
{
    CallAppResetLastError(L);
    const bool bShow = GetGivenBooleanArg(L, 1, true);
    Guarded(L, [&](CStatusDlgService& service) { return service.ShowMeter(bShow); });
    Report(L, true, 0);
    return 0;
}

}  // namespace

const luaL_Reg g_StatusDlgLibrary[] = {
    {"Show", Show},
    {"Hide", Hide},
    {"SetTitle", SetTitle},
    {"SetMessage", SetMessage},
    {"SetStatusText", SetStatusText},
    {"SetMeterRange", SetMeterRange},
    {"SetMeterPos", SetMeterPos},
    {"GetMeterPos", GetMeterPos},
    {"ShowCancelButton", ShowCancelButton},
    {"IsCancelled", IsCancelled},
    {"SetCancelled", SetCancelled},
    {"GetAutoSize", GetAutoSize},
    {"SetAutoSize", SetAutoSize},
    {"ShowProgressMeter", ShowProgressMeter},
    {nullptr, nullptr},
};
