/*
 * Stores the Button's record after the base part and runs its visual-state machine. The mouse
 * steps move m_nDrawState among the six states. A toggle button flips m_nToggleState on release
 * instead of going down on press. The current state picks the text colour and the skin image that
 * SkinHitAt tests, and GetTextRect places the caption from the skin's caption centre.
 */
#include "objects/ButtonObject.h"

#include "objects/AlphaHitTest.h"
#include "objects/ClickEvents.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraButtonObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

CKivoraButtonObject::CKivoraButtonObject()
    : CKivoraBaseObject(kKindButton, kClickObjectEvents, kClickObjectEventCount)
{
    // The rectangle and the layout reference start equal, so anchoring begins from the Button's
    // default size.
    m_rect = m_LayoutRect = CRect(0, 0, 175, 50);
    m_nCursor = 1;
}

void CKivoraButtonObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("ButtonFile", m_strButtonFile);
    visitor.Int("Style", m_nStyle);
    visitor.Int("ToggleState", m_nToggleState);
    visitor.Text("Text", m_strText);
    visitor.Int("Alignment", m_nAlignment);
    visitor.DWord("ColorNormal", m_crColorNormal);
    visitor.DWord("ColorDown", m_crColorDown);
    visitor.DWord("ColorHighlight", m_crColorHighlight);
    visitor.DWord("ColorDisabled", m_crColorDisabled);
    visitor.Record("Font", m_font);
    visitor.Int("XOffset", m_nXOffset);
    visitor.Int("YOffset", m_nYOffset);
    visitor.Int("LeftMargin", m_nLeftMargin);
    visitor.Int("RightMargin", m_nRightMargin);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
}

int CKivoraButtonObject::GetRestState() const
{
    if (IsToggle() && m_nToggleState)
        return m_nEnabled ? kStateDown : kStateDownDisabled;
    return m_nEnabled ? kStateNormal : kStateDisabled;
}

DWORD CKivoraButtonObject::GetStateTextColor(int nState) const
{
    switch (nState) {
    case kStateHighlighted:
    case kStateDownHighlighted:
        return m_crColorHighlight;
    case kStateDisabled:
    case kStateDownDisabled:
        return m_crColorDisabled;
    case kStateDown:
        return m_crColorDown;
    default:
        return m_crColorNormal;
    }
}

CRect CKivoraButtonObject::GetTextRect(int nTextHeight, int nCenterY, int nDeltaY) const
{
    const int nHeight = m_rect.Height();
    // Example: height 50, centre 50 and delta 4 give 27; with a text height of 16, the top lies 19
    // below the rectangle's top plus YOffset.
    const int nCaptionY = static_cast<int>(nHeight * (nCenterY + nDeltaY) / 100.0);
    const int nLeft = m_rect.left + m_nXOffset + m_nLeftMargin;
    const int nTop = m_rect.top + m_nYOffset + nCaptionY - nTextHeight / 2;
    // The width ignores XOffset, so the offset shifts the whole text box sideways.
    const int nWidth = (m_rect.right - m_nRightMargin) - (m_rect.left + m_nLeftMargin);
    return CRect(nLeft, nTop, nLeft + nWidth, nTop + nTextHeight);
}

bool CKivoraButtonObject::SkinHitAt(CPoint point)
{
    if (m_pButtonSkin == nullptr)
        return true;
    const int nThreshold = m_pButtonSkin->m_nHitThreshold;
    // A threshold of -1 switches the alpha test off for this skin.
    if (nThreshold == -1)
        return true;
    // The image is the current state's picture at the rectangle's size, so a held or highlighted
    // button tests that state's picture.
    const CISImageEx* pImage = m_skinSizes.Get(*m_pButtonSkin, m_nDrawState, m_rect.Width(), m_rect.Height());
    if (pImage == nullptr)
        return true;
    // Subtracting the rectangle's origin turns the client point into picture coordinates.
    return IsAlphaAbove(*pImage, point.x - m_rect.left, point.y - m_rect.top, nThreshold);
}

bool CKivoraButtonObject::HighlightOnEnter()
{
    // A held push button stays down on entering, while a toggle button resting down still
    // highlights.
    if (!IsToggle() && m_nDrawState == kStateDown)
        return false;  // pressed and held
    if (m_nDrawState == kStateHighlighted || m_nDrawState == kStateDownHighlighted)
        return false;
    m_nDrawState = IsToggle() && m_nToggleState ? kStateDownHighlighted : kStateHighlighted;
    return true;
}

bool CKivoraButtonObject::RestOnLeave()
{
    // The target ignores m_nEnabled, so leaving gives 0 or 3 and never 2 or 5.
    const int nTarget = IsToggle() && m_nToggleState ? kStateDown : kStateNormal;
    if (m_nDrawState == nTarget)
        return false;
    m_nDrawState = nTarget;
    return true;
}

bool CKivoraButtonObject::PressDown()
{
    // This returns true with no state change, so the press follow-ups still run.
    if (IsToggle())
        return true;  // a toggle button changes on release
    if (m_nDrawState == kStateDown)
        return false;
    m_nDrawState = kStateDown;
    return true;
}

void CKivoraButtonObject::ReleaseUp()
{
    if (IsToggle()) {
        // Example: an unlatched toggle button, once released, becomes latched and shows 4;
        // released again, it shows 1.
        m_nToggleState = m_nToggleState ? 0 : 1;
        m_nDrawState = m_nToggleState ? kStateDownHighlighted : kStateHighlighted;
    } else {
        m_nDrawState = kStateHighlighted;
    }
}

void CKivoraButtonObject::AfterClick()
{
    // A disabled button keeps its state after the click.
    if (m_nEnabled)
        m_nDrawState = kStateHighlighted;
}
