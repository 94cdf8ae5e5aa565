/*
 * Hosts a video playback child window above an optional control strip that holds play, pause and
 * stop buttons, a trackbar slider and a time text. A multimedia timer on its own thread posts a
 * tick every 100 ms, and the window procedure then invalidates the time text or the whole player
 * so OnPaint redraws them. OnPaint rebuilds the strip, time, video and button rectangles on every
 * paint, and the mouse handlers hit-test those rectangles. Movie commands go through
 * OpenedVideoWnd, which first opens a movie still waiting from LoadMovieWhenIdle. A named skin
 * image strip replaces the drawn buttons and the slider's look.
 */
#include "objects/DirectShowPlayerWnd_win.h"

#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>

#include <algorithm>
#include <string>

#include "objects/VideoPlayerRules.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/winapp.h"

namespace {

// Both the timer period and the resolution asked of timeBeginPeriod. OnDestroy ends the same
// period with timeEndPeriod.
constexpr UINT kTickMs = 100;
// Posted by the timer's thread: the user-interface thread invalidates what the tick shows.
constexpr UINT kTickMessage = WM_APP + 2;
// These command IDs map to Play, Pause and Stop in OnCommand. Any other ID goes to the base class.
constexpr int kCommandPlay = 101;
constexpr int kCommandPause = 102;
constexpr int kCommandStop = 103;
// The window timer that opens a movie asked for with LoadMovieWhenIdle, and its delay: the page-show
// message, which handles one waiting message before it runs "On Show", comes well before it.
constexpr UINT_PTR kOpenTimer = 1;
constexpr UINT kOpenDelayMs = 200;

// The timer's thread: it only tests the windows and posts through the handle, so it never touches
// an object that may be gone; the destroyed player kills the timer synchronously first.
void CALLBACK OnPlayerTick(UINT, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR)
{
    // The window handle, not an object pointer, travels as the timer's data. A destroyed player
    // therefore only fails IsWindow.
    const HWND hPlayer = reinterpret_cast<HWND>(dwUser);
    if (!::IsWindow(hPlayer) || !::IsWindowVisible(hPlayer))
        return;
    // A hidden video child also skips the post, so a hidden picture causes no repaints.
    const HWND hVideo = ::GetDlgItem(hPlayer, CDirectShowWnd::kControlID);
    if (hVideo == nullptr || !::IsWindowVisible(hVideo))
        return;
    ::PostMessageA(hPlayer, kTickMessage, 0, 0);
}

void FillRectColor(HDC hDC, const RECT& rect, COLORREF cr)
{
    const HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FillRect(hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
}

void Line(HDC hDC, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(hDC, x1, y1, nullptr);
    ::LineTo(hDC, x2, y2);
}

bool Inside(const RECT& rect, CPoint point)
{
    const POINT pt{point.x, point.y};
    return ::PtInRect(&rect, pt) != FALSE;
}

}  // namespace

CDirectShowPlayerWnd::~CDirectShowPlayerWnd()
{
    // A window still alive at deletion is destroyed here, so OnDestroy releases the timer, graph
    // and brush before the members go.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CDirectShowPlayerWnd::Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool)
{
    // CS_DBLCLKS lets double clicks reach the window.
    LPCSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    // The stage is painted around the playback window and the slider, never over them: the
    // renderer draws the frames into its own window inside the playback window.
    return CreateControl(pszClass, "VideoWindow", dwStyle | WS_CLIPCHILDREN, rect, pParent, pPool);
}

// Any failed step answers -1, which fails the window's creation.
int CDirectShowPlayerWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CKoControlWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The video window starts in a 10 by 10 rectangle above and left of the client area. OnPaint
    // later places it over the stage.
    m_pVideoWnd = new CDirectShowWnd;
    if (!m_pVideoWnd->Create(nullptr, "DSVideoWindow", WS_CHILD | WS_VISIBLE, RECT{-10, -10, 0, 0}, this,
                             CDirectShowWnd::kControlID))
        return -1;
    // The trackbar starts with no size. OnPaint moves it into the strip.
    m_hSlider = ::CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_TOP | TBS_NOTICKS | TBS_FIXEDLENGTH,
                                  0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSliderID)),
                                  AfxGetInstanceHandle(), nullptr);
    // m_slider takes over the trackbar's messages. UpdateSkin hands it the skin images, and
    // OnPaint hands it the colours.
    if (m_hSlider == nullptr || !m_slider.SubclassWindow(m_hSlider))
        return -1;
    ::SendMessageA(m_hSlider, TBM_SETTHUMBLENGTH, 16, 0);
    // The slider shows only with both the slider and the control strip on. OnPaint moves it only
    // under the same test.
    if (!m_nSlider || !m_nControlStrip)
        ::ShowWindow(m_hSlider, SW_HIDE);
    // This brush answers WM_CTLCOLORSTATIC and WM_CTLCOLORBTN in WindowProc. It is made from the
    // colour at creation, so a later change of m_crPanelColor does not reach it.
    m_hPanelBrush = ::CreateSolidBrush(m_crPanelColor);
    ::timeBeginPeriod(kTickMs);
    // TIME_KILL_SYNCHRONOUS makes timeKillEvent wait for a running callback, which OnDestroy
    // relies on. On failure the ID is 0, and OnDestroy then skips both the kill and timeEndPeriod.
    m_nTimerID = ::timeSetEvent(kTickMs, kTickMs, OnPlayerTick, reinterpret_cast<DWORD_PTR>(m_hWnd),
                                TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    return 0;
}

