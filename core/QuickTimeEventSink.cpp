// The QuickTime controls' events (control IDs 5600-5799) on the page view and the dialog canvases.
// The object is looked up by control ID on every event, among the shown container's objects, so
// that an event for an object deleted meanwhile finds nothing. The movie end is posted to the
// host window and runs "On Movie End" from the message loop, never inside the control's event.
#include "core/ControlEventSinks.h"

#include "core/PlayerMessages.h"
#include "objects/DispatchCalls_win.h"
#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/QTControl_win.h"
#include "objects/QuickTimeObject.h"
#include "platform/classlib/wnd.h"
#include "util/UniqueWindowIDMgr.h"

namespace {

// The control's events by dispatch id.
enum : DISPID {
    kEventMovie = 1,
    kEventError = 3,
    kEventFullScreen = 4,
    kEventMouseDown = 5,
    kEventMouseUp = 6,
    kEventMouseMove = 7,
};

// The QuickTime object of the container that holds the control ID; null when there is none. The
// pool's entry is compared with the container's objects before it is used.
CKivoraQuickTimeObject* FindQuickTimeObjectByControlID(const CControlEventContext& context, UINT nControlID)
{
    CActiveXWindowIDMgr* pPool = context.host.GetPlayer().GetActiveXPool();
    if (pPool == nullptr || context.pContainer == nullptr)
        return nullptr;
    const CObject* pOwner = pPool->GetObject(static_cast<int>(nControlID));
    if (pOwner == nullptr)
        return nullptr;
    const CObList& objects = context.pContainer->m_ObjectList;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = objects.GetNext(pos);
        if (pObject == pOwner)
            return dynamic_cast<CKivoraQuickTimeObject*>(pObject);
    }
    return nullptr;
}

// The 'rate' parameter of the event's event object; false when it has none.
bool ReadRate(IDispatch* pEvent, CDispatchValue& rate)
{
    return pEvent != nullptr && InvokeDispatch(pEvent, kEventParameter, DispatchKind::Method,
                                               {CDispatchValue::Int(kQtEventRate)}, &rate);
}

void Deliver(const CControlEventContext& context, UINT nControlID, DISPID dispid, const CControlEventArgs& args,
             CKivoraQuickTimeObject& movie)
{
    switch (dispid) {
    case kEventMovie: {
        const long nID = args.GetInt(1);
        if (nID == kQtEventMovieEnd) {
            if (CWnd* pWnd = context.host.GetHostWnd())
                pWnd->PostMessage(WM_QTMOVIEEND, nControlID, static_cast<LPARAM>(nID));
            return;
        }
        CDispatchValue rate;
        movie.OnQTEvent(nID, nID == kQtEventRate && ReadRate(args[3].GetObject(), rate) ? &rate : nullptr);
        return;
    }
    case kEventError:
        movie.OnError(args.GetInt(0), args.GetInt(1));
        return;
    case kEventFullScreen:
        movie.OnFullScreenChange(args.GetInt(1));
        return;
    case kEventMouseDown:
        movie.OnMouseButtonDown(args.GetInt(0), args.GetInt(1), args.GetInt(2), args.GetInt(3));
        return;
    case kEventMouseUp:
        movie.OnMouseButtonUp(args.GetInt(0), args.GetInt(1), args.GetInt(2), args.GetInt(3));
        return;
    case kEventMouseMove:
        movie.OnMouseMove(args.GetInt(0), args.GetInt(1), args.GetInt(2), args.GetInt(3));
        return;
    default:
        return;
    }
}

}  // namespace

void RouteQuickTimeEvent(const CControlEventContext& context, UINT nControlID, DISPID dispid,
                         const CControlEventArgs& args)
{
    CKivoraQuickTimeObject* pMovie = FindQuickTimeObjectByControlID(context, nControlID);
    if (pMovie == nullptr)
        return;
    // A script of the event may release the control: it stays until the event is over.
    CQTControl* pControl = pMovie->GetControlWnd();
    if (pControl != nullptr)
        pControl->EnterEvent();
    Deliver(context, nControlID, dispid, args, *pMovie);
    if (pControl != nullptr)
        pControl->LeaveEvent();
}

void RouteQuickTimeMovieEnd(const CControlEventContext& context, UINT nControlID, long lCode)
{
    if (CKivoraQuickTimeObject* pMovie = FindQuickTimeObjectByControlID(context, nControlID))
        pMovie->OnQTEvent(lCode, nullptr);
}
