/*
 * Keeps one status dialog for each interpreter inside a service object whose pointer sits in a
 * full userdata stored in the Lua registry, and the userdata's __gc deletes the service when the
 * interpreter closes. Every setter goes through Create, which reuses a live dialog or makes a
 * hidden one with no icon. Hide takes the dialog out of the service and destroys its window, so
 * the next setter builds a fresh dialog with default settings. The showing flag lives in the
 * script context rather than in the service. Most setters let waiting messages run, so the user
 * and the other windows can act during a script's long work.
 */
#include "services/StatusDlgService.h"

#include <windows.h>

#include <lua.hpp>

#include <new>

#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/ScriptContext.h"
#include "platform/classlib/winapp.h"
#include "services/LUAStatusDlg.h"
#include "util/MessagePump.h"

namespace {

// Only the address of this byte is used, as the light userdata key of the registry slot; its value
// is never read.
const char g_serviceKey = 0;  // its address keys the service's box in the registry

// The __gc of the box: argument 1 is the userdata that holds the service pointer. Nulling that
// pointer after the delete means a repeated collection deletes nothing.
int CollectService(lua_State* L)
{
    auto** ppService = static_cast<CStatusDlgService**>(lua_touserdata(L, 1));
    if (ppService != nullptr) {
        delete *ppService;
        *ppService = nullptr;
    }
    return 0;
}

// The window that holds the user's attention: the innermost open project dialog, else the main
// window; null when neither exists.
CWnd* ActiveContainerWindow()
{
    // A project dialog wins over the main window, and the IsWindow checks skip wrappers whose
    // windows are already gone.
    if (CWnd* pCanvas = GetTopPageDialogWnd(); pCanvas != nullptr && pCanvas->IsWindow())
        return pCanvas;
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && pMain->IsWindow() ? pMain : nullptr;
}

HWND MainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && pMain->IsWindow() ? pMain->m_hWnd : nullptr;
}

// The long operation that reports to the dialog lets the user and the other windows act.
void LetWaitingMessagesRun()
{
    PumpWaitingMessages(PumpRule::ApplicationPump);
}

}  // namespace

CStatusDlgService::CStatusDlgService(CScriptContext* pContext) : m_pContext(pContext) {}

CStatusDlgService::~CStatusDlgService() = default;