void CDirectShowPlayerWnd::OnDestroy()
{
    // The timer first, synchronously: no tick runs once this returns.
    if (m_nTimerID != 0) {
        ::timeKillEvent(m_nTimerID);
        m_nTimerID = 0;
        ::timeEndPeriod(kTickMs);
    }
    // The graph is released before the video window is destroyed and deleted.
    if (m_pVideoWnd != nullptr) {
        m_pVideoWnd->ReleaseGraph();
        if (m_pVideoWnd->IsWindow())
            m_pVideoWnd->DestroyWindow();
        delete m_pVideoWnd;
        m_pVideoWnd = nullptr;
    }
    if (m_hPanelBrush != nullptr) {
        ::DeleteObject(m_hPanelBrush);
        m_hPanelBrush = nullptr;
    }
    m_hSlider = nullptr;  // a child: it goes with the window
    CKoControlWnd::OnDestroy();
}

CDirectShowWnd* CDirectShowPlayerWnd::GetVideoWnd() const
{
    // The pointer is answered only while the window exists.
    return m_pVideoWnd != nullptr && m_pVideoWnd->IsWindow() ? m_pVideoWnd : nullptr;
}

void CDirectShowPlayerWnd::LoadMovieWhenIdle(const CString& strPath, bool bPlay)
{
    // Without a window there is no timer, so the request is dropped.
    if (m_hWnd == nullptr)
        return;
    m_strPendingPath = strPath;
    m_bPendingPlay = bPlay;
    // A timer's tick comes only when no other message waits: after the paints, the page-show
    // message and the scripts it runs.
    m_bPending = ::SetTimer(m_hWnd, kOpenTimer, kOpenDelayMs, nullptr) != 0;
    // When no timer could be made, the movie opens at once, and Play follows only when it was
    // asked for.
    if (!m_bPending) {
        LoadMovie(strPath);
        if (bPlay)
            Play();
    }
}

void CDirectShowPlayerWnd::OpenPendingMovie()
{
    // Only one load waits at a time. A second LoadMovieWhenIdle overwrites the path, and SetTimer
    // with the same ID restarts the delay.
    if (!m_bPending)
        return;
    // Cleared before loading, so the Play below, which goes through OpenedVideoWnd, does not open
    // the movie again.
    m_bPending = false;
    ::KillTimer(m_hWnd, kOpenTimer);
    // If this window is destroyed during the load, the saved handle fails IsWindow and Play is
    // skipped.
    const HWND hWnd = m_hWnd;
    LoadMovie(m_strPendingPath);
    if (m_bPendingPlay && ::IsWindow(hWnd))
        Play();
}

CDirectShowWnd* CDirectShowPlayerWnd::OpenedVideoWnd()
{
    // Every command opens a waiting movie first. A script that calls Play right after
    // LoadMovieWhenIdle therefore acts on the new movie, not the old one.
    OpenPendingMovie();
    return GetVideoWnd();
}

