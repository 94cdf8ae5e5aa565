// The Page library's object functions: each hands the current page to the shared object operation
// of the same purpose and reports its status; without a current page they report 1301.
#include <lua.hpp>

#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/MenuPage.h"
#include "platform/classlib/winapp.h"
#include "scriptlib/objects/ObjectPropertyValues.h"
#include "services/ObjectOperations.h"
#include "services/PageLibrary.h"

namespace {

CKivoraMenuPage* GetCurrentPageContainer(lua_State* L)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
}


int Redraw(lua_State* L)
{
    CallAppResetLastError(L);
    RedrawWindowNow(AfxGetMainWnd());
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

int EnumerateObjects(lua_State* L)
{
    CallAppResetLastError(L);
    CKivoraMenuPage* pPage = GetCurrentPageContainer(L);
    if (pPage == nullptr || !EnumerateObjectNames(*pPage, L))
        lua_pushnil(L);
    CallAppSetLastError(L, pPage != nullptr ? kStatusSuccess : kStatusNoCurrentPage);
    return 1;
}

int GetObjectType(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    CKivoraMenuPage* pPage = GetCurrentPageContainer(L);
    int nKind = -1;
    const int nStatus = pPage != nullptr ? GetObjectTypeByName(*pPage, nKind, pszName) : kStatusNoCurrentPage;
    lua_pushnumber(L, nKind);
    CallAppSetLastError(L, nStatus);
    return 1;
}

int SetFocus(lua_State* L)
{
    CallAppResetLastError(L);
    const char* pszName = GetOptStringArg(L, 1, "");
    CKivoraMenuPage* pPage = GetCurrentPageContainer(L);
    if (pPage != nullptr)
        SetFocusToObject(*pPage, pszName);
    CallAppSetLastError(L, pPage != nullptr ? kStatusSuccess : kStatusNoCurrentPage);
    return 0;
}

int GetFocus(lua_State* L)
{
    CallAppResetLastError(L);
    CKivoraMenuPage* pPage = GetCurrentPageContainer(L);
    PushText(L, pPage != nullptr ? GetFocusedObjectName(*pPage) : CString());
    CallAppSetLastError(L, pPage != nullptr ? kStatusSuccess : kStatusNoCurrentPage);
    return 1;
}

int ClickObject(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    CKivoraMenuPage* pPage = GetCurrentPageContainer(L);
    const int nStatus = pPage != nullptr ? ClickObjectByName(*GetRuntimeDoc(L), *pPage, pszName) : kStatusNoCurrentPage;
    CallAppSetLastError(L, nStatus);
    return 0;
}

int GetObjectScript(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszEvent = GetStringArg(L, 2);
    int nStatus = kStatusNoCurrentPage;
    {
        CString strScript;
        if (CKivoraMenuPage* pPage = GetCurrentPageContainer(L))
            nStatus = GetObjectEventScript(*pPage, pszName, pszEvent, strScript);
        PushText(L, strScript);
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int SetObjectScript(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const char* pszEvent = GetStringArg(L, 2);
    const char* pszScript = GetStringArg(L, 3);
    CKivoraMenuPage* pPage = GetCurrentPageContainer(L);
    const int nStatus =
        pPage != nullptr ? SetObjectEventScript(*pPage, pszName, pszEvent, pszScript) : kStatusNoCurrentPage;
    CallAppSetLastError(L, nStatus);
    return 0;
}

int SetObjectZOrder(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nMode = TruncateToInt(GetNumberArg(L, 2));
    const char* pszReference = GetOptStringArg(L, 3, "");
    CKivoraMenuPage* pPage = GetCurrentPageContainer(L);
    const int nStatus =
        pPage != nullptr ? SetObjectZOrder(nMode, *pPage, pszName, pszReference) : kStatusNoCurrentPage;
    CallAppSetLastError(L, nStatus);
    return 0;
}

int DeleteObject(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    CKivoraMenuPage* pPage = GetCurrentPageContainer(L);
    const int nStatus = pPage != nullptr ? DeleteObjectByName(*GetRuntimeDoc(L), *pPage, pszName) : kStatusNoCurrentPage;
    CallAppSetLastError(L, nStatus);
    return 0;
}

int GetRadioValue(lua_State* L)
{
    return GetRadioValueBinding(L, GetCurrentPageContainer, kStatusNoCurrentPage);
}

int SetRadioValue(lua_State* L)
{
    return SetRadioValueBinding(L, GetCurrentPageContainer, kStatusNoCurrentPage);
}

}  // namespace

const luaL_Reg g_PageObjectFunctions[] = {
    {"Redraw", Redraw},
    {"EnumerateObjects", EnumerateObjects},
    {"GetObjectType", GetObjectType},
    {"SetFocus", SetFocus},
    {"GetFocus", GetFocus},
    {"ClickObject", ClickObject},
    {"GetObjectScript", GetObjectScript},
    {"SetObjectScript", SetObjectScript},
    {"SetObjectZOrder", SetObjectZOrder},
    {"DeleteObject", DeleteObject},
    {"GetRadioValue", GetRadioValue},
    {"SetRadioValue", SetRadioValue},
    {nullptr, nullptr},
};
