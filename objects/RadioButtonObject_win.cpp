// The RadioButton object's part in play: its painted radio button.
#include "objects/RadioButtonObject.h"

#include <windows.h>

#include "objects/MenuPage.h"
#include "objects/ObjectSound.h"
#include "objects/QelRadioButton_win.h"
#include "util/UniqueWindowIDMgr.h"

// A control with a live window is only moved when its placement differs from m_rect. The creation
// path runs on the first paint, and again after a failed or lost window.
void CKivoraRadioButtonObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    if (CQelRadioButton* pControl = GetControl()) {
        if (pControl->GetPlacementRect() != m_rect) {
            pControl->SetPlacementRect(m_rect);
            pControl->PlaceAt(m_rect);
        }
        return;
    }
    // This drops a control object whose window has gone before a new one is made.
    ReleaseWindow();
    CKivoraMenuPage* pContainer = GetContainer();
    CWnd* pHostWnd = pContainer != nullptr ? pContainer->GetHostWnd() : nullptr;
    CUniqueWindowIDMgr* pPool = GetControlIDPool();
    m_pControl = new CQelRadioButton(this);
    if (!m_pControl->Create(m_strText, GetWindowStyle(), m_rect, pHostWnd, pPool)) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    // The group is given as this control's ID together with the first and last IDs of the pool it
    // came from.
    m_pControl->SetRadioGroup(m_pControl->GetControlID(), pPool->GetFirstID(), pPool->GetLastID());
    m_pControl->SetOwnerFont(m_font);
    m_pControl->SetText(m_strText, false);
    m_pControl->SetPlacementRect(m_rect);
    m_pControl->SetReadOrder(m_nReadOrder);
    m_pControl->SetColorNormal(m_crColorNormal);
    m_pControl->SetColorDown(m_crColorDown);
    m_pControl->SetColorDisabled(m_crColorDisabled);
    m_pControl->SetColorHighlight(m_crColorHighlight);
    // A stored check is made again in the group: of two checked buttons the later one stays.
    if (m_nChecked) {
        const CString strGroup = m_strGroupID;
        const CString strName = m_strObjectName;
        pContainer->CheckRadioInGroup(strGroup, strName, 1);
    }
    // The control is looked up again, so showing happens only if it still has its window after the
    // group check.
    if (CQelRadioButton* pControl = GetControl())
        pControl->ShowWindow(m_nVisible ? SW_SHOW : SW_HIDE);
}

void CKivoraRadioButtonObject::ReleaseWindow()
{
    // Deleting a null pointer does nothing, so this may run when no control exists.
    delete m_pControl;  // destroys the window, which gives its ID back
    m_pControl = nullptr;
}

CWnd* CKivoraRadioButtonObject::GetWnd(bool bMustExist)
{
    // With bMustExist false, a control whose window is gone is still returned.
    return bMustExist ? GetControl() : m_pControl;
}

CQelRadioButton* CKivoraRadioButtonObject::GetControl() const
{
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}

void CKivoraRadioButtonObject::SendCheckToControl()
{
    // Only a control with a live window gets the message; otherwise the stored state waits for the
    // next creation.
    if (CQelRadioButton* pControl = GetControl())
        pControl->SendMessage(BM_SETCHECK, m_nChecked ? BST_CHECKED : BST_UNCHECKED);
}

void CKivoraRadioButtonObject::SetReadOrder(int nReadOrder)
{
    m_nReadOrder = nReadOrder;
    // Unlike the check and the styles, this is passed on whenever the control object exists, even
    // without a window.
    if (m_pControl != nullptr)
        m_pControl->SetReadOrder(nReadOrder);
}

void CKivoraRadioButtonObject::SetControlStyleBits(DWORD dwMask, DWORD dwBits)
{
    if (CQelRadioButton* pControl = GetControl()) {
        // Only the bits under the mask change. For example, a mask of kStyleLeftText with bits 0
        // clears that bit and keeps the rest. Nothing is repainted here.
        const LONG nStyle = ::GetWindowLongA(pControl->GetSafeHwnd(), GWL_STYLE);
        ::SetWindowLongA(pControl->GetSafeHwnd(), GWL_STYLE, static_cast<LONG>((nStyle & ~dwMask) | dwBits));
    }
}

void CKivoraRadioButtonObject::PlaySound(bool bClick) const
{
    // The kind and the file are chosen together, and the bool also tells PlayObjectSound whether
    // this is the click sound.
    PlayObjectSound(*this, bClick ? m_nClickSound : m_nHighlightSound,
                    bClick ? m_strClickSoundFile : m_strHighlightSoundFile, bClick);
}