bool CDirectShowPlayerWnd::LoadMovie(const CString& strPath)
{
    if (m_bPending) {
        m_bPending = false;  // this load replaces the one still to come
        ::KillTimer(m_hWnd, kOpenTimer);
    }
    // The failure flag resets on every load. OnPaint hides the video window while the flag is set.
    m_bLoadFailed = false;
    CDirectShowWnd* pVideo = GetVideoWnd();
    if (pVideo == nullptr)
        return false;
    // For example, C:\clips\intro.avi gives intro.avi, while a path with only forward slashes is
    // kept whole.
    const int nSlash = strPath.ReverseFind('\\');
    m_strFileName = nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
    pVideo->SetVolume(0);  // every load starts at full volume
    const bool bOpened = pVideo->OpenFile(strPath);
    if (bOpened) {
        // The slider counts milliseconds. A 12.5-second movie gives a range of 0 to 12500, and
        // OnPaint and OnHScroll convert by 1000.
        if (m_nSlider && m_hSlider != nullptr) {
            ::SendMessageA(m_hSlider, TBM_SETRANGEMIN, FALSE, 0);
            ::SendMessageA(m_hSlider, TBM_SETRANGEMAX, FALSE, static_cast<LPARAM>(pVideo->GetLength() * 1000));
            ::SendMessageA(m_hSlider, TBM_SETPAGESIZE, 0, 1);
        }
        // Kept for OnPaint's fitting. A failed load leaves the previous size in place.
        m_videoSize = pVideo->GetVideoSize();
    } else {
        m_bLoadFailed = true;
    }
    Invalidate(TRUE);
    return bOpened;
}

int CDirectShowPlayerWnd::Play()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->Play() : 0;
}

int CDirectShowPlayerWnd::Pause()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->Pause() : 0;
}

int CDirectShowPlayerWnd::Stop()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->Stop(true) : 0;
}

// This uses GetVideoWnd, so it does not open a waiting movie. It answers 1 whenever a video window
// exists.
int CDirectShowPlayerWnd::SetLoop(int nLoop)
{
    CDirectShowWnd* pVideo = GetVideoWnd();
    if (pVideo == nullptr)
        return 0;
    pVideo->SetLoop(nLoop);
    return 1;
}

// Each query answers 0 or false when there is no live video window.
int CDirectShowPlayerWnd::GetState()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->GetState() : 0;
}

bool CDirectShowPlayerWnd::CanSeek()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr && pVideo->CanSeek();
}

int CDirectShowPlayerWnd::Seek(double dSeconds)
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->Seek(dSeconds) : 0;
}

double CDirectShowPlayerWnd::GetLength()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->GetLength() : 0.0;
}

double CDirectShowPlayerWnd::GetCurrentPos()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->GetCurrentPos() : 0.0;
}

int CDirectShowPlayerWnd::GetVolume()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->GetVolume() : 0;
}

int CDirectShowPlayerWnd::SetVolume(int nVolume)
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    if (pVideo == nullptr)
        return 0;
    pVideo->SetVolume(nVolume);
    return 1;
}

int CDirectShowPlayerWnd::SetFullScreen(bool bOn)
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr ? pVideo->SetFullScreen(bOn) : 0;
}

int CDirectShowPlayerWnd::IsFullScreen()
{
    CDirectShowWnd* pVideo = OpenedVideoWnd();
    return pVideo != nullptr && pVideo->IsFullScreen() ? 1 : 0;
}

