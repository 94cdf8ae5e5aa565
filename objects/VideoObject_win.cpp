// The Video object's part in play: its player window, made from the settings when the page is
// painted, and its mouse events.
#include "objects/VideoObject.h"

#include <windows.h>

#include "objects/DirectShowPlayerWnd_win.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/PictureMouse_win.h"
#include "util/ISImageEx.h"
#include "util/ShapedWindowRgn.h"

namespace {

constexpr DWORD kPlayerStyle = WS_CHILD | WS_CLIPSIBLINGS;

// A directory counts as missing, so a folder path gets the placeholder.
bool IsExistingFile(const CString& strPath)
{
    const DWORD dwAttributes = ::GetFileAttributesA(strPath.GetString());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

CString CKivoraVideoObject::GetResolvedFile() const
{
    CObjectHost* pHost = GetHost();
    // Without a host the stored text is used as it is.
    return pHost != nullptr ? pHost->GetPlayer().ResolveRelativePath(m_strVideoFile) : m_strVideoFile;
}

void CKivoraVideoObject::Draw(CWnd*, CDC* pDC, CToolTipCtrl*, int)
{
    CObjectHost* pHost = GetHost();
    // Without a host nothing is drawn, not even the placeholder.
    if (pHost == nullptr)
        return;
    // An existing window is only moved and shown or hidden. Settings changed since it was created
    // are not applied again here.
    if (CDirectShowPlayerWnd* pPlayer = GetPlayer()) {
        pPlayer->PlaceAt(m_rect);
        pPlayer->ShowWindow(m_nVisible ? SW_SHOW : SW_HIDE);
        return;
    }
    // Drops a player object whose window has gone before a new one is made.
    ReleaseWindow();
    const CString strPath = GetResolvedFile();
    // The file is checked before an ID is taken: a missing file holds no ID.
    int nReason = 1;
    // An empty VideoFile still makes a player. Only a named file that is missing or a directory
    // skips to the placeholder with nReason 1.
    if (m_strVideoFile.IsEmpty() || IsExistingFile(strPath)) {
        m_pPlayer = new CDirectShowPlayerWnd(this);
        m_pPlayer->m_nScalingMode = m_nScalingMode;
        m_pPlayer->m_nControlButtons = m_nControlButtons;
        m_pPlayer->m_nSlider = m_nSlider;
        m_pPlayer->m_nCPTime = m_nCPTime;
        m_pPlayer->m_crStageColor = m_crStageColor;
        m_pPlayer->m_crPanelColor = m_crPanelColor;
        m_pPlayer->m_crTextColor = m_crTextColor;
        // Style 0 has no control strip, 1 drawn controls, 2 the skin named by SkinFile.
        if (m_nCPStyle >= 0 && m_nCPStyle <= 2) {
            m_pPlayer->m_nControlStrip = m_nCPStyle != 0 ? 1 : 0;
            m_pPlayer->m_strSkinName = m_nCPStyle == 2 ? m_strSkinFile : CString();
        }
        m_pPlayer->m_strSkinFolder = pHost->GetPlayer().GetPlugInsFolder();
        const DWORD dwStyle = kPlayerStyle | (m_nVisible ? WS_VISIBLE : 0) | (m_nBorder ? WS_BORDER : 0) |
                              (m_nEnabled ? 0 : WS_DISABLED);
        if (m_pPlayer->Create(dwStyle, m_rect, pHost->GetHostWnd(), GetControlIDPool())) {
            CDirectShowPlayerWnd* pPlayer = m_pPlayer;
            // The scaling flag is true only for ScalingMode 1.
            if (CDirectShowWnd* pVideo = pPlayer->GetVideoWnd())
                pVideo->SetOwner(this, m_nScalingMode == 1);
            // Comes after Create because the region needs the window handle. It does nothing
            // unless ApplyCustomMask is set.
            ApplyWindowRegion();
            pPlayer->SetLoop(m_nLoop);
            ::EnableWindow(pPlayer->m_hWnd, m_nEnabled ? TRUE : FALSE);
            pPlayer->Invalidate(TRUE);
            // Building the media graph takes long: the page shows first, then the movie opens
            // (and plays with AutoStart) unless a script asks the player for it before.
            pPlayer->LoadMovieWhenIdle(strPath, m_nAutoStart != 0);
            return;
        }
        ReleaseWindow();  // the ID is back; the next paint tries again
        // A failed Create reaches the placeholder with nReason 0; a missing file keeps 1.
        nReason = 0;
    }
    // While no player exists, each draw with a DC paints the placeholder again.
    if (m_nVisible && pDC != nullptr)
        PaintBrokenLink(pDC, m_rect, m_nKind, strPath, nReason);
}

void CKivoraVideoObject::ReleaseWindow()
{
    if (m_pPlayer == nullptr)
        return;
    // Only the region is cleared; the shape object stays for the next window.
    if (m_pShape != nullptr)
        m_pShape->Clear();
    // m_pPlayer is nulled before the delete, so anything reached during the window's destruction
    // sees no player.
    CDirectShowPlayerWnd* pPlayer = m_pPlayer;
    m_pPlayer = nullptr;
    delete pPlayer;  // the window goes, and its ID back to the pool
}

void CKivoraVideoObject::BuildWindowRegion()
{
    if (m_pShape == nullptr)
        m_pShape = std::make_unique<CShapedWindowRgn>();
    m_pShape->Clear();
    if (m_strMaskFile.IsEmpty())
        return;
    CObjectHost* pHost = GetHost();
    const CString strPath = pHost != nullptr ? pHost->GetPlayer().ResolveRelativePath(m_strMaskFile) : m_strMaskFile;
    CISImageEx image;
    // A nonzero load result returns with the shape still cleared, so no region is built.
    if (image.LoadFile(strPath.GetString(), ISIMG_UNDETERMINED, true, 0) != 0)
        return;
    // With FitToObject the mask is scaled to the current rectangle, for example 320x240. After a
    // resize, UpdateWindowShape must rebuild it.
    const CSize size(m_rect.Width(), m_rect.Height());
    m_pShape->BuildRegionFromImage(image, m_nFitToObject ? &size : nullptr, RGB(0, 0, 0));
}

void CKivoraVideoObject::ApplyWindowRegion()
{
    CDirectShowPlayerWnd* pPlayer = GetPlayer();
    if (pPlayer == nullptr || !m_nApplyCustomMask)
        return;
    // A built shape is reused; it is built only when it is missing or not yet built.
    if (m_pShape == nullptr || !m_pShape->IsBuilt())
        BuildWindowRegion();
    m_pShape->GiveToWindow(pPlayer->m_hWnd, FALSE);
}

void CKivoraVideoObject::UpdateWindowShape()
{
    if (m_nApplyCustomMask) {
        BuildWindowRegion();
        ApplyWindowRegion();
        return;
    }
    if (CDirectShowPlayerWnd* pPlayer = GetPlayer())
        ::SetWindowRgn(pPlayer->m_hWnd, nullptr, TRUE);
    if (m_pShape != nullptr)
        m_pShape->Clear();
}

bool CKivoraVideoObject::IsOutsideWindowRegion(int x, int y) const
{
    CDirectShowPlayerWnd* pPlayer = GetPlayer();
    if (pPlayer == nullptr)
        return false;
    // An empty region to receive a copy of the window's; it is deleted below on every path.
    const HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    const int nKind = ::GetWindowRgn(pPlayer->m_hWnd, hRegion);
    // An error or no region counts as inside. Window coordinates start at the rectangle's corner,
    // so the point 110,60 with left 100 and top 50 is tested as 10,10.
    const bool bOutside = (nKind == SIMPLEREGION || nKind == COMPLEXREGION) &&
                          !::PtInRegion(hRegion, x - m_rect.left, y - m_rect.top);
    ::DeleteObject(hRegion);
    return bOutside;
}

bool CKivoraVideoObject::HitTest(CPoint point, CWnd* pParent)
{
    // The region is checked only once the base test passes.
    return CKivoraBaseObject::HitTest(point, pParent) && !IsOutsideWindowRegion(point.x, point.y);
}

CDirectShowPlayerWnd* CKivoraVideoObject::GetPlayer() const
{
    // A player object whose window has gone counts as none.
    return m_pPlayer != nullptr && m_pPlayer->IsWindow() ? m_pPlayer : nullptr;
}

CWnd* CKivoraVideoObject::GetWnd(bool bMustExist)
{
    // With bMustExist false, the player object is returned even when its window has gone.
    return bMustExist ? GetPlayer() : m_pPlayer;
}

void CKivoraVideoObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    // Only a real change of the rectangle moves the window.
    if (m_rect != rectBefore) {
        if (CDirectShowPlayerWnd* pPlayer = GetPlayer())
            pPlayer->PlaceAt(m_rect);
    }
}

void CKivoraVideoObject::OnMouseOver(int, int)
{
    PictureMouseOver(*this);
}

void CKivoraVideoObject::OnMouseOut(int, int)
{
    PictureMouseOut(*this);
}

void CKivoraVideoObject::OnLButtonDown(int, int)
{
    PictureButtonDown(*this);
}

void CKivoraVideoObject::OnLButtonUp(int, int)
{
    // A hidden object runs no click and drops back to the normal state.
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    m_nDrawState = kStateHighlighted;
    const bool bChanged = RunMouseEvent(*this, "On Click");
    // Set again after the script, which may have changed the state. Hover is followed only when
    // the event reports a change.
    m_nDrawState = kStateHighlighted;
    if (bChanged)
        FollowHover(*this);
}
