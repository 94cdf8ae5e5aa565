// Making objects at run time: the steps that need the running player (the appliers of the object
// libraries, the layout, the tool tip, the first paint) and the CreateObject binding.
#include "services/RuntimeObjectFactory.h"

#include <windows.h>

#include <lua.hpp>

#include <exception>

#include "core/ObjectToolTips.h"
#include "core/LibraryCall.h"
#include "objects/DataGridObject.h"
#include "objects/MenuPage.h"
#include "objects/PDFObject.h"
#include "objects/QuickTimeObject.h"
#include "objects/SlideShowObject.h"
#include "objects/TextObject.h"
#include "objects/xButtonObject.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wintypes.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/objects/GridPropertyApplier_win.h"
#include "scriptlib/objects/PDFLibrary.h"
#include "scriptlib/objects/QuickTimeLibrary.h"
#include "scriptlib/objects/SlideShowLibrary.h"
#include "scriptlib/objects/xButtonLibrary.h"
#include "util/KoFontMeasure.h"

namespace {

// The object libraries' appliers for kinds 16 to 20, storing only: the object has no window yet
// and is on no page, so nothing is redrawn and what they report changed is not needed.
int ApplyLibraryProperties(CKivoraBaseObject& object, lua_State* L, int nTable)
{
    switch (object.m_nKind) {
    case kKindSlideShow: {
        SlideShowApplyResult result;
        return ApplySlideShowProperties(static_cast<CKivoraSlideShowObject*>(&object), L, nTable, false, result);
    }
    case kKindGrid: {
        GridPropertyChanges changes;
        return ApplyGridProperties(static_cast<CKivoraDataGridObject*>(&object), L, nTable, false, changes);
    }
    case kKindPDF: {
        PDFPropertyChanges changes;
        return ApplyPDFProperties(static_cast<CKivoraPDFObject*>(&object), L, nTable, false, changes, false);
    }
    case kKindQuickTime: {
        QuickTimePropertyChanges changes;
        return ApplyQuickTimeProperties(static_cast<CKivoraQuickTimeObject*>(&object), L, nTable, false, changes);
    }
    case kKindxButton: {
        xButtonApplyResult result;
        return ApplyxButtonProperties(static_cast<CKivoraxButtonObject*>(&object), L, nTable, false, result);
    }
    default:
        return kStatusObjectNotMade;
    }
}

CString ResolvePath(const CString& strPath) { return ResolveRelativePath(strPath); }

bool IsLive(const CWnd* pWnd) { return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()); }

}  // namespace

int CreateRuntimeObject(lua_State* L, const RuntimeObjectTarget& target, const char* pszName, int nKind)
{
    if (target.pContainer == nullptr)
        return kStatusObjectNotMade;
    CKivoraMenuPage& container = *target.pContainer;
    RuntimeKeyContext context;
    context.pageOffset = target.pageOffset;
    context.pfnPointsToHeight = FontPointsToHeight;
    context.pfnResolvePath = ResolvePath;
    constexpr int kPropertyTable = 3;
    std::unique_ptr<CKivoraBaseObject> pNew;
    const int nStatus =
        BuildRuntimeObject(container, pszName, nKind, L, kPropertyTable, context, ApplyLibraryProperties, pNew);
    if (nStatus != 0)
        return nStatus;

    CKivoraBaseObject& object = *pNew;
    // Measuring and the layout look at the container's window.
    object.SetContainer(&container);
    if (nKind == kKindLabel) {
        // A label's size follows its text; the measured rectangle is its reference rectangle too.
        auto& label = static_cast<CKivoraTextObject&>(object);
        label.m_rect = label.CalcTextRect();
        label.m_FitRect = label.m_rect;
    }
    object.RememberLayout();
    container.AddObject(pNew.release());

    // Only the new object's rectangle is painted; a windowed kind makes its control in that paint.
    if (target.bRedraw && IsLive(target.pWnd)) {
        const RECT rect = ToRECT(object.m_rect);
        ::RedrawWindow(target.pWnd->GetSafeHwnd(), &rect, nullptr,
                       RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                           RDW_ERASENOW);
    }
    // The tool is registered after that paint, so that a control made there is the tool (the
    // mouse over it never reaches the owner's rectangle). A control's notices in that paint may
    // have run scripts: the object must still be the container's.
    if (AfxGetApp() != nullptr && target.pToolTips != nullptr && IsLive(target.pWnd) &&
        container.m_ObjectList.Find(&object) != nullptr)
        target.pToolTips->AddObject(object);
    return 0;
}

int CreateObjectBinding(lua_State* L, CScriptArgs args, RuntimeTargetFinder pfnTarget, int nNoTarget)
{
    // The kind is not type-tested: a value that is not a number is a Button.
    const int nKind = args.Integer(1);
    const char* pszName = args.Text(2);
    args.Table(3);
    RuntimeObjectTarget target;
    if (!pfnTarget(L, target))
        return nNoTarget;
    try {
        return CreateRuntimeObject(L, target, pszName, nKind);
    } catch (const std::exception&) {
        return kStatusObjectNotMade;
    }
}