bool CDirectShowPlayerWnd::ReadSkin()
{
    // Cleared first, so a failed read leaves no frames, which UpdateSkin takes as no skin.
    m_frames.clear();
    CString strPath = m_strSkinName;
    const DWORD dwAttributes = ::GetFileAttributesA(strPath.GetString());
    // The name is tried first as a full file path. Otherwise it names vt_<name>.png in
    // m_strSkinFolder, so the name blue gives <folder>\vt_blue.png.
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        strPath = m_strSkinFolder + "\\vt_" + m_strSkinName + ".png";
    CISImageEx strip;
    if (strip.LoadFile(strPath.GetString(), ISIMG_UNDETERMINED, true, 0) != ISIMG_OK || !strip.IsValid())
        return false;
    if (!CheckSkinStrip(strip.GetWidth(), strip.GetHeight(), m_nFrameSize))
        return false;
    const int h = m_nFrameSize;
    // The strip holds 15 square frames of side h in a row. Frames 0 to 8 are the buttons, three
    // states each; 9 to 11 are the channel's left, middle and right; 12 to 14 are the thumb's
    // normal, hover and pressed looks. Frame i is cut from x = i*h, so with h at 20, frame 3 spans
    // 60 to 80.
    std::vector<CISImageEx> frames(15);
    for (int i = 0; i < 15; ++i) {
        if (frames[static_cast<size_t>(i)].CopyFrom(strip) != ISIMG_OK ||
            frames[static_cast<size_t>(i)].Crop(CRect(i * h, 0, i * h + h, h)) != ISIMG_OK)
            return false;
    }
    // Assigned only after every crop succeeds, so m_frames is either complete or empty.
    m_frames = std::move(frames);
    return true;
}

