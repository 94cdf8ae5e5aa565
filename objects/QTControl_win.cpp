/*
 * Implements the QuickTime host window's dispatch calls and its delayed destruction. Calls go to
 * the control while its window exists, and to the movie's dispatch interface while one is
 * attached. AttachMovie fetches that interface from the control's movie property, and DetachMovie
 * releases it. Dispose deletes a control at once unless the control is inside one of its own
 * events. In that case it hides the control, releases the movie and parks the control in a list.
 * DeleteRetired empties that list of controls whose events have ended.
 */
#include "objects/QTControl_win.h"

#include <algorithm>
#include <vector>

#include "objects/DispatchCalls_win.h"

namespace {

std::vector<CQTControl*>& RetiredControls()
{
    // A function-local static, so the list is built on first use.
    static std::vector<CQTControl*> controls;
    return controls;
}

}  // namespace

// {24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}
const CLSID CQTControl::kClassID = {0x24BA3CAF, 0x4BE8, 0x4AEC, {0xA7, 0xC8, 0x6F, 0x47, 0xD5, 0x68, 0x46, 0x02}};

CQTControl::~CQTControl()
{
    // The movie reference is released before the window is destroyed.
    DetachMovie();
    if (IsWindow())
        DestroyWindow();
}

bool CQTControl::Invoke(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                        CDispatchValue* pResult)
{
    return IsWindow() && InvokeControl(*this, nDispID, kind, args, pResult);
}

bool CQTControl::InvokeMovie(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                             CDispatchValue* pResult)
{
    return m_pMovie != nullptr && InvokeDispatch(m_pMovie, nDispID, kind, args, pResult);
}

bool CQTControl::AttachMovie()
{
    // Any earlier movie is released first, so a second attach does not keep the first reference.
    DetachMovie();
    return IsWindow() && GetDispatchProperty(*this, kQtMovie, &m_pMovie);
}

void CQTControl::DetachMovie()
{
    if (m_pMovie != nullptr)
        m_pMovie->Release();
    m_pMovie = nullptr;
}

bool CQTControl::AddMovieListener(int nClass, int nID)
{
    IDispatch* pListeners = nullptr;
    if (!GetDispatchProperty(m_pMovie, kMovieListeners, &pListeners) || pListeners == nullptr)
        return false;
    const bool bAdded = InvokeDispatch(pListeners, kListenersAdd, DispatchKind::Method,
                                       {CDispatchValue::Int(nClass), CDispatchValue::Int(nID),
                                        CDispatchValue::Int(0), CDispatchValue::Int(0)},
                                       nullptr);
    // The listeners collection is released whether or not the add succeeded.
    pListeners->Release();
    return bAdded;
}

void CQTControl::LeaveEvent()
{
    // The depth does not go below zero when LeaveEvent has no matching EnterEvent.
    if (m_nEventDepth > 0)
        --m_nEventDepth;
}

void CQTControl::Dispose(CQTControl* pControl)
{
    if (pControl == nullptr)
        return;
    if (!pControl->IsInEvent()) {
        delete pControl;
        return;
    }
    pControl->DetachMovie();
    if (pControl->IsWindow())
        pControl->ShowWindow(SW_HIDE);
    // The retired flag keeps a control that is disposed twice during one event from being listed
    // twice.
    if (!pControl->m_bRetired) {
        pControl->m_bRetired = true;
        RetiredControls().push_back(pControl);
    }
}

void CQTControl::DeleteRetired()
{
    std::vector<CQTControl*>& retired = RetiredControls();
    // The finished controls are gathered first, because erasing from the list while looping over
    // it would invalidate the loop.
    std::vector<CQTControl*> done;
    for (CQTControl* pControl : retired) {
        if (!pControl->IsInEvent())
            done.push_back(pControl);
    }
    for (CQTControl* pControl : done) {
        retired.erase(std::find(retired.begin(), retired.end(), pControl));
        delete pControl;
    }
}
