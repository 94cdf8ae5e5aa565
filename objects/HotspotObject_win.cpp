// The Hotspot object in play: an invisible rectangle with a tool tip, sounds and mouse events.
// Nothing of it is ever painted or repainted.
#include "objects/HotspotObject.h"

#include "objects/ObjectPlay_win.h"
#include "objects/ObjectSound.h"

void CKivoraHotspotObject::Draw(CWnd* pParent, CDC*, CToolTipCtrl* pToolTip, int)
{
    // A hidden or disabled hotspot's tool gets no area, so its tip stays silent and the other
    // objects' tips are unaffected.
    SetObjectToolRect(pToolTip, pParent, *this, m_nVisible && m_nEnabled ? m_rect : CRect());
}

void CKivoraHotspotObject::OnMouseOver(int, int)
{
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    SetObjectCursor(m_nCursor);
    if (m_nDrawState == kStateHighlighted || m_nDrawState == kStateDownHighlighted)
        return;
    m_nDrawState = kStateHighlighted;
    PlayObjectSound(*this, m_nHighlightSound, m_strHighlightSoundFile, false);
    if (RunMouseEvent(*this, "On Enter"))
        FollowHover(*this);
}

void CKivoraHotspotObject::OnMouseOut(int, int)
{
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    if (m_nDrawState == kStateNormal)
        return;
    m_nDrawState = kStateNormal;
    RunMouseEvent(*this, "On Leave");
}

void CKivoraHotspotObject::OnLButtonDown(int, int)
{
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    if (m_nDrawState == kStateDownHighlighted)
        return;
    m_nDrawState = kStateDownHighlighted;
    PlayObjectSound(*this, m_nClickSound, m_strClickSoundFile, true);
}

void CKivoraHotspotObject::OnLButtonUp(int, int)
{
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    m_nDrawState = kStateHighlighted;
    const bool bChanged = RunMouseEvent(*this, "On Click");
    m_nDrawState = kStateHighlighted;
    if (bChanged)
        FollowHover(*this);
}

void CKivoraHotspotObject::OnRButtonUp(int, int)
{
    RunMouseEvent(*this, "On Right-Click");
}
