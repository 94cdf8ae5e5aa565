// The view's start of play: the project's intro before the first page.
#include "core/RuntimeView.h"

#include "core/MainFrame.h"
#include "core/RuntimeDoc.h"
#include "objects/BaseObject.h"
#include "objects/DirectShowWnd_win.h"
#include "objects/IntroVideoSettings.h"
#include "objects/ProjectInfo.h"
#include "platform/classlib/winapp.h"
#include "util/ISImageEx.h"
#include "util/KoFlashFileInfo.h"

namespace {

constexpr int kProgramIcon = 128;

// The media's own size: a video's native size, a movie's frame size (when a Flash player is
// installed), a picture's size; false when it cannot be read.
bool ReadIntroMediaSize(const CIntroVideoSettings& intro, const CString& strPath, int& nWidth, int& nHeight)
{
    if (intro.m_nMediaKind == CIntroVideoSettings::kMediaVideo)
        return GetVideoMediaSize(strPath, nWidth, nHeight, false);
    if (intro.m_nMediaKind == CIntroVideoSettings::kMediaFlash) {
        CKoFlashFileInfo info;
        return info.Open(strPath) && info.GetFrameSize(nWidth, nHeight);
    }
    CISImageEx image;
    if (image.LoadFile(strPath, ISIMG_UNDETERMINED, false, 0) != ISIMG_OK || !image.IsValid())
        return false;
    nWidth = image.GetWidth();
    nHeight = image.GetHeight();
    return true;
}

// The intro window's client size by the size mode (0 the screen, 1 the media's size with the
// scale, 2 the fixed size; any other mode the screen).
CSize IntroWindowSize(const CIntroVideoSettings& intro, int nMediaWidth, int nMediaHeight)
{
    switch (intro.m_nSizeMode) {
    case CIntroVideoSettings::kSizeMedia:
        switch (intro.m_nScale) {
        case 0: return CSize(nMediaWidth / 2, nMediaHeight / 2);
        case 2: return CSize(nMediaWidth * 2, nMediaHeight * 2);
        case 4: return CSize(intro.m_nCustomWidth, intro.m_nCustomHeight);
        default: return CSize(nMediaWidth, nMediaHeight);
        }
    case CIntroVideoSettings::kSizeFixed:
        return CSize(intro.m_nFixedWidth, intro.m_nFixedHeight);
    default:
        return CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    }
}

}  // namespace

void CRuntimeView::PlayIntro()
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    const CIntroVideoSettings& intro = pDoc->GetProjectInfo().m_IntroVideo;
    if (!intro.m_nEnabled || intro.m_strMediaFile.IsEmpty() || pDoc->IsPagePreview() || !pDoc->IsShowIntroVideo())
        return;
    int nKind = -1;
    switch (intro.m_nMediaKind) {
    case CIntroVideoSettings::kMediaVideo: nKind = CIntroVideoWnd::kKindVideo; break;
    case CIntroVideoSettings::kMediaFlash: nKind = CIntroVideoWnd::kKindFlash; break;
    case CIntroVideoSettings::kMediaImage: nKind = CIntroVideoWnd::kKindImage; break;
    default: return;
    }
    const CString strPath = pDoc->ResolveRelativePath(intro.m_strMediaFile);
    int nMediaWidth = 0;
    int nMediaHeight = 0;
    if (!ReadIntroMediaSize(intro, strPath, nMediaWidth, nMediaHeight)) {
        nMediaWidth = intro.m_nCustomWidth;
        nMediaHeight = intro.m_nCustomHeight;
    }
    m_introWnd.m_nKind = nKind;
    m_introWnd.m_strMediaPath = strPath;
    // The video's or movie's scale inside the window follows the scale setting (0 half, 2 double,
    // 4 the custom size, else the media's size).
    m_introWnd.m_nSizeMode = intro.m_nScale == 0 || intro.m_nScale == 2 || intro.m_nScale == 4 ? intro.m_nScale : 1;
    m_introWnd.m_nWidth = nMediaWidth;
    m_introWnd.m_nHeight = nMediaHeight;
    if (intro.m_nScale == 4) {
        m_introWnd.m_nWidth = intro.m_nCustomWidth;
        m_introWnd.m_nHeight = intro.m_nCustomHeight;
    }
    m_introWnd.m_crBackground = intro.m_BackgroundColor;
    m_introWnd.m_bSkip = intro.m_nSkipOnClick != 0;
    m_introWnd.m_bTimeLimit = false;
    m_introWnd.m_pVideoPool = pDoc->GetControlIDPool(kKindVideo);

    CSize size = IntroWindowSize(intro, nMediaWidth, nMediaHeight);
    const int nScreenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int nScreenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // The icon: the project's own as the main frame found it, else the program's.
    const CMainFrame* pFrame = dynamic_cast<const CMainFrame*>(GetParentFrame());
    HICON hIcon = pFrame != nullptr ? pFrame->GetProjectIcon() : nullptr;
    if (hIcon == nullptr)
        hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kProgramIcon));
    LPCSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)), hIcon);
    DWORD dwStyle = WS_POPUP;
    DWORD dwExStyle = 0;
    if (intro.m_nReserved1) {  // the border flag
        dwStyle = WS_POPUP | WS_BORDER;
        dwExStyle = WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;
    }
    if (intro.m_nReserved2)  // the caption flag
        dwStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    int x = nScreenWidth / 2 - size.cx / 2;
    int y = nScreenHeight / 2 - size.cy / 2;
    if (!m_introWnd.CreateEx(dwExStyle, pszClass, intro.m_strReserved3, dwStyle, x, y, size.cx, size.cy, nullptr,
                             nullptr))
        return;
    if (intro.m_nSizeMode != CIntroVideoSettings::kSizeScreen) {
        // The client area gets the computed size.
        RECT window{};
        RECT client{};
        ::GetWindowRect(m_introWnd.m_hWnd, &window);
        ::GetClientRect(m_introWnd.m_hWnd, &client);
        size.cx += (window.right - window.left) - client.right;
        size.cy += (window.bottom - window.top) - client.bottom;
        x = nScreenWidth / 2 - size.cx / 2;
        y = nScreenHeight / 2 - size.cy / 2;
    }
    m_introWnd.MoveWindow(x, y, size.cx, size.cy, TRUE);
    m_introWnd.PlaySplash();
}
