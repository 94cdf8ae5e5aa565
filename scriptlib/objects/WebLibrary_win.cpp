// The Web script library: project scripts navigate, load, print and silence the browsers of the
// Web objects of pages and dialogs, read or set their property tables and move, show and enable
// them. Every call into the browser goes through the object, which turns the
// browser's refusals into results; a refused call reports 1115 and the script goes on.
#include "scriptlib/objects/WebLibrary.h"

#include <cstdint>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/LibraryCall.h"
#include "objects/HostedControl.h"
#include "objects/WebObject.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindWeb, true>;
using BrowserCall = CKivoraWebObject::BrowserCall;

// Each function in this file uses this lookup, limited to the web kind. A null result becomes
// kStatusObjectNotFound.
CKivoraWebObject* FindWeb(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraWebObject>(pszName, kKindWeb);
}

// Only Failed maps to an error. Any other BrowserCall value, including ones other than Done,
// counts as success.
int CallStatus(BrowserCall call)
{
    return call == BrowserCall::Failed ? kStatusControlCallFailed : kStatusSuccess;
}

// A function of one argument, the name, that makes one browser call.
template <BrowserCall (CKivoraWebObject::*pfnCall)()>
int SimpleCall(lua_State*, CScriptArgs args)
{
    CKivoraWebObject* pWeb = FindWeb(args, args.Text(1));
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    // Back, Forward, Refresh and Stop run through here without checking m_nEnabled, unlike
    // LoadURL.
    return CallStatus((pWeb->*pfnCall)());
}

int LoadURL(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszAddress = args.Text(2);
    CKivoraWebObject* pWeb = FindWeb(args, pszName);
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    // A disabled object refuses with 1118 before the stored address changes.
    if (!pWeb->m_nEnabled)
        return kStatusWebObjectDisabled;
    // The resolved address is stored before navigating, so it stays even when Navigate fails.
    pWeb->m_strURL = ResolveRelativePath(pszAddress);
    return CallStatus(pWeb->Navigate(pWeb->m_strURL));
}

int LoadHTML(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszHtml = args.Text(2);
    CKivoraWebObject* pWeb = FindWeb(args, pszName);
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    // HTML needs a browser that exists now, and 2000 is returned otherwise. The browser's own
    // answer is returned as a boolean while the status stays success.
    if (pWeb->GetLiveBrowser() == nullptr)
        return kStatusWebNoBrowserWindow;
    lua_pushboolean(L, pWeb->LoadHTML(pszHtml) ? 1 : 0);
    return kStatusSuccess;
}

int Print(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Given whenever the position exists: an explicit nil is the boolean argument error.
    const bool bNoPrompt = args.BooleanIfGiven(2, true);
    CKivoraWebObject* pWeb = FindWeb(args, pszName);
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    return CallStatus(pWeb->Print(bNoPrompt));
}

// Empty when the browser cannot tell.
int GetURL(lua_State* L, CScriptArgs args)
{
    CKivoraWebObject* pWeb = FindWeb(args, args.Text(1));
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    CString strURL;
    const BrowserCall call = pWeb->GetLocationURL(strURL);
    // Any result other than Done empties the text, but only Failed changes the status.
    if (call != BrowserCall::Done)
        strURL.Empty();
    PushText(L, strURL);
    return CallStatus(call);
}

int SetSilent(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bSilent = args.BooleanIfPresent(2, true);
    CKivoraWebObject* pWeb = FindWeb(args, pszName);
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    return CallStatus(pWeb->SetSilent(bSilent));
}

int IsSilent(lua_State* L, CScriptArgs args)
{
    CKivoraWebObject* pWeb = FindWeb(args, args.Text(1));
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    bool bSilent = false;
    // A boolean is pushed even when the call fails. It is false then, unless IsSilent wrote to it.
    const int nStatus = CallStatus(pWeb->IsSilent(bSilent));
    lua_pushboolean(L, bSilent ? 1 : 0);
    return nStatus;
}

// The address the browser shows, else the stored one.
CString CurrentAddress(const CKivoraWebObject& web)
{
    CString strURL;
    // SetProperties uses this so the page shown before a change can be shown again after it.
    return web.GetLocationURL(strURL) == BrowserCall::Done ? strURL : web.m_strURL;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraWebObject* pWeb = FindWeb(args, args.Text(1));
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    // The URL key appears only when a browser exists. If reading the address fails, the key holds
    // an empty string.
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
    return kStatusSuccess;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraWebObject* pWeb = FindWeb(args, pszName);
    if (pWeb == nullptr)
        return kStatusObjectNotFound;
    const bool bRedraw = IsObjectRedrawEnabled(*pWeb);
    const CRect rectBefore = pWeb->m_rect;
    // The address starts as the current one, so a ShowBorder change with no URL key reloads the
    // same page.
    CString strAddress = CurrentAddress(*pWeb);
    bool bReload = false;
    {
        CCommonPropertyWriter writer(pWeb, kKeysVisible, nullptr, nullptr);
        ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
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
        // The browser window, if any, is moved and repainted at once. The layout is remembered
        // only when the position or size changed.
        if (writer.IsRectChanged()) {
            if (CWnd* pBrowser = pWeb->GetWnd(true)) {
                const CRect& rect = pWeb->m_rect;
                pBrowser->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
            }
            pWeb->RememberLayout();
        }
    }
    int nStatus = kStatusSuccess;
    // A disabled object skips the reload. The new address is then dropped and the result is
    // success.
    if (bReload && pWeb->m_nEnabled) {
        pWeb->m_strURL = ResolveRelativePath(strAddress);
        nStatus = CallStatus(pWeb->Navigate(pWeb->m_strURL));
    }
    if (bRedraw) {
        // The old area is painted first, so a moved object leaves nothing behind.
        if (rectBefore != pWeb->m_rect)
            RedrawObjectRect(*pWeb, rectBefore);
        // A released browser is created again by this paint.
        RedrawObjectRect(*pWeb, pWeb->m_rect);
    }
    return nStatus;
}

}  // namespace

const luaL_Reg g_WebLibrary[] = {
    {"LoadURL", LibraryFunction<LoadURL, 1>},
    {"LoadHTML", LibraryFunction<LoadHTML, 2, PushFalse>},
    {"Back", LibraryFunction<SimpleCall<&CKivoraWebObject::GoBack>, 1>},
    {"Forward", LibraryFunction<SimpleCall<&CKivoraWebObject::GoForward>, 1>},
    {"Refresh", LibraryFunction<SimpleCall<&CKivoraWebObject::Refresh>, 1>},
    {"Stop", LibraryFunction<SimpleCall<&CKivoraWebObject::Stop>, 1>},
    {"Print", LibraryFunction<Print, 1>},
    {"GetURL", LibraryFunction<GetURL, 1, PushEmptyText>},
    {"SetSilent", LibraryFunction<SetSilent, 1>},
    {"IsSilent", LibraryFunction<IsSilent, 1, PushFalse>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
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
