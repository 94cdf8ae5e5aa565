// The browser controls' events (control IDs 3200-3399) on the page view and the dialog canvases,
// and the browser's control sites. Each event looks its Web object up afresh by control ID in the
// container shown, so an event for an object deleted meanwhile finds none and is dropped.
#include <new>

#include "core/ControlEventSinks.h"
#include "core/CustomSiteManager.h"
#include "objects/MenuPage.h"
#include "objects/QelWebCustomControlSite_win.h"
#include "objects/WebObject.h"

namespace {

constexpr DISPID kDispCommandStateChange = 105;
constexpr DISPID kDispBeforeNavigate2 = 250;
constexpr DISPID kDispDocumentComplete = 259;

// The first Web object of the container, from the head of its list, whose browser has the ID.
CKivoraWebObject* FindWebObject(const CControlEventContext& context, UINT nControlID)
{
    if (context.pContainer == nullptr)
        return nullptr;
    const CObList& objects = context.pContainer->m_ObjectList;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(objects.GetNext(pos));
        if (pObject == nullptr || pObject->m_nKind != kKindWeb)
            continue;
        auto* pWeb = dynamic_cast<CKivoraWebObject*>(pObject);
        if (pWeb != nullptr && pWeb->GetControlID() == static_cast<int>(nControlID))
            return pWeb;
    }
    return nullptr;
}

}  // namespace

void RouteWebEvent(const CControlEventContext& context, UINT nControlID, DISPID dispid, const CControlEventArgs& args)
{
    CKivoraWebObject* pWeb = FindWebObject(context, nControlID);
    if (pWeb == nullptr)
        return;
    switch (dispid) {
    case kDispBeforeNavigate2:  // frame, address, flags, target frame, post data, headers, cancel
        pWeb->OnBeforeNavigate(args.GetText(1));  // navigation is never cancelled
        break;
    case kDispDocumentComplete:  // frame, address
        pWeb->OnDocumentComplete(args.GetText(1));
        break;
    case kDispCommandStateChange:  // command, enable
        pWeb->OnCommandStateChange(args.GetInt(0), args.GetInt(1) != 0);
        break;
    default:
        break;
    }
}

COleControlSite* CreateWebCustomControlSite(COleControlContainer* pCtrlCont, bool bShowBorder, bool bShowScrollbars)
{
    return new (std::nothrow) CQelWebCustomControlSite(pCtrlCont, bShowBorder, bShowScrollbars);
}

COleControlSite* CreateWebObjectSite(COleControlContainer* pCtrlCont, CKivoraBaseObject& webObject)
{
    auto* pWeb = dynamic_cast<CKivoraWebObject*>(&webObject);
    if (pWeb == nullptr)
        return nullptr;
    return CreateWebCustomControlSite(pCtrlCont, pWeb->GetShowBorder(), pWeb->GetShowScrollbars());
}
