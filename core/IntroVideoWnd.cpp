#include "core/IntroVideoWnd.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

#include "core/ControlEventSinks.h"
#include "objects/DirectShowPlayerWnd_win.h"
#include "objects/ShockwaveFlash_win.h"
#include "objects/VideoPlayerRules.h"
#include "platform/activex/dispexception.h"
#include "platform/classlib/dc.h"

CIntroVideoWnd::~CIntroVideoWnd()
{
    delete m_pPlayer;
    delete m_pFlash;
}

void CIntroVideoWnd::PlaySplash()
{
    if (!IsWindow())
        return;
    if (m_nKind == kKindVideo)
        PlayVideoSplash();
    else if (m_nKind == kKindFlash)
        PlayFlashSplash();
    else if (m_nKind == kKindImage)
        PlayImageSplash();
}

template <class Ended>
void CIntroVideoWnd::RunSplashLoop(bool bSkip, Ended ended)
{
    const DWORD nStart = ::timeGetTime();
    while (IsWindow() && !ended()) {
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            // The press that skips the splash reaches no window.
            if (bSkip && (msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN))
                return;
            ::DispatchMessageA(&msg);
            continue;
        }
        const std::uint64_t nElapsed = static_cast<DWORD>(::timeGetTime() - nStart);
        if (m_bTimeLimit && IsSplashTimeUp(nElapsed, m_nTimeLimitSeconds))
            return;
        // Nothing waits: sleep until a message comes or a little time has passed (the video's end
        // is a posted notice, the limit is checked at least this often).
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

void CIntroVideoWnd::PlayVideoSplash()
{
    CRect client;
    GetClientRect(&client);
    const VideoPlacement place =
        SplashRect(m_nSizeMode, m_nWidth, m_nHeight, client.Width(), client.Height(), m_nWidth, m_nHeight);
    m_pPlayer = new CDirectShowPlayerWnd(nullptr);
    m_pPlayer->m_nControlStrip = 0;
    m_pPlayer->m_nControlButtons = 0;
    m_pPlayer->m_nSlider = 0;
    m_pPlayer->m_nCPTime = 0;
    m_pPlayer->m_crStageColor = m_crBackground;
    m_pPlayer->m_nScalingMode = 0;
    const CRect rect(place.nLeft, place.nTop, place.nLeft + place.nWidth, place.nTop + place.nHeight);
    // A player that cannot be made ends the splash at once; its ID is back in the pool.
    if (m_pPlayer->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, this, m_pVideoPool)) {
        m_pPlayer->SetLoop(0);
        m_pPlayer->LoadMovie(m_strMediaPath);
        m_pPlayer->ShowWindow(SW_SHOWNORMAL);
        ShowWindow(SW_SHOW);
        Invalidate(TRUE);
        UpdateWindow();
        m_pPlayer->Play();
        m_pPlayer->SetFocus();
        // A video that cannot be loaded never ends by itself: only a skip or the limit end it.
        RunSplashLoop(m_bSkip, [this] {
            CDirectShowWnd* pVideo = m_pPlayer->GetVideoWnd();
            return pVideo == nullptr || pVideo->IsFinished();
        });
    }
    delete m_pPlayer;  // the window goes, and its ID back to the pool
    m_pPlayer = nullptr;
}

void CIntroVideoWnd::PlayFlashSplash()
{
    CRect client;
    GetClientRect(&client);
    const VideoPlacement place =
        SplashRect(m_nSizeMode, m_nWidth, m_nHeight, client.Width(), client.Height(), m_nWidth, m_nHeight);
    const RECT rect{place.nLeft, place.nTop, place.nLeft + place.nWidth, place.nTop + place.nHeight};
    m_pFlash = new CShockwaveFlash;
    m_bQuit = false;
    // A control that cannot be made, or that fails a call before the movie plays, ends the splash
    // at once.
    if (m_pFlash->Create("FlashWindow", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, this, kFlashControlID)) {
        bool bPlaying = false;
        try {
            m_pFlash->SetMovie(m_strMediaPath);
            m_pFlash->SetQuality2("high");
            ShowWindow(SW_SHOW);
            Invalidate(TRUE);
            UpdateWindow();
            m_pFlash->Play();
            bPlaying = true;
        } catch (const COleDispatchException&) {
        }
        if (bPlaying) {
            m_pFlash->SetFocus();
            RunSplashLoop(m_bSkip, [this] { return m_bQuit || !m_pFlash->IsWindow(); });
        }
        if (m_pFlash->IsWindow())
            m_pFlash->DestroyWindow();
    }
    delete m_pFlash;
    m_pFlash = nullptr;
}

void CIntroVideoWnd::OnFSCommand(const CString& strCommand)
{
    if (strCommand.CompareNoCase("quit") == 0)
        m_bQuit = true;
}

void CIntroVideoWnd::OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams)
{
    if (nControlID == kFlashControlID && dispid == CShockwaveFlash::kEventFSCommand && m_pFlash != nullptr)
        OnFSCommand(CControlEventArgs(pParams).GetText(0));
}

void CIntroVideoWnd::PlayImageSplash()
{
    if (m_image.LoadFile(m_strMediaPath, ISIMG_UNDETERMINED, false, 0) != ISIMG_OK || !m_image.IsValid())
        return;
    ShowWindow(SW_SHOWNORMAL);
    Invalidate(TRUE);
    UpdateWindow();
    RunSplashLoop(m_bSkip || !m_bTimeLimit, [] { return false; });
}

void CIntroVideoWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, m_crBackground);
    if (m_nKind == kKindImage && m_image.IsValid())
        m_image.Draw(&dc, CPoint(0, 0), nullptr);
}