CStatusDlgService* CStatusDlgService::FromState(lua_State* L)
{
    // Pushes the key, lets rawget replace it with the slot's value, and pops that value, so the
    // stack ends where it began. A nil slot makes lua_touserdata return null, which is how the
    // first call knows it must build the service.
    lua_pushlightuserdata(L, const_cast<char*>(&g_serviceKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto** ppService = static_cast<CStatusDlgService**>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (ppService != nullptr)
        return *ppService;
    // The box closes the service (and its dialog) when the interpreter closes.
    auto* pService = new (std::nothrow) CStatusDlgService(CScriptContext::FromState(L));
    // Out of memory gives null instead of an exception, and Guarded in the library counts null as
    // a failed call.
    if (pService == nullptr)
        return nullptr;
    // Stack trace: key, box, new table; setfield moves __gc into the table, setmetatable pops the
    // table onto the box, and rawset pops key and box into the registry, leaving the stack
    // balanced.
    lua_pushlightuserdata(L, const_cast<char*>(&g_serviceKey));
    ppService = static_cast<CStatusDlgService**>(lua_newuserdata(L, sizeof(CStatusDlgService*)));
    *ppService = pService;
    lua_newtable(L);
    lua_pushcfunction(L, CollectService);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return pService;
}

bool CStatusDlgService::IsShowing() const
{
    return m_pContext != nullptr && m_pContext->IsStatusDlgShowing();
}

void CStatusDlgService::SetShowingFlag(bool bShowing)
{
    if (m_pContext != nullptr)
        m_pContext->SetStatusDlgShowing(bShowing);
}

CKoLUAStatusDlg* CStatusDlgService::Create(int nIconCode)
{
    // A dialog is reused only while its window still exists.
    if (m_pDialog != nullptr && m_pDialog->IsWindow())
        return m_pDialog.get();
    // A dialog whose window went with its owner (a project dialog that closed) is made afresh.
    m_pDialog.reset();
    auto pDialog = std::make_unique<CKoLUAStatusDlg>(nIconCode);
    // The focus is read before the window is made, so that it can be put back afterwards.
    HWND hFocus = ::GetFocus();
    CWnd* pContainer = ActiveContainerWindow();
    // On failure the unshown object is freed here and m_pDialog stays null, so the next call tries
    // again.
    if (!pDialog->CreateHidden(pContainer))
        return nullptr;
    // Every fresh dialog starts with the range 0 to 100, so a script that only sets positions sees
    // a percentage.
    pDialog->SetMeterRange(0, 100);
    // Making the dialog leaves the focus where the user had it.
    if (hFocus != nullptr && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
    else if (pContainer != nullptr)
        pContainer->SetFocus();
    pDialog->CentreOn(MainWindow());
    pDialog->RecalcLayout();
    m_pDialog = std::move(pDialog);
    return m_pDialog.get();
}

bool CStatusDlgService::Show(int nIconCode, bool bCancelled)
{
    CKoLUAStatusDlg* pDialog = Create(nIconCode);
    if (pDialog == nullptr)
        return false;
    // Create applies the icon only to a dialog it builds; setting it here also changes an existing
    // dialog, and the layout is recomputed for it.
    pDialog->SetIconCode(nIconCode);
    pDialog->RecalcLayout();
    pDialog->ShowWindow(SW_SHOWNORMAL);
    pDialog->SetCancelled(bCancelled);
    SetShowingFlag(true);
    pDialog->CentreOn(MainWindow());
    return true;
}

void CStatusDlgService::Hide()
{
    if (m_pDialog == nullptr)
        return;
    // The flag is cleared before the window goes, so the context no longer reports the dialog as
    // showing.
    SetShowingFlag(false);
    // Out of the service first: whatever runs while the window goes finds no dialog.
    std::unique_ptr<CKoLUAStatusDlg> pDialog = std::move(m_pDialog);
    // A window already destroyed with its owner is skipped; the object itself is freed when
    // pDialog leaves scope.
    if (pDialog->IsWindow()) {
        pDialog->ShowWindow(SW_HIDE);
        pDialog->DestroyWindow();
    }
}

bool CStatusDlgService::SetTitle(const CString& strText)
{
    // A dialog that this makes has no icon; only Show sets one.
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->SetTitle(strText);
    LetWaitingMessagesRun();
    return true;
}

bool CStatusDlgService::SetMessage(const CString& strText)
{
    // Unlike the other text setters, this one lets messages run before the dialog is made or
    // changed.
    LetWaitingMessagesRun();
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->SetMessage(strText);
    return true;
}

bool CStatusDlgService::SetStatusText(const CString& strText)
{
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->SetStatusText(strText);
    LetWaitingMessagesRun();
    return true;
}

bool CStatusDlgService::SetMeterRange(int nLow, int nHigh)
{
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->SetMeterRange(nLow, nHigh);
    LetWaitingMessagesRun();
    return true;
}

bool CStatusDlgService::SetMeterPos(int nPos)
{
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->SetMeterPos(nPos);
    LetWaitingMessagesRun();
    return true;
}

bool CStatusDlgService::ShowMeter(bool bShow)
{
    // ShowMeter, ShowCancelButton, SetCancelled and SetAutoSize do not let messages run.
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->ShowMeter(bShow);
    return true;
}

bool CStatusDlgService::ShowCancelButton(bool bShow, const CString& strCaption)
{
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->ShowCancelButton(bShow, strCaption);
    return true;
}

bool CStatusDlgService::SetCancelled(bool bCancelled)
{
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->SetCancelled(bCancelled);
    return true;
}

bool CStatusDlgService::SetAutoSize(bool bAutoSize)
{
    CKoLUAStatusDlg* pDialog = Create(0);
    if (pDialog == nullptr)
        return false;
    pDialog->SetAutoSize(bAutoSize);
    return true;
}
