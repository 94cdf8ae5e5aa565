// The PDF script library: project scripts load, page through, zoom and print the documents of the
// PDF objects of pages and dialogs, read or set their property tables and move, show and enable
// them. The object does the work and gives the status.
#include "scriptlib/objects/PDFLibrary.h"

#include <cstdint>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "objects/PDFObject.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "util/KoFolder.h"

namespace {

using Common = CommonFunctions<kKindPDF, true>;
// Returned by ApplyPDFProperties when the object, the state or the table is missing.
constexpr int kStatusPDFNoObjectOrState = 1126;

CKivoraPDFObject* FindPDF(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraPDFObject>(pszName, kKindPDF);
}

// The status of the work on the object of the name; 1100 when there is none.
template <class Work>
int Report(CScriptArgs args, const char* pszName, Work work)
{
    CKivoraPDFObject* pPDF = FindPDF(args, pszName);
    return pPDF != nullptr ? work(*pPDF) : kStatusObjectNotFound;
}

int LoadFile(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // The path is resolved before the lookup, but a missing object is still reported before a
    // missing file, because the file check runs inside the work.
    const CString strPath = ResolveRelativePath(args.Text(2));
    return Report(args, pszName, [&](CKivoraPDFObject& pdf) {
        // Checking existence first gives kStatusFileNotFound for an absent file instead of
        // whatever SetFile would return.
        if (!CKoFolder().PathExists(strPath.GetString()))
            return kStatusFileNotFound;
        // The second argument is the same flag the applier passes as bApply; here it is always
        // true, so the load reaches the control.
        return pdf.SetFile(strPath, true);
    });
}

int GetFile(lua_State* L, CScriptArgs args)
{
    CKivoraPDFObject* pPDF = FindPDF(args, args.Text(1));
    if (pPDF == nullptr)
        return kStatusObjectNotFound;
    // The file is reported resolved, the same way GetProperties reports it.
    PushText(L, ResolveRelativePath(pPDF->m_strFile));
    return kStatusSuccess;
}

int GoToPage(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nPage = args.Integer(2);
    // The arguments are read before the lookup, and the lambda captures them by reference, so they
    // must outlive the call to Report, which they do.
    return Report(args, pszName, [&](CKivoraPDFObject& pdf) { return pdf.GoToPage(nPage); });
}

int Navigate(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nHow = args.Integer(2);
    return Report(args, pszName, [&](CKivoraPDFObject& pdf) { return pdf.Navigate(nHow); });
}

int SetZoomScroll(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nPercent = args.Integer(2);
    const int nLeft = args.Integer(3);
    const int nTop = args.Integer(4);
    return Report(args, pszName, [&](CKivoraPDFObject& pdf) { return pdf.SetZoomScroll(nPercent, nLeft, nTop); });
}

int SetNamedDest(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszDest = args.Text(2);
    return Report(args, pszName, [&](CKivoraPDFObject& pdf) { return pdf.SetNamedDest(pszDest); });
}

int Print(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nFrom = args.Integer(2);
    const int nTo = args.Integer(3);
    const bool bShrink = args.Boolean(4);
    return Report(args, pszName, [&](CKivoraPDFObject& pdf) { return pdf.Print(nFrom, nTo, bShrink); });
}

int PrintWithDialog(lua_State*, CScriptArgs args)
{
    return Report(args, args.Text(1), [](CKivoraPDFObject& pdf) { return pdf.PrintWithDialog(); });
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraPDFObject* pPDF = FindPDF(args, args.Text(1));
    if (pPDF == nullptr)
        return kStatusObjectNotFound;
    // The new table stays on top while the SetTable helpers add fields to it, and it is left there
    // as the result.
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
    // The common keys come after the PDF's own keys, and the window handle is added last.
    PushCommonProperties(L, pPDF, kKeysVisible);
    const CWnd* pWnd = pPDF->GetWnd(true);
    SetTableWindowHandle(L, pWnd);
    return kStatusSuccess;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraPDFObject* pPDF = FindPDF(args, pszName);
    if (pPDF == nullptr)
        return kStatusObjectNotFound;
    // The rectangle and the redraw flag are captured before any key is applied, so the old area
    // can still be repainted after a move or resize.
    const CRect rectBefore = pPDF->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pPDF);
    PDFPropertyChanges changes;
    // bSharedOperations is true, so Enabled and Visible go through the common setters. bApply is
    // true, so values reach the control.
    const int nStatus = ApplyPDFProperties(pPDF, L, nTable, true, changes, true);
    // The applier's common setters may run scripts: the object is looked up again.
    pPDF = FindPDF(args, pszName);
    // If the object is gone, nothing is redrawn, but the status from applying the properties is
    // still returned.
    if (pPDF != nullptr)
        RedrawAfterProperties(*pPDF, rectBefore, bRedraw, changes.bMoved || changes.bResized, changes.bRedraw,
                              changes.bLayout);
    return nStatus;
}

}  // namespace

