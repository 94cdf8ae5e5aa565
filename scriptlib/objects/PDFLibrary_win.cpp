// The PDF script library. The object does the work and gives the status; the functions read their
// arguments, find the object and report.
#include "scriptlib/objects/PDFLibrary.h"

#include <cstdint>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/PDFObject.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "util/KoFolder.h"

namespace {

using Common = CommonFunctions<kKindPDF, true>;
constexpr int kStatusPDFNoObjectOrState = 1126;

CKivoraPDFObject* FindPDF(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraPDFObject>(L, pszName, kKindPDF);
}

// Finds the object named by the first argument (after the argument checks the caller made) and
// reports the work's status, 1100 when there is none.
template <class Work>
int Report(lua_State* L, const char* pszName, Work work)
{
    CKivoraPDFObject* pPDF = FindPDF(L, pszName);
    CallAppSetLastError(L, pPDF != nullptr ? work(*pPDF) : kStatusObjectNotFound);
    return 0;
}

int LoadFile(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strPath = ResolveRelativePath(GetStringArg(L, 2));
    return Report(L, pszName, [&](CKivoraPDFObject& pdf) {
        if (!CKoFolder().PathExists(strPath.GetString()))
            return kStatusFileNotFound;
        return pdf.SetFile(strPath, true);
    });
}

int GetFile(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraPDFObject* pPDF = FindPDF(L, GetStringArg(L, 1));
    PushText(L, pPDF != nullptr ? ResolveRelativePath(pPDF->m_strFile) : CString());
    CallAppSetLastError(L, pPDF != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int GoToPage(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nPage = IntArg(L, 2);
    return Report(L, pszName, [&](CKivoraPDFObject& pdf) { return pdf.GoToPage(nPage); });
}

int Navigate(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nHow = IntArg(L, 2);
    return Report(L, pszName, [&](CKivoraPDFObject& pdf) { return pdf.Navigate(nHow); });
}

int SetZoomScroll(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 4);
    const char* pszName = GetStringArg(L, 1);
    const int nPercent = IntArg(L, 2);
    const int nLeft = IntArg(L, 3);
    const int nTop = IntArg(L, 4);
    return Report(L, pszName, [&](CKivoraPDFObject& pdf) { return pdf.SetZoomScroll(nPercent, nLeft, nTop); });
}

int SetNamedDest(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strDest = GetStringArg(L, 2);
    return Report(L, pszName, [&](CKivoraPDFObject& pdf) { return pdf.SetNamedDest(strDest); });
}

int Print(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 4);
    const char* pszName = GetStringArg(L, 1);
    const int nFrom = IntArg(L, 2);
    const int nTo = IntArg(L, 3);
    const bool bShrink = GetBooleanArg(L, 4);
    return Report(L, pszName, [&](CKivoraPDFObject& pdf) { return pdf.Print(nFrom, nTo, bShrink); });
}

int PrintWithDialog(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return Report(L, GetStringArg(L, 1), [](CKivoraPDFObject& pdf) { return pdf.PrintWithDialog(); });
}

int GetProperties(lua_State* L)
{
    CKivoraPDFObject* pPDF = BeginGetProperties(L, FindPDF);
    if (pPDF == nullptr)
        return 1;
    lua_newtable(L);
    SetTableString(L, "ObjectName", pPDF->m_strObjectName);
    SetTableString(L, "File", ResolveRelativePath(pPDF->m_strFile));
    SetTableBoolean(L, "ShowScrollbars", pPDF->m_bShowScrollbars);
    SetTableBoolean(L, "ShowToolbar", pPDF->m_bShowToolbar);
    SetTableBoolean(L, "ShowBorder", pPDF->m_bShowBorder);
    SetTableString(L, "Layout", pPDF->m_strLayout);
    SetTableString(L, "Page", pPDF->m_strPage);
    SetTableString(L, "View", pPDF->m_strView);
    SetTableNumber(L, "ViewOffset", pPDF->m_nViewOffset);
    PushCommonProperties(L, pPDF, kKeysVisible);
    const CWnd* pWnd = pPDF->GetWnd(true);
    SetTableWindowHandle(L, pWnd);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetProperties(lua_State* L)
{
    CallAppResetLastError(L);
    if (GetRuntimeDoc(L) == nullptr) {
        CallAppSetLastError(L, kStatusFailure);
        return 0;
    }
    CKivoraPDFObject* pPDF = BeginSetProperties(L, FindPDF);
    if (pPDF == nullptr)
        return 0;
    const CRect rectBefore = pPDF->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pPDF);
    PDFPropertyChanges changes;
    const int nStatus = ApplyPDFProperties(pPDF, L, 2, true, changes, true);
    // The applier's common setters may run scripts: the object is looked up again.
    pPDF = FindPDF(L, lua_tostring(L, 1));
    if (pPDF != nullptr)
        RedrawAfterProperties(*pPDF, rectBefore, bRedraw, changes.bMoved || changes.bResized, changes.bRedraw,
                              changes.bLayout);
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

int ApplyPDFProperties(CKivoraPDFObject* pPDF, lua_State* L, int nIndex, bool bSharedOperations,
                       PDFPropertyChanges& changes, bool bApply)
{
    changes = PDFPropertyChanges();
    if (pPDF == nullptr || L == nullptr || !lua_istable(L, nIndex))
        return kStatusPDFNoObjectOrState;
    if (nIndex < 0)
        nIndex = lua_gettop(L) + nIndex + 1;
    int nStatus = kStatusSuccess;
    const auto keep = [&](int nKeyStatus) {
        if (nStatus == kStatusSuccess)
            nStatus = nKeyStatus;  // the first failure is the one reported
    };
    CString strText;
    int nNumber = 0;
    bool bFlag = false;
    const auto text = [&](lua_State* S, int n) { return lua_type(S, n) == LUA_TSTRING && ReadTextValue(S, n, strText); };
    const auto flag = [&](lua_State* S, int n) { return ReadBooleanValue(S, n, bFlag); };
    const auto number = [&](lua_State* S, int n) {
        return lua_type(S, n) == LUA_TNUMBER && ReadNumberValue(S, n, nNumber);
    };

    WithField(L, nIndex, "File", text, [&] {
        keep(pPDF->SetFile(ResolveRelativePath(strText), bApply));
        changes.bRedraw = true;
    });
    WithField(L, nIndex, "ShowScrollbars", flag, [&] { keep(pPDF->SetShowScrollbars(bFlag, bApply)); });
    WithField(L, nIndex, "ShowToolbar", flag, [&] { keep(pPDF->SetShowToolbar(bFlag, bApply)); });
    WithField(L, nIndex, "ShowBorder", flag, [&] {
        keep(pPDF->SetShowBorder(bFlag, bApply));
        changes.bRedraw = true;
    });
    WithField(L, nIndex, "Layout", text, [&] { keep(pPDF->SetLayout(strText, bApply)); });
    WithField(L, nIndex, "Page", text, [&] { keep(pPDF->SetPageMode(strText, bApply)); });
    bool bViewChanged = false;
    WithField(L, nIndex, "View", text, [&] { bViewChanged = pPDF->SetView(strText) || bViewChanged; });
    WithField(L, nIndex, "ViewOffset", number, [&] { bViewChanged = pPDF->SetViewOffset(nNumber) || bViewChanged; });
    if (ApplyStateKeys(L, nIndex, *pPDF, bSharedOperations, nStatus))
        changes.bRedraw = true;
    const RectKeyChanges rectChanges = ApplyRectKeys(L, nIndex, *pPDF);
    if (rectChanges.bMoved)
        changes.bMoved = changes.bLayout = true;
    if (rectChanges.bResized)
        changes.bResized = changes.bLayout = true;
    ApplyAnchorKeys(L, nIndex, *pPDF);
    if (bViewChanged && bApply)
        keep(pPDF->ApplyView());
    return nStatus;
}

const luaL_Reg g_PDFLibrary[] = {
    {"GetFile", GetFile},
    {"GetPos", Common::GetPos},
    {"GetProperties", GetProperties},
    {"GetSize", Common::GetSize},
    {"GoToPage", GoToPage},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"LoadFile", LoadFile},
    {"Navigate", Navigate},
    {"Print", Print},
    {"PrintWithDialog", PrintWithDialog},
    {"SetEnabled", Common::SetEnabled},
    {"SetNamedDest", SetNamedDest},
    {"SetPos", Common::SetPos},
    {"SetProperties", SetProperties},
    {"SetSize", Common::SetSize},
    {"SetVisible", Common::SetVisible},
    {"SetZoomScroll", SetZoomScroll},
    {nullptr, nullptr},
};
