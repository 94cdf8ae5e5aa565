// The Web script library. Every call into the browser goes through the object, which turns the
// browser's refusals into results; a refused call reports 1115 and the script goes on.
#include "scriptlib/objects/WebLibrary.h"

#include <cstdint>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/ScriptBinding.h"
#include "objects/HostedControl.h"
#include "objects/WebObject.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindWeb, true>;
using BrowserCall = CKivoraWebObject::BrowserCall;

CKivoraWebObject* FindWeb(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraWebObject>(L, pszName, kKindWeb);
}

int CallStatus(BrowserCall call)
{
    return call == BrowserCall::Failed ? kStatusControlCallFailed : kStatusSuccess;
}

// A function of one argument, the name, that makes one browser call.
int SimpleCall(lua_State* L, BrowserCall (CKivoraWebObject::*pfnCall)())
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraWebObject* pWeb = FindWeb(L, GetStringArg(L, 1));
    return OnFoundObjectOf(L, pWeb, nullptr, [&](CKivoraWebObject& web) { return CallStatus((web.*pfnCall)()); });
}

int LoadURL(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const char* pszAddress = GetStringArg(L, 2);
    CKivoraWebObject* pWeb = FindWeb(L, pszName);
    return OnFoundObjectOf(L, pWeb, nullptr, [&](CKivoraWebObject& web) {
        if (!web.m_nEnabled)
            return kStatusWebObjectDisabled;
        web.m_strURL = ResolveRelativePath(pszAddress);
        return CallStatus(web.Navigate(web.m_strURL));
    });
}

int LoadHTML(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strHtml = GetStringArg(L, 2);
    CKivoraWebObject* pWeb = FindWeb(L, pszName);
    bool bLoaded = false;
    const int nResults = OnFoundObjectOf(L, pWeb, nullptr, [&](CKivoraWebObject& web) {
        if (web.GetLiveBrowser() == nullptr)
            return kStatusWebNoBrowserWindow;
        bLoaded = web.LoadHTML(strHtml);
        return kStatusSuccess;
    });
    lua_pushboolean(L, bLoaded ? 1 : 0);
    return nResults + 1;
}

int Back(lua_State* L)
{
    return SimpleCall(L, &CKivoraWebObject::GoBack);
}

int Forward(lua_State* L)
{
    return SimpleCall(L, &CKivoraWebObject::GoForward);
}

int Refresh(lua_State* L)
{
    return SimpleCall(L, &CKivoraWebObject::Refresh);
}

int Stop(lua_State* L)
{
    return SimpleCall(L, &CKivoraWebObject::Stop);
}

int Print(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    // Given whenever the position exists: an explicit nil is the boolean argument error.
    const bool bNoPrompt = lua_gettop(L) >= 2 ? GetBooleanArg(L, 2) : true;
    CKivoraWebObject* pWeb = FindWeb(L, pszName);
    return OnFoundObjectOf(L, pWeb, nullptr, [&](CKivoraWebObject& web) { return CallStatus(web.Print(bNoPrompt)); });
}

int GetURL(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraWebObject* pWeb = FindWeb(L, GetStringArg(L, 1));
    CString strURL;
    const int nResults = OnFoundObjectOf(L, pWeb, nullptr, [&](CKivoraWebObject& web) {
        const BrowserCall call = web.GetLocationURL(strURL);
        if (call != BrowserCall::Done)
            strURL.Empty();
        return CallStatus(call);
    });
    PushText(L, strURL);
    return nResults + 1;
}

int SetSilent(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bSilent = GetOptBooleanArg(L, 2, true);
    CKivoraWebObject* pWeb = FindWeb(L, pszName);
    return OnFoundObjectOf(L, pWeb, nullptr, [&](CKivoraWebObject& web) { return CallStatus(web.SetSilent(bSilent)); });
}