int ApplyPDFProperties(CKivoraPDFObject* pPDF, lua_State* L, int nIndex, bool bSharedOperations,
                       PDFPropertyChanges& changes, bool bApply)
{
    // Changes are reset first, so the caller sees none on the early return.
    changes = PDFPropertyChanges();
    if (pPDF == nullptr || L == nullptr || !lua_istable(L, nIndex))
        return kStatusPDFNoObjectOrState;
    // WithField pushes values, so a relative table index is made absolute to keep it pointing at
    // the table.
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
    // Only a real string is taken, although ReadTextValue would also accept a number. Likewise,
    // number below takes only a real number and not a numeric string.
    const auto text = [&](lua_State* S, int n) { return lua_type(S, n) == LUA_TSTRING && ReadTextValue(S, n, strText); };
    const auto flag = [&](lua_State* S, int n) { return ReadBooleanValue(S, n, bFlag); };
    const auto number = [&](lua_State* S, int n) {
        return lua_type(S, n) == LUA_TNUMBER && ReadNumberValue(S, n, nNumber);
    };

    // File comes first, so the display settings that follow apply to the newly set file.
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
    // The setter is called before the ||, so it always runs. Each of View and ViewOffset only
    // marks the view as changed; it is applied once, further down.
    WithField(L, nIndex, "View", text, [&] { bViewChanged = pPDF->SetView(strText) || bViewChanged; });
    WithField(L, nIndex, "ViewOffset", number, [&] { bViewChanged = pPDF->SetViewOffset(nNumber) || bViewChanged; });
    // A true result means a state key changed something on screen, so a redraw is requested.
    if (ApplyStateKeys(L, nIndex, *pPDF, bSharedOperations, nStatus))
        changes.bRedraw = true;
    const RectKeyChanges rectChanges = ApplyRectKeys(L, nIndex, *pPDF);
    // Either a move or a resize also marks the layout as changed.
    if (rectChanges.bMoved)
        changes.bMoved = changes.bLayout = true;
    if (rectChanges.bResized)
        changes.bResized = changes.bLayout = true;
    // The anchor keys report no change and no status.
    ApplyAnchorKeys(L, nIndex, *pPDF);
    // The view is applied once, after both view keys are read, and only with bApply; otherwise the
    // new values are only stored.
    if (bViewChanged && bApply)
        keep(pPDF->ApplyView());
    return nStatus;
}

// The list ends with the null pair that luaL_Reg arrays need as a terminator.
const luaL_Reg g_PDFLibrary[] = {
    {"GetFile", LibraryFunction<GetFile, 1, PushEmptyText>},
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"GetSize", Common::GetSize},
    {"GoToPage", LibraryFunction<GoToPage, 2>},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"LoadFile", LibraryFunction<LoadFile, 2>},
    {"Navigate", LibraryFunction<Navigate, 2>},
    {"Print", LibraryFunction<Print, 4>},
    {"PrintWithDialog", LibraryFunction<PrintWithDialog, 1>},
    {"SetEnabled", Common::SetEnabled},
    {"SetNamedDest", LibraryFunction<SetNamedDest, 2>},
    {"SetPos", Common::SetPos},
    {"SetProperties", DocumentFunction<SetProperties, 2>},
    {"SetSize", Common::SetSize},
    {"SetVisible", Common::SetVisible},
    {"SetZoomScroll", LibraryFunction<SetZoomScroll, 4>},
    {nullptr, nullptr},
};