void CDirectShowPlayerWnd::UpdateSkin()
{
    // The skin is read only while no frames are held. A read that succeeds happens once, while a
    // failed read is tried again at every paint. A new m_strSkinName takes effect only once
    // m_frames is empty.
    if (!m_strSkinName.IsEmpty() && m_frames.empty() && ReadSkin() && m_hSlider != nullptr) {
        ::SendMessageA(m_hSlider, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(m_nFrameSize), 0);
        // The thumb frames take the size of the trackbar's thumb.
        RECT thumb{};
        ::SendMessageA(m_hSlider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        // Thumb images are rescaled to the trackbar's actual thumb rectangle. A zero-sized thumb
        // or a failed resize keeps the frame at its own size.
        m_thumbs = std::vector<CISImageEx>(3);
        const CSize size(thumb.right - thumb.left, thumb.bottom - thumb.top);
        for (size_t i = 0; i < m_thumbs.size(); ++i) {
            const CISImageEx& frame = m_frames[12 + i];
            if (size.cx <= 0 || size.cy <= 0 || frame.Resize(m_thumbs[i], size) != ISIMG_OK)
                m_thumbs[i].CopyFrom(frame);
        }
    }
    // No name or no frames means no skin, and the thumbs are dropped together with the frames.
    if (m_strSkinName.IsEmpty() || m_frames.empty()) {
        m_frames.clear();
        m_thumbs.clear();
    }
    // The slider gets pointers into m_frames and m_thumbs. After any change to those vectors the
    // pointers must be set again, as this code does on every paint.
    const bool bSkinned = !m_frames.empty() && m_thumbs.size() == 3;
    m_slider.m_bSkinned = bSkinned;
    m_slider.m_pChannelLeft = bSkinned ? &m_frames[9] : nullptr;
    m_slider.m_pChannelMiddle = bSkinned ? &m_frames[10] : nullptr;
    m_slider.m_pChannelRight = bSkinned ? &m_frames[11] : nullptr;
    m_slider.m_pThumbNormal = bSkinned ? &m_thumbs[0] : nullptr;
    m_slider.m_pThumbHover = bSkinned ? &m_thumbs[1] : nullptr;
    m_slider.m_pThumbPressed = bSkinned ? &m_thumbs[2] : nullptr;
}

BOOL CDirectShowPlayerWnd::OnEraseBkgnd(CDC*)
{
    // The background is not erased, because OnPaint covers the whole client area from an
    // off-screen bitmap.
    return TRUE;
}

void CDirectShowPlayerWnd::OnPaint()
{
    PAINTSTRUCT ps;
    const HDC hPaintDC = ::BeginPaint(m_hWnd, &ps);
    // The skin is settled before anything is drawn, since m_nFrameSize sizes the strip and the
    // buttons.
    UpdateSkin();
    m_slider.m_crBackground = m_crPanelColor;
    m_slider.m_crText = m_crTextColor;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int nWidth = client.right;
    const int nHeight = client.bottom;
    const HDC hDC = ::CreateCompatibleDC(hPaintDC);
    // At least 1 by 1, so a zero-sized client still gets a bitmap.
    const HBITMAP hBitmap = ::CreateCompatibleBitmap(hPaintDC, std::max(nWidth, 1), std::max(nHeight, 1));
    const HGDIOBJ hOldBitmap = ::SelectObject(hDC, hBitmap);
    const HGDIOBJ hOldFont = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    FillRectColor(hDC, client, m_crStageColor);

    // Without a strip, m_rectStrip is an empty band at the bottom edge. The stage then takes the
    // full height, and hit tests on the strip find nothing.
    m_rectStrip = RECT{0, nHeight, nWidth, nHeight};
    if (m_nControlStrip) {
        // The strip is 8 pixels taller than a frame. With 20-pixel frames it is 28 high, which
        // leaves 4 pixels above and below a centred button.
        m_rectStrip = RECT{0, nHeight - (m_nFrameSize + 8), nWidth, nHeight};
        FillRectColor(hDC, m_rectStrip, m_crPanelColor);
    }
    CDirectShowWnd* pVideo = GetVideoWnd();
    // An empty time rectangle at the right edge. The slider's right end and the tick's
    // invalidation then work without a time display.
    m_rectTime = RECT{m_rectStrip.right - 2, m_rectStrip.top, m_rectStrip.right - 2, m_rectStrip.bottom};
    if (m_nControlStrip && m_nCPTime != 0 && pVideo != nullptr) {
        const std::string text = FormatTimeDisplay(m_nCPTime, pVideo->GetCurrentPos(), pVideo->GetLength());
        SIZE size{};
        ::GetTextExtentPoint32A(hDC, text.c_str(), static_cast<int>(text.size()), &size);
        // The text is centred vertically in the strip.
        const int nTop = m_rectStrip.top + (m_rectStrip.bottom - m_rectStrip.top - size.cy) / 2;
        m_rectTime = RECT{m_rectStrip.right - 2 - size.cx, nTop, m_rectStrip.right - 2, nTop + size.cy};
        ::SetTextColor(hDC, m_crTextColor);
        ::SetBkMode(hDC, TRANSPARENT);
        ::TextOutA(hDC, m_rectTime.left, m_rectTime.top, text.c_str(), static_cast<int>(text.size()));
    }

    // The picture: fitted keeping its aspect (ScalingMode 1) or over the whole stage.
    const int nStageWidth = nWidth;
    // The stage is everything above the strip.
    const int nStageHeight = m_rectStrip.top;
    VideoPlacement place{0, 0, nStageWidth, nStageHeight};
    // ScalingMode 1 fits the picture by the size recorded at the last successful load. Any other
    // mode stretches it over the stage.
    if (m_nScalingMode == 1)
        place = FitVideo(nStageWidth, nStageHeight, m_videoSize.cx, m_videoSize.cy);
    if (pVideo != nullptr) {
        if (m_bLoadFailed) {
            pVideo->ShowWindow(SW_HIDE);
        } else {
            pVideo->ShowWindow(SW_SHOW);
            CRect rectNow;
            RECT rc{};
            ::GetWindowRect(pVideo->m_hWnd, &rc);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
            // The window moves only when its place differs, so the tick's repaints leave a placed
            // video window alone.
            if (rc.left != place.nLeft || rc.top != place.nTop || rc.right - rc.left != place.nWidth ||
                rc.bottom - rc.top != place.nHeight)
                pVideo->MoveWindow(place.nLeft, place.nTop, place.nWidth, place.nHeight, TRUE);
        }
    }

    const int h = m_nFrameSize;
    // The buttons run left to right from x 4, with 2 pixels between them. With h at 20 they start
    // at 4, 26 and 48.
    const int nButtonTop = m_rectStrip.top + (m_rectStrip.bottom - m_rectStrip.top - h) / 2;
    for (int i = 0; i < kButtonCount; ++i) {
        const int nLeft = 4 + i * (h + 2);
        m_rectButtons[i] = RECT{nLeft, nButtonTop, nLeft + h, nButtonTop + h};
    }
    const bool bButtons = m_nControlButtons && m_nControlStrip;
    // Empty rectangles make the hit tests miss, so hidden buttons cannot be pressed.
    if (!bButtons) {
        for (RECT& rect : m_rectButtons)
            rect = RECT{};
    } else {
        for (int i = 0; i < kButtonCount; ++i)
            DrawButton(hDC, i);
    }

    if (m_nSlider && m_nControlStrip && m_hSlider != nullptr) {
        // The slider spans from just right of the stop button, or the left edge, to just left of
        // the time text, or the right edge.
        const int nLeft = bButtons ? m_rectButtons[kStop].right + 2 : 2;
        const int nRight = m_nCPTime != 0 ? m_rectTime.left - 2 : nWidth - 2;
        const int nTop = m_rectStrip.top + 2;
        const int nBottom = m_rectStrip.bottom - 2;
        ::MoveWindow(m_hSlider, nLeft, nTop, std::max(nRight - nLeft, 0), std::max(nBottom - nTop, 0), TRUE);
        // The position is set in milliseconds, matching the range set in LoadMovie.
        if (pVideo != nullptr)
            ::SendMessageA(m_hSlider, TBM_SETPOS, TRUE, static_cast<LPARAM>(pVideo->GetCurrentPos() * 1000));
    }

    ::BitBlt(hPaintDC, 0, 0, nWidth, nHeight, hDC, 0, 0, SRCCOPY);
    ::SelectObject(hDC, hOldFont);
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::EndPaint(m_hWnd, &ps);
}

void CDirectShowPlayerWnd::DrawButton(HDC hDC, int nButton) const
{
    RECT rect = m_rectButtons[nButton];
    // With a skin, button b in state s draws frame 3*b + s.
    if (!m_frames.empty()) {
        CDC dc(hDC);
        m_frames[static_cast<size_t>(nButton * 3 + m_nButtonStates[nButton])].Draw(&dc, CPoint(rect.left, rect.top),
                                                                                 nullptr);
        return;
    }
    // Without a skin, the button is drawn: a raised edge, or a shadow frame when pressed.
    const bool bPressed = m_nButtonStates[nButton] == 2;
    FillRectColor(hDC, rect, m_crPanelColor);
    if (bPressed) {
        const HBRUSH hFrame = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
        ::FrameRect(hDC, &rect, hFrame);
        ::DeleteObject(hFrame);
    } else {
        ::DrawEdge(hDC, &rect, EDGE_RAISED, BF_RECT);
    }
    const HPEN hPen = ::CreatePen(PS_SOLID, 1, m_crTextColor);
    const HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    // A pressed button's glyph shifts 2 pixels down and to the right.
    const int nShift = bPressed ? 2 : 0;
    const int x = rect.left + 2 + nShift;
    const int y = rect.top + 2 + nShift;
    const int nBottom = rect.bottom - 2;
    switch (nButton) {
    case kPlay: {
        // Row r runs from x+4 to x+kEnds[r], and LineTo leaves out its end point. The rows are
        // therefore 1, 2, 3, 4, 3, 2 and 1 pixels long, which makes a right-pointing triangle 7
        // rows high.
        static constexpr int kEnds[] = {5, 6, 7, 8, 7, 6, 5};
        for (int row = 0; row < 7; ++row)
            Line(hDC, x + 4, y + 2 + row, x + kEnds[row], y + 2 + row);
        break;
    }
    case kPause:
        // Two bars, each two pixels wide, at offsets 3 to 4 and 7 to 8.
        for (int dx : {3, 4, 7, 8})
            Line(hDC, x + dx, y + 2, x + dx, nBottom - 2 + nShift);
        break;
    default: {
        // Any other button gets a filled square inset 5 pixels: the stop glyph.
        const RECT square{rect.left + 5 + nShift, rect.top + 5 + nShift, rect.right - 5, rect.bottom - 5};
        FillRectColor(hDC, square, m_crTextColor);
        break;
    }
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
}

BOOL CDirectShowPlayerWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kCommandPlay: Play(); return TRUE;
    case kCommandPause: Pause(); return TRUE;
    case kCommandStop: Stop(); return TRUE;
    default: return CKoControlWnd::OnCommand(wParam, lParam);
    }
}

