// The Flash controls' events: FSCommand (command, arguments) and FlashCall (request) run the
// Flash object's events. The object is looked up afresh by its control ID in the container the
// event arrived for; an event for a control no object holds any more is dropped.
#include "core/ControlEventSinks.h"

#include "objects/FlashObject.h"
#include "objects/MenuPage.h"
#include "objects/ShockwaveFlash_win.h"

namespace {

CKivoraFlashObject* FindFlashByControlID(CKivoraMenuPage* pContainer, UINT nControlID)
{
    if (pContainer == nullptr)
        return nullptr;
    const CObList& objects = pContainer->m_ObjectList;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* pObject = dynamic_cast<CKivoraFlashObject*>(static_cast<CObject*>(objects.GetNext(pos)));
        if (pObject != nullptr && pObject->GetControlID() == static_cast<int>(nControlID))
            return pObject;
    }
    return nullptr;
}

}  // namespace

void RouteFlashEvent(const CControlEventContext& context, UINT nControlID, DISPID dispid,
                     const CControlEventArgs& args)
{
    CKivoraFlashObject* pFlash = FindFlashByControlID(context.pContainer, nControlID);
    if (pFlash == nullptr)
        return;
    if (dispid == CShockwaveFlash::kEventFSCommand)
        pFlash->OnFSCommand(args.GetText(0), args.GetText(1));
    else if (dispid == CShockwaveFlash::kEventFlashCall)
        pFlash->OnFlashCall(args.GetText(0));
}
