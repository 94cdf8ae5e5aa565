// The Image object in play: its picture drawn at the object's size, an optional alpha hit test,
// sounds and mouse events. The mouse never repaints it.
#include "objects/ImageObject.h"

#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/PictureMouse_win.h"
#include "objects/ObjectSound.h"

namespace {

// Without a host the folder is empty, so the picture is looked up with an empty source folder.
CString SourceFolderOf(const CKivoraBaseObject& object)
{
    CObjectHost* pHost = object.GetHost();
    return pHost != nullptr ? pHost->GetPlayer().GetSourceFolder() : CString();
}

}  // namespace

void CKivoraImageObject::LoadImage()
{
    LoadImageFrom(SourceFolderOf(*this));
}

void CKivoraImageObject::ApplyOpacity()
{
    ApplyOpacityFrom(SourceFolderOf(*this));
}

void CKivoraImageObject::SetOpacity(int nOpacity)
{
    // Only a loaded picture that already has this opacity is skipped; an unloaded one goes on,
    // since ApplyOpacity loads it first.
    if (nOpacity == m_nOpacity && m_nImageLoaded)
        return;
    m_nOpacity = nOpacity;
    ApplyOpacity();
    if (m_nVisible != 0 && GetContainer() != nullptr)
        GetContainer()->RedrawRect(m_rect);
}

void CKivoraImageObject::Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int)
{
    if (!m_nVisible) {
        SetObjectToolRect(pToolTip, pParent, *this, CRect());
        return;
    }
    if (pDC == nullptr)
        return;
    // A size changed by a script: the picture is prepared again at the new size.
    const CISImageEx& drawn = GetDrawnImage();
    // For example, a picture prepared at 100 by 50 in a rectangle a script made 120 by 50 clears
    // the flag, and LoadImage below prepares it again at 120 by 50.
    if (drawn.IsValid() && (drawn.GetWidth() != m_rect.Width() || drawn.GetHeight() != m_rect.Height()))
        m_nImageLoaded = 0;
    if (!m_nImageLoaded)
        LoadImage();
    // A picture that failed to load or to draw leaves the broken-link placeholder, with the file's
    // name, in the rectangle.
    if (!m_nImageLoaded || !DrawPictureClipped(pDC, GetDrawnImage(), m_rect))
        PaintBrokenLink(pDC, m_rect, kKindImage, m_strImageFile);
    SetObjectToolRect(pToolTip, pParent, *this, m_rect);
}

bool CKivoraImageObject::HitTest(CPoint point, CWnd*)
{
    // The rectangle test runs first, so ImageHitAt only sees points inside the rectangle, as it
    // expects.
    return IsHitAt(point) && ImageHitAt(point);
}

void CKivoraImageObject::OnMouseOver(int, int)
{
    PictureMouseOver(*this);
}

void CKivoraImageObject::OnMouseOut(int, int)
{
    PictureMouseOut(*this);
}

void CKivoraImageObject::OnLButtonDown(int, int)
{
    PictureButtonDown(*this);
}

void CKivoraImageObject::OnLButtonUp(int, int)
{
    // The state is reset before the visibility check, so a hidden object is left in its normal
    // state.
    m_nDrawState = kStateNormal;
    if (!m_nVisible)
        return;
    const bool bChanged = RunMouseEvent(*this, "On Click");
    // Set after the script ran, so any draw state the script left is replaced by the highlighted
    // one.
    m_nDrawState = kStateHighlighted;
    if (bChanged)
        FollowHover(*this);
}

void CKivoraImageObject::OnRButtonUp(int, int)
{
    RunMouseEvent(*this, "On Right-Click");
}

void CKivoraImageObject::ReleaseWindow()
{
    // With ImageLoaded back to 0, the next Draw loads the picture again.
    ReleaseImages();
}