void CDirectShowPlayerWnd::UpdateButtonStates(UINT nFlags, CPoint point)
{
    for (int i = 0; i < kButtonCount; ++i) {
        // The state is 0 outside the button, 1 when hovered, and 2 when inside with the left
        // button down.
        const int nState = !Inside(m_rectButtons[i], point) ? 0 : (nFlags & MK_LBUTTON) != 0 ? 2 : 1;
        if (nState != m_nButtonStates[i]) {
            m_nButtonStates[i] = nState;
            ::InvalidateRect(m_hWnd, &m_rectButtons[i], TRUE);
        }
    }
}

void CDirectShowPlayerWnd::PassToView(UINT message, UINT nFlags, CPoint point)
{
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;
    POINT pt{point.x, point.y};
    ::MapWindowPoints(m_hWnd, hParent, &pt, 1);
    ::SendMessageA(hParent, message, nFlags, MAKELPARAM(pt.x, pt.y));
}

void CDirectShowPlayerWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CKoControlWnd::OnMouseMove(nFlags, point);
    UpdateButtonStates(nFlags, point);
    // Moves over the strip stay here. All other moves go on to the parent, in its coordinates.
    if (!(m_nControlStrip && Inside(m_rectStrip, point)))
        PassToView(WM_MOUSEMOVE, nFlags, point);
}

void CDirectShowPlayerWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CKoControlWnd::OnLButtonDown(nFlags, point);
    // MK_LBUTTON is forced in, so the button under the cursor shows as pressed.
    UpdateButtonStates(nFlags | MK_LBUTTON, point);
}

void CDirectShowPlayerWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CKoControlWnd::OnLButtonUp(nFlags, point);
    // A release counts only over the button where it was pressed.
    int nPressed = -1;
    // If several buttons show as pressed, the last one wins.
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_nButtonStates[i] == 2)
            nPressed = i;
    }
    // The left button is cleared from the flags, so every button drops back to hovered or normal.
    UpdateButtonStates(nFlags & ~MK_LBUTTON, point);
    // Kept so that the window can be checked after the command's scripts have run.
    const HWND hWnd = m_hWnd;
    if (nPressed >= 0 && Inside(m_rectButtons[nPressed], point)) {
        if (nPressed == kPlay)
            Play();
        else if (nPressed == kPause)
            Pause();
        else
            Stop();
    }
    // The command's event may have released the player.
    if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
        PassToView(WM_LBUTTONUP, nFlags, point);
}

void CDirectShowPlayerWnd::OnHScroll(UINT nCode, HWND hScrollBar)
{
    // m_bSeekClick swallows the next scroll message after a channel-click seek. A message from any
    // other scroll bar also clears it.
    if (hScrollBar != m_hSlider || m_bSeekClick) {
        m_bSeekClick = false;
        return;
    }
    if (!CanSeek())
        return;
    // For a channel spanning 10 to 210 with a click at x 60, the fraction is 0.25. With a range
    // maximum of 12000, that seeks to 3.0 seconds.
    if (nCode == SB_PAGELEFT || nCode == SB_PAGERIGHT) {
        // A click on the channel jumps to the clicked place, not one page on.
        RECT channel{};
        ::SendMessageA(m_hSlider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hSlider, &cursor);
        const int nSpan = channel.right - channel.left;
        const double dFraction = nSpan > 0 ? static_cast<double>(cursor.x - channel.left) / nSpan : 0.0;
        const LRESULT nMax = ::SendMessageA(m_hSlider, TBM_GETRANGEMAX, 0, 0);
        Seek(static_cast<double>(nMax) * dFraction / 1000.0);
        m_bSeekClick = true;
    } else if (nCode == SB_THUMBTRACK) {
        // Dragging the thumb seeks on every move, to the slider's position in seconds.
        Seek(static_cast<double>(::SendMessageA(m_hSlider, TBM_GETPOS, 0, 0)) / 1000.0);
    }
}

LRESULT CDirectShowPlayerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kTickMessage:
        // Without a time display the slider moves, so the whole player is drawn again; the time
        // text is drawn again in every case.
        if (m_nCPTime == 0 && m_hSlider != nullptr && ::IsWindowVisible(m_hSlider))
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::InvalidateRect(m_hWnd, &m_rectTime, FALSE);
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_TIMER:
        // Other timers go to the base class.
        if (wParam != kOpenTimer)
            break;
        OpenPendingMovie();
        return 0;
    // Child static and button controls draw with transparent text over the panel brush.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(m_hPanelBrush);
    default:
        break;
    }
    return CKoControlWnd::WindowProc(message, wParam, lParam);
}
