// The shared part of the control windows of page objects.
#include "controls/KoControlWnd.h"

#include <windows.h>

#include "platform/classlib/wintypes.h"
#include "util/EventPrefix.h"
#include "util/KoFont.h"
#include "util/UniqueWindowIDMgr.h"

KoModifierWords GetModifierWords()
{
    // GetKeyState is negative while the key is held down; VK_MENU is the Alt key.
    return {::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_MENU) < 0, ::GetKeyState(VK_SHIFT) < 0};
}

CKoControlWnd::~CKoControlWnd()
{
    // Destroyed here, while OnDestroy is still this class's, so that the ID goes back.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Releasing the ID is harmless when OnDestroy has already done it, since ReleaseControlID
    // clears the pool and ID afterwards.
    ReleaseControlID();
    if (m_hBackgroundBrush != nullptr)
        ::DeleteObject(m_hBackgroundBrush);
}

BOOL CKoControlWnd::CreateControl(LPCSTR lpszClassName, LPCSTR lpszText, DWORD dwStyle, const CRect& rect,
                                  CWnd* pParent, CUniqueWindowIDMgr* pPool, DWORD dwExStyle)
{
    // A control that already has a window cannot be created a second time.
    if (pPool == nullptr || pParent == nullptr || m_hWnd != nullptr)
        return FALSE;
    // A full pool makes no window: an ID of -1 would be shared by every window made with it.
    const int nID = pPool->AllocateID();
    if (nID == -1)
        return FALSE;
    // The pool and ID are recorded before CreateEx, so a destroy during a failed creation can hand
    // the ID back through OnDestroy.
    m_pPool = pPool;
    m_nControlID = nID;
    // WS_CHILD is always added; the pool's ID is passed as the menu handle, which for a child
    // window is its control ID.
    if (!CreateEx(dwExStyle, lpszClassName, lpszText, dwStyle | WS_CHILD, rect.left, rect.top, rect.Width(), rect.Height(),
                  pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)))) {
        ReleaseControlID();
        return FALSE;
    }
    return TRUE;
}

CRect CKoControlWnd::GetRectInParent() const
{
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return FromRECT(rc);
}

void CKoControlWnd::PlaceAt(const CRect& rect)
{
    // Skipping an unchanged rectangle avoids a repaint and the flicker it would bring.
    if (IsWindow() && GetRectInParent() != rect)
        MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CKoControlWnd::SetRedraw(bool bRedraw)
{
    SendMessage(WM_SETREDRAW, bRedraw ? TRUE : FALSE);
    if (bRedraw)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CKoControlWnd::SetColors(COLORREF crText, COLORREF crBackground)
{
    m_crText = crText;
    m_crBackground = crBackground;
    // The old brush is deleted before the new one is made, so only one brush is held at a time.
    if (m_hBackgroundBrush != nullptr)
        ::DeleteObject(m_hBackgroundBrush);
    m_hBackgroundBrush = ::CreateSolidBrush(crBackground);
}

void CKoControlWnd::SetOwnerFont(const CKoFont& font)
{
    // A font whose creation fails leaves the flag unset, so a later call tries again.
    if (m_bFontCreated || !CKoFont::CreateCFont(&m_font, font))
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    m_bFontCreated = true;
}

void CKoControlWnd::FireControlEvent(const char* pszEventName, const CEventPrefix& prefix)
{
    if (m_pOwner != nullptr)
        m_pOwner->FireEvent(pszEventName, prefix);
}

void CKoControlWnd::FireControlEvent(const char* pszEventName)
{
    if (m_pOwner != nullptr)
        m_pOwner->FireEvent(pszEventName);
}

void CKoControlWnd::HandleTabKey(bool bShiftDown)
{
    if (m_pOwner != nullptr)
        m_pOwner->HandleTabKey(bShiftDown);
}

void CKoControlWnd::OnDestroy()
{
    // The ID goes back before the base class runs, while the pool pointer is still valid.
    ReleaseControlID();
    CWnd::OnDestroy();
}

BOOL CKoControlWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    // Outside the WM_CTLCOLOR* range, or before SetColors has made a brush, FALSE leaves the
    // message to default handling.
    if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC || m_hBackgroundBrush == nullptr)
        return FALSE;
    const HDC hDC = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(hDC, m_crText);
    ::SetBkColor(hDC, m_crBackground);
    *pResult = reinterpret_cast<LRESULT>(m_hBackgroundBrush);
    return TRUE;
}

void CKoControlWnd::ReleaseControlID()
{
    // An ID of 0 means none is held, so a second call returns nothing twice.
    if (m_pPool != nullptr && m_nControlID != 0)
        m_pPool->ReleaseID(m_nControlID);
    m_pPool = nullptr;
    m_nControlID = 0;
}