int IsSilent(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraWebObject* pWeb = FindWeb(L, GetStringArg(L, 1));
    bool bSilent = false;
    const int nResults =
        OnFoundObjectOf(L, pWeb, nullptr, [&](CKivoraWebObject& web) { return CallStatus(web.IsSilent(bSilent)); });
    lua_pushboolean(L, bSilent ? 1 : 0);
    return nResults + 1;
}

// The address the browser shows, else the stored one.
CString CurrentAddress(const CKivoraWebObject& web)
{
    CString strURL;
    return web.GetLocationURL(strURL) == BrowserCall::Done ? strURL : web.m_strURL;
}

int GetProperties(lua_State* L)
{
    CKivoraWebObject* pWeb = BeginGetProperties(L, FindWeb);
    if (pWeb == nullptr)
        return 1;
    lua_newtable(L);
    if (pWeb->GetLiveBrowser() != nullptr) {
        CString strURL;
        if (pWeb->GetLocationURL(strURL) != BrowserCall::Done)
            strURL.Empty();
        SetTableString(L, "URL", strURL);
    }
    SetTableBoolean(L, "ShowBorder", pWeb->GetShowBorder());
    SetTableBoolean(L, "ShowScrollbars", pWeb->GetShowScrollbars());
    PushCommonProperties(L, pWeb, kKeysVisible);
    const CWnd* pBrowser = pWeb->GetWnd(false);
    SetTableWindowHandle(L, pBrowser);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetProperties(lua_State* L)
{
    CKivoraWebObject* pWeb = BeginSetProperties(L, FindWeb);
    if (pWeb == nullptr)
        return 0;
    const bool bRedraw = IsObjectRedrawEnabled(*pWeb);
    const CRect rectBefore = pWeb->m_rect;
    CString strAddress = CurrentAddress(*pWeb);
    bool bReload = false;
    {
        CCommonPropertyWriter writer(pWeb, kKeysVisible, nullptr, nullptr);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) {
            if (writer.Apply(L, pszKey, nValue))
                return;
            const CString strKey(pszKey);
            bool bFlag = false;
            if (strKey == "URL") {
                CString strURL;
                if (lua_type(L, nValue) == LUA_TSTRING && ReadTextValue(L, nValue, strURL)) {
                    strAddress = strURL;
                    bReload = true;
                }
            } else if ((strKey == "ShowBorder" || strKey == "ShowScrollbars") && ReadBooleanValue(L, nValue, bFlag)) {
                // The browser goes; the address it showed comes back in the new one.
                strAddress = CurrentAddress(*pWeb);
                if (strKey == "ShowBorder")
                    pWeb->SetShowBorder(bFlag);
                else
                    pWeb->SetShowScrollbars(bFlag);
                bReload = true;
            }
        });
        if (writer.IsRectChanged()) {
            if (CWnd* pBrowser = pWeb->GetWnd(true)) {
                const CRect& rect = pWeb->m_rect;
                pBrowser->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
            }
            pWeb->RememberLayout();
        }
    }
    int nStatus = kStatusSuccess;
    if (bReload && pWeb->m_nEnabled) {
        pWeb->m_strURL = ResolveRelativePath(strAddress);
        nStatus = CallStatus(pWeb->Navigate(pWeb->m_strURL));
    }
    if (bRedraw) {
        if (rectBefore != pWeb->m_rect)
            RedrawObjectRect(*pWeb, rectBefore);
        // A released browser is created again by this paint.
        RedrawObjectRect(*pWeb, pWeb->m_rect);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

const luaL_Reg g_WebLibrary[] = {
    {"LoadURL", LoadURL},
    {"LoadHTML", LoadHTML},
    {"Back", Back},
    {"Forward", Forward},
    {"Refresh", Refresh},
    {"Stop", Stop},
    {"Print", Print},
    {"GetURL", GetURL},
    {"SetSilent", SetSilent},
    {"IsSilent", IsSilent},
    {"GetProperties", GetProperties},
    {"SetProperties", SetProperties},
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {nullptr, nullptr},
};
