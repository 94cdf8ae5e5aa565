/*
 * Forwards dispatch calls to the hosted reader control only while its window exists, and turns the
 * control's tab-out message into a tab step of the owning object; other messages go to the base
 * window.
 */
#include "objects/AcroAXDocShim_win.h"

#include "objects/BaseObject.h"
#include "objects/DispatchCalls_win.h"

namespace {

constexpr UINT kTabOutMessage = 5200;

}  // namespace

// {CA8A9780-280D-11CF-A24D-444553540000}
const CLSID CAcroAXDocShim::kClassID = {0xCA8A9780, 0x280D, 0x11CF, {0xA2, 0x4D, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

bool CAcroAXDocShim::Invoke(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                            CDispatchValue* pResult)
{
    return IsWindow() && InvokeControl(*this, nDispID, kind, args, pResult);
}

BOOL CAcroAXDocShim::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr)
        return TRUE;
    if (pMsg->message == kTabOutMessage) {
        // Shift counts as not held here.
        m_owner.HandleTabKey(false);
        return TRUE;
    }
    return COleControlWnd::PreTranslateMessage(pMsg);
}
