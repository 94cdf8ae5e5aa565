// The SlideShow object in play: the engine's set-up on the first draw, its paint into the page's
// memory surface, the notices that come back as events, and the mouse events and sounds.
#include "objects/SlideShowObject.h"

#include <windows.h>

#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/PictureMouse_win.h"
#include "objects/ObjectSound.h"
#include "platform/classlib/wnd.h"
#include "util/DIBSMemDC.h"
#include "util/EventPrefix.h"

namespace {

// Posts the engine's notices to the window that shows the object's container and asks it for
// repaints; both are safe from the worker thread.
class CWindowSlideShowSink : public CSlideShowSink {
public:
    // The sink owns neither the window nor the object. The object pointer only travels as a
    // message parameter and is checked by DeliverNotice before it is used.
    CWindowSlideShowSink(HWND hWnd, CKivoraSlideShowObject* pObject) : m_hWnd(hWnd), m_pObject(pObject) {}

    void Notify(int nNotice) override
    {
        // The window may be gone while the engine still runs. Posting returns at once, so OnNotify
        // runs later on the window's own thread.
        if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
            ::PostMessageA(m_hWnd, kSlideShowNoticeMessage, static_cast<WPARAM>(nNotice),
                           reinterpret_cast<LPARAM>(m_pObject));
    }
    void Redraw(const CRect& rect) override
    {
        // The area is only marked invalid; the engine's paint happens in the window's next paint
        // through Draw.
        const RECT rc{rect.left, rect.top, rect.right, rect.bottom};
        if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
            ::RedrawWindow(m_hWnd, &rc, nullptr, RDW_INVALIDATE);
    }
    // The box is owned by the top-level window when there is one, and by no window otherwise.
    void ReportError(const CString& strMessage) override
    {
        ::MessageBoxA(m_hWnd != nullptr ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr, strMessage, "Slide show",
                      MB_OK | MB_ICONSTOP);
    }

private:
    HWND m_hWnd;
    CKivoraSlideShowObject* m_pObject;  // the window checks that it is still in its container
};

}  // namespace

void CKivoraSlideShowObject::SetUp(CWnd* pParent)
{
    CKoSlideShowCtrl& control = *m_pControl;
    // Clearing first keeps a second set-up, after ReleaseWindow, from adding the slides again on
    // top of the earlier ones.
    control.ClearSlides();
    control.SetDrawBackground(m_nBackgroundStyle == 0);
    control.SetBackgroundColor(m_crBackgroundColor);
    control.SetBorder(m_nBorderStyle != 0);
    control.SetBorderColor(m_crBorderColor);
    control.SetLoop(m_nLoop != 0);
    control.SetRect(m_rect);
    control.SetNoEnlarge(m_nNoEnlarge != 0);
    control.SetResizeMode(m_nResizeMode);
    control.SetTransitions(m_nTransitions != 0);
    // A null parent gives the sink a null handle, so Notify and Redraw do nothing and errors show
    // without an owner.
    control.SetSink(std::make_shared<CWindowSlideShowSink>(pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, this));
    control.SetInterval(m_nInterval);
    control.SetShuffle(m_nShuffle != 0);
    m_bSetUp = true;
    CObjectHost* pHost = GetHost();
    // Paths are resolved against the player at each set-up, while ImageFiles keep them as
    // authored. Without a host each path goes to the engine as given.
    for (POSITION pos = m_ImageFiles.GetHeadPosition(); pos != nullptr;) {
        const CString& strPath = m_ImageFiles.GetNext(pos);
        control.AddSlide(-1, pHost != nullptr ? pHost->GetPlayer().ResolveRelativePath(strPath) : strPath);
    }
    // With AutoStart off, the show waits on slide 0 until something calls Play.
    if (m_nAutoStart != 0)
        control.Play(true);
    else
        control.GoToSlide(0);
}

void CKivoraSlideShowObject::Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int)
{
    // A hidden object gets an empty tool-tip area and never sets up the engine. The set-up waits
    // for the first visible draw.
    if (!m_nVisible) {
        SetObjectToolRect(pToolTip, pParent, *this, CRect());
        return;
    }
    // Later draws only pass on a moved or resized rectangle, so the engine's slides and position
    // are kept.
    if (!m_bSetUp)
        SetUp(pParent);
    else if (m_pControl->GetRect() != m_rect)
        m_pControl->SetRect(m_rect);
    // The engine paints only into the page's memory surface. For any other device context nothing
    // is painted, but the tool-tip area is still set.
    if (auto* pSurface = dynamic_cast<CDIBSMemDC*>(pDC))
        m_pControl->Draw(pSurface);
    SetObjectToolRect(pToolTip, pParent, *this, m_rect);
}

void CKivoraSlideShowObject::ReleaseWindow()
{
    // Clearing the flag makes the next visible Draw run SetUp again, which reloads the settings
    // and ImageFiles.
    m_bSetUp = false;
    m_pControl->Stop();
}

void CKivoraSlideShowObject::OnNotify(int nNotice)
{
    // Notices that arrive while the object is disabled are dropped, not kept for later.
    if (!m_nEnabled)
        return;
    switch (nNotice) {
    case kSlideShowPlay:
        FireEvent("On Play");
        break;
    case kSlideShowPause:
        FireEvent("On Pause");
        break;
    case kSlideShowFinished:
        FireEvent("On Finished");
        break;
    case kSlideShowSlideChanged: {
        // The engine counts from 0 and the script from 1. For example, engine index 2 becomes
        // e_Index 3, and -1 (no slide) stays -1.
        const int nIndex = m_pControl->GetCurrentIndex();
        const CString strPath = m_pControl->GetCurrentImagePath();
        FireEvent("On Slide Changed",
                  CEventPrefix("local this=\"%s\";local e_Index = %d; local e_FilePath = \"%s\"",
                               {m_strObjectName, nIndex >= 0 ? nIndex + 1 : -1, strPath}));
        break;
    }
    default:
        break;
    }
}

void CKivoraSlideShowObject::DeliverNotice(const CObList& objects, int nNotice, const void* pObject)
{
    // Addresses are compared before anything is dereferenced. A pointer to an object deleted since
    // the post is never matched and so never used.
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        auto* pCandidate = static_cast<CKivoraBaseObject*>(objects.GetNext(pos));
        // The search stops at the first matching address, whether or not the cast succeeds.
        if (pCandidate == pObject && pCandidate->m_nKind == kKindSlideShow) {
            if (auto* pShow = dynamic_cast<CKivoraSlideShowObject*>(pCandidate))
                pShow->OnNotify(nNotice);
            return;
        }
    }
}

void CKivoraSlideShowObject::OnMouseOver(int, int)
{
    PictureMouseOver(*this);
}

void CKivoraSlideShowObject::OnMouseOut(int, int)
{
    PictureMouseOut(*this);
}

void CKivoraSlideShowObject::OnLButtonDown(int, int)
{
    PictureButtonDown(*this);
}

void CKivoraSlideShowObject::OnLButtonUp(int, int)
{
    // A release over a hidden object resets the state and runs no event.
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    // The click event runs before the state goes back to highlighted. FollowHover runs only when
    // the event reports a change.
    const bool bChanged = RunMouseEvent(*this, "On Click");
    m_nDrawState = kStateHighlighted;
    if (bChanged)
        FollowHover(*this);
}

void CKivoraSlideShowObject::OnRButtonUp(int, int)
{
    // Unlike the left button, the right-click event runs whether or not the object is visible.
    RunMouseEvent(*this, "On Right-Click");
}
