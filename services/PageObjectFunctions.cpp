// The Page library's object functions: each hands the current page to the shared object operation
// of the same purpose and reports its status; without a current page they report 1301.
#include <lua.hpp>

#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/LibraryCall.h"
#include "objects/MenuPage.h"
#include "platform/classlib/winapp.h"
#include "scriptlib/objects/ObjectPropertyValues.h"
#include "services/ObjectOperations.h"
#include "services/PageLibrary.h"
#include "services/RuntimeObjectFactory.h"
#include "services/PrintBindings.h"

namespace {

CKivoraMenuPage* GetCurrentPageContainer(lua_State* L)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
}

// New objects go to the current page, shown by the page view at its page offset.
bool GetCurrentPageTarget(lua_State* L, RuntimeObjectTarget& target)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    CRuntimeView* pView = pDoc != nullptr ? pDoc->GetPageView() : nullptr;
    if (pPage == nullptr || pView == nullptr)
        return false;
    target.pContainer = pPage;
    target.bRedraw = pDoc->IsRedrawEnabled();
    target.pToolTips = &pView->GetObjectToolTips();
    target.pWnd = pView;
    target.pageOffset = pView->GetPageOffset();
    return true;
}

int CreateObject(lua_State* L, CScriptArgs args)
{
    return CreateObjectBinding(L, args, GetCurrentPageTarget, kStatusNoCurrentPage);
}

int Redraw(lua_State*, CScriptArgs)
{
    RedrawWindowNow(AfxGetMainWnd());
    return kStatusSuccess;
}

using Bindings = ContainerObjectBindings<GetCurrentPageContainer, kStatusNoCurrentPage>;

}  // namespace

const luaL_Reg g_PageObjectFunctions[] = {
    {"Redraw", LibraryFunction<Redraw, 0>},
    {"EnumerateObjects", Bindings::EnumerateObjects},
    {"GetObjectType", Bindings::GetObjectType},
    {"SetFocus", Bindings::SetFocus},
    {"GetFocus", Bindings::GetFocus},
    {"ClickObject", Bindings::ClickObject},
    {"CreateObject", LibraryFunction<CreateObject, 3>},
    {"GetObjectScript", Bindings::GetObjectScript},
    {"SetObjectScript", Bindings::SetObjectScript},
    {"SetObjectZOrder", Bindings::SetObjectZOrder},
    {"DeleteObject", Bindings::DeleteObject},
    {"GetRadioValue", Bindings::GetRadioValue},
    {"SetRadioValue", Bindings::SetRadioValue},
    {"Print", LibraryFunction<PagePrint, 0>},
    {nullptr, nullptr},
};
