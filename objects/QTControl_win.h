// The QuickTime object's host window: the QuickTime player control, created by its class
// identifier, with a dispatch connection to the movie the control has open.
//
// The control's events run scripts inside the control's own event call. A script there may leave
// the page or delete the object, which releases the control: a control in an event is then only
// hidden and retired, and destroyed once its event is over (at the next paint of a QuickTime
// object or the next event of any control).
#pragma once

#include "objects/QuickTimeObject.h"
#include "platform/activex/controlwnd.h"

class CQTControl : public COleControlWnd, public CQuickTimeControl {
public:
    static const CLSID kClassID;

    CQTControl() = default;
    ~CQTControl() override;

    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CreateControl(kClassID, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    }

    bool IsLive() const override { return IsWindow() != FALSE; }
    bool Invoke(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                CDispatchValue* pResult = nullptr) override;
    bool HasMovie() const override { return m_pMovie != nullptr; }
    bool InvokeMovie(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                     CDispatchValue* pResult = nullptr) override;
    bool AttachMovie() override;
    void DetachMovie() override;
    bool AddMovieListener(int nClass, int nID) override;

    // Brackets the handling of one of the control's events.
    void EnterEvent() { ++m_nEventDepth; }
    void LeaveEvent();
    bool IsInEvent() const { return m_nEventDepth > 0; }

    // Destroys the control now, or hides it and destroys it once no event of it runs.
    static void Dispose(CQTControl* pControl);
    // Destroys the retired controls whose events are over.
    static void DeleteRetired();

private:
    IDispatch* m_pMovie = nullptr;
    int m_nEventDepth = 0;
    bool m_bRetired = false;
};
