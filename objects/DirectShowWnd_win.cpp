#include "objects/DirectShowWnd_win.h"

#include <windows.h>

#include <dshow.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "controls/ControlOwner.h"
#include "objects/DirectShowErrors.h"
#include "objects/VideoPlayerRules.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/msgbox.h"
#include "platform/imaging/ImagingKitGdi.h"
#include "util/FloatPrecision.h"
#include "util/ISImageEx.h"
#include "util/KoOSVersionInfo.h"
#include "util/ScriptHold.h"

namespace {

constexpr double kUnitsPerSecond = 10000000.0;
// The longest wait for other holders of a graph being released.
constexpr ULONGLONG kGraphHoldersLimitMs = 5000;
// The longest wait for the frame at a stopped graph's position to be cued.
constexpr ULONGLONG kCueLimitMs = 5000;

// Waits until the condition holds or the limit has passed, handling meanwhile only the messages
// that other threads send (the graph's threads send to the video's windows and wait for the
// answer); posted messages wait. No script runs inside it.
template <class Condition>
void AwaitAnsweringSentMessages(Condition condition, ULONGLONG nLimitMs)
{
    const CScriptHold hold;
    const ULONGLONG nEnd = ::GetTickCount64() + nLimitMs;
    while (!condition() && ::GetTickCount64() < nEnd) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// The references an object has now.
long ReferenceCount(IUnknown* p)
{
    p->AddRef();
    return static_cast<long>(p->Release());
}

template <class T>
void ReleaseInterface(T*& p)
{
    if (p != nullptr) {
        p->Release();
        p = nullptr;
    }
}

// The clock every graph runs by, made at the first call and kept, with the library that implements
// it, for the life of the process. Left to itself a graph runs by the sound renderer's clock, which
// Wine's sound renderer never frees (each graph with sound left a clock and the clock's thread
// behind), or by a clock of its own, released with the graph. A system clock starts a thread at its
// first use and its last release waits for that thread to end, and Wine's thread misses the call to
// end when the release comes before it has begun to wait: the release then waits for good (a video
// loaded again at once after a play). One clock that is never released starts one thread, once.
IReferenceClock* GraphClock()
{
    static IReferenceClock* s_pClock = nullptr;
    if (s_pClock == nullptr &&
        SUCCEEDED(::CoCreateInstance(CLSID_SystemClock, nullptr, CLSCTX_INPROC_SERVER, IID_IReferenceClock,
                                     reinterpret_cast<void**>(&s_pClock)))) {
        // The clock's thread runs the library's code: the library stays loaded.
        HMODULE hModule = nullptr;
        ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                             *reinterpret_cast<const char* const*>(s_pClock), &hModule);
    }
    return s_pClock;
}

// Whether an input pin of the filter is connected.
bool IsInputConnected(IBaseFilter* pFilter)
{
    IEnumPins* pPins = nullptr;
    if (FAILED(pFilter->EnumPins(&pPins)))
        return false;
    bool bConnected = false;
    IPin* pPin = nullptr;
    while (!bConnected && pPins->Next(1, &pPin, nullptr) == S_OK) {
        PIN_DIRECTION direction = PINDIR_OUTPUT;
        IPin* pPeer = nullptr;
        if (SUCCEEDED(pPin->QueryDirection(&direction)) && direction == PINDIR_INPUT &&
            SUCCEEDED(pPin->ConnectedTo(&pPeer)) && pPeer != nullptr) {
            bConnected = true;
            pPeer->Release();
        }
        pPin->Release();
    }
    pPins->Release();
    return bConnected;
}

std::wstring WidePath(const CString& strPath)
{
    const int nLength = ::MultiByteToWideChar(CP_THREAD_ACP, 0, strPath.GetString(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(nLength, 1)), L'\0');
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, strPath.GetString(), -1, wide.data(), nLength);
    return wide;
}

}  // namespace

bool CFullScreenVideoWnd::HoldVideo(CDirectShowWnd* pVideoWnd, IVideoWindow* pVideoWindow, CString& strError)
{
    m_pVideoWnd = pVideoWnd;
    const HRESULT hr = pVideoWindow->put_Owner(reinterpret_cast<OAHWND>(m_hWnd));
    if (SUCCEEDED(hr))
        return true;
    strError = DirectShowErrorText(static_cast<std::uint32_t>(hr)).c_str();
    AfxMessageBox(strError);
    m_pVideoWnd = nullptr;
    DestroyWindow();
    return false;
}

void CFullScreenVideoWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, 0);
}

void CFullScreenVideoWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pVideoWnd != nullptr)
        m_pVideoWnd->SetFullScreen(false);
    else
        CWnd::OnLButtonUp(nFlags, point);
}

void CFullScreenVideoWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == VK_ESCAPE && m_pVideoWnd != nullptr)
        m_pVideoWnd->SetFullScreen(false);
}

void CFullScreenVideoWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    if (m_pVideoWnd != nullptr)
        m_pVideoWnd->SetFullScreen(false);
}

CDirectShowWnd::~CDirectShowWnd()
{
    ReleaseGraph();
    if (::GetCapture() == m_hWnd && m_hWnd != nullptr)
        ::ReleaseCapture();
    if (m_pFullScreenWnd != nullptr) {
        m_pFullScreenWnd->m_pVideoWnd = nullptr;
        if (m_pFullScreenWnd->IsWindow())
            m_pFullScreenWnd->DestroyWindow();
        delete m_pFullScreenWnd;
        m_pFullScreenWnd = nullptr;
    }
}

bool CDirectShowWnd::OpenFile(const CString& strPath)
{
    if (m_bGraphWork) {
        m_strLastError = "The video cannot open a file while its media graph is being released or built.";
        return false;
    }
    // The build waits on the graph's threads and handles what other threads send meanwhile: no
    // script may run there and change this window.
    const CScriptHold hold;
    ReleaseGraph();
    m_bGraphWork = true;
    const bool bBuilt = BuildGraph(strPath);
    m_bGraphWork = false;
    if (!bBuilt) {
        ReleaseGraph();
        return false;
    }
    SetVolume(m_nVolume);
    return true;
}

bool CDirectShowWnd::Fail(long hr)
{
    m_strLastError = DirectShowErrorText(static_cast<std::uint32_t>(hr)).c_str();
    return false;
}

bool CDirectShowWnd::BuildGraph(const CString& strPath)
{
    ++m_nGraphGeneration;
    // The graph without a thread of its own (see OpenFile).
    HRESULT hr = ::CoCreateInstance(CLSID_FilterGraphNoThread, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                    reinterpret_cast<void**>(&m_pGraph));
    if (FAILED(hr))
        return Fail(hr);
    // The picture goes to the plain video renderer, put in the graph first so that the build tries
    // it before any other. The default renderer first tries to make a Direct3D device, and on a
    // system where it cannot, each failed try keeps memory for good (Wine's keeps about a third of a
    // megabyte per build).
    IBaseFilter* pRenderer = nullptr;
    if (FAILED(hr = ::CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                       reinterpret_cast<void**>(&pRenderer))))
        return Fail(hr);
    hr = m_pGraph->AddFilter(pRenderer, L"Video Renderer");
    if (FAILED(hr)) {
        pRenderer->Release();
        return Fail(hr);
    }
    const std::wstring path = WidePath(strPath);
    hr = m_pGraph->RenderFile(path.c_str(), nullptr);
    // The video renderer may have made a Direct3D device, which lowers the thread's precision.
    KeepDoublePrecision();
    // A file without a picture leaves the renderer unconnected: it goes again, and the file is
    // refused below as before, for want of a video window.
    if (SUCCEEDED(hr) && !IsInputConnected(pRenderer))
        m_pGraph->RemoveFilter(pRenderer);
    pRenderer->Release();
    if (FAILED(hr))
        return Fail(hr);
    if (IReferenceClock* pClock = GraphClock()) {
        IMediaFilter* pFilter = nullptr;
        if (FAILED(hr = m_pGraph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&pFilter))))
            return Fail(hr);
        hr = pFilter->SetSyncSource(pClock);
        pFilter->Release();
        if (FAILED(hr))
            return Fail(hr);
    }
    if (FAILED(hr = m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pControl))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pEvent))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_pSeeking))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_pVideoWindow))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&m_pBasicAudio))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IBasicVideo, reinterpret_cast<void**>(&m_pBasicVideo))))
        return Fail(hr);
    const OAHWND hOwner = reinterpret_cast<OAHWND>(m_hWnd);
    if (FAILED(hr = m_pVideoWindow->put_MessageDrain(hOwner)) ||
        FAILED(hr = m_pEvent->SetNotifyWindow(hOwner, kGraphNotify, 0)) ||
        FAILED(hr = m_pVideoWindow->put_Visible(OAFALSE)) ||
        FAILED(hr = m_pVideoWindow->put_WindowStyle(WS_CHILD)) || FAILED(hr = m_pVideoWindow->put_Owner(hOwner)))
        return Fail(hr);
    FitVideoWindow();
    if (FAILED(hr = m_pVideoWindow->put_Visible(OATRUE)) || FAILED(hr = m_pVideoWindow->SetWindowForeground(OATRUE)))
        return Fail(hr);
    m_nGraphBaseRefs = ReferenceCount(m_pGraph) - HeldInterfaces();
    return true;
}

long CDirectShowWnd::HeldInterfaces() const
{
    const void* const held[] = {m_pGraph,       m_pControl,    m_pEvent,     m_pSeeking,
                                m_pVideoWindow, m_pBasicAudio, m_pBasicVideo};
    long nHeld = 0;
    for (const void* p : held)
        nHeld += p != nullptr ? 1 : 0;
    return nHeld;
}

void CDirectShowWnd::AwaitOtherGraphHolders()
{
    if (m_pGraph == nullptr || m_nGraphBaseRefs < 0)
        return;
    AwaitAnsweringSentMessages([this] { return ReferenceCount(m_pGraph) <= HeldInterfaces() + m_nGraphBaseRefs; },
                               kGraphHoldersLimitMs);
}

void CDirectShowWnd::ReleaseGraph()
{
    // Entered again from inside its own waits, the release already under way finishes the work.
    if (m_bGraphWork)
        return;
    m_bGraphWork = true;
    const CScriptHold hold;
    if (m_pControl != nullptr && GetState() != 0) {
        Stop(false);
        // The renderer's window handles what the stop left for it. Only its own messages are
        // taken: another window's could run a script, and this runs from the destructor too,
        // where a script would meet a half-destroyed player.
        if (m_hWnd != nullptr) {
            if (HWND hRenderer = ::GetWindow(m_hWnd, GW_CHILD)) {
                MSG msg;
                if (::PeekMessageA(&msg, hRenderer, 0, 0, PM_REMOVE)) {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageA(&msg);
                }
            }
        }
    }
    ReleaseInterface(m_pBasicVideo);
    if (m_pControl != nullptr)
        m_pControl->Stop();
    // The graph's own work can still hold it (the cue of the first frame after a stop waits on a
    // worker thread of the graph until the graph is paused, then lets go). The graph must end here:
    // ended on that thread, it would destroy its video window, a window of this thread, from there,
    // by a message sent to this thread at a moment of the worker's choosing.
    AwaitOtherGraphHolders();
    ReleaseInterface(m_pControl);
    if (m_pEvent != nullptr) {
        m_pEvent->SetNotifyWindow(0, 0, 0);
        ReleaseInterface(m_pEvent);
    }
    ReleaseInterface(m_pSeeking);
    if (m_pVideoWindow != nullptr) {
        m_pVideoWindow->put_Visible(OAFALSE);
        m_pVideoWindow->put_Owner(0);
        ReleaseInterface(m_pVideoWindow);
    }
    ReleaseInterface(m_pBasicAudio);
    ReleaseInterface(m_pGraph);
    m_nGraphBaseRefs = -1;
    m_bGraphWork = false;
}

int CDirectShowWnd::Play()
{
    if (m_pControl == nullptr || GetState() == 2)
        return 1;
    const HRESULT hr = m_pControl->Run();
    KeepDoublePrecision();
    if (FAILED(hr)) {
        Fail(hr);
        return 0;
    }
    m_bFinished = false;
    FireMediaEvent("Play");
    return 1;
}

int CDirectShowWnd::Pause()
{
    if (m_pControl == nullptr)
        return 0;
    if (GetState() == 1)
        return 1;
    const HRESULT hr = m_pControl->Pause();
    KeepDoublePrecision();
    if (FAILED(hr)) {
        Fail(hr);
        return 0;
    }
    FireMediaEvent("Pause");
    return 1;
}

int CDirectShowWnd::Stop(bool bFireEvent)
{
    if (m_pControl == nullptr)
        return 0;
    if (IsStopped())
        return 1;
    if (FAILED(m_pControl->Stop()))
        return 0;
    SetPosition(0);
    StopWhenReady();
    // Last: the event's script may release the graph or the window.
    if (bFireEvent)
        FireMediaEvent("Stop");
    return 1;
}

int CDirectShowWnd::GetState()
{
    if (m_pControl == nullptr)
        return 0;
    OAFilterState state = State_Stopped;
    if (m_pControl->GetState(200, &state) != S_OK)
        return 0;
    return static_cast<int>(state);
}

bool CDirectShowWnd::IsStopped()
{
    OAFilterState state = State_Stopped;
    return FAILED(m_pControl->GetState(200, &state)) || state == State_Stopped;
}

bool CDirectShowWnd::CanSeek()
{
    DWORD dwCaps = 0;
    return m_pSeeking != nullptr && SUCCEEDED(m_pSeeking->GetCapabilities(&dwCaps)) &&
           (dwCaps & AM_SEEKING_CanSeekAbsolute) != 0;
}

int CDirectShowWnd::Seek(double dSeconds)
{
    return CanSeek() && SetPosition(dSeconds) ? 1 : 0;
}

bool CDirectShowWnd::SetPosition(double dSeconds)
{
    if (m_pSeeking == nullptr || m_pControl == nullptr)
        return false;
    const int nState = GetState();
    if (nState != 0)
        m_pControl->Stop();
    LONGLONG nPosition = static_cast<LONGLONG>(dSeconds * kUnitsPerSecond);
    const HRESULT hr = m_pSeeking->SetPositions(&nPosition, AM_SEEKING_AbsolutePositioning, nullptr,
                                                AM_SEEKING_NoPositioning);
    if (nState == 2)
        m_pControl->Run();
    else if (nState == 1)
        m_pControl->Pause();
    if (FAILED(hr))
        return Fail(hr);
    return true;
}

void CDirectShowWnd::StopWhenReady()
{
    if (m_pControl == nullptr)
        return;
    IMediaControl* const pControl = m_pControl;
    pControl->AddRef();
    // The cue is a pause, waited for here (a few seconds at most: on a loaded machine it takes
    // longer than one state query's wait), and then a stop. The graph's own StopWhenReady does the
    // same, but under Wine it leaves the stop to a worker of the system's thread pool, which nothing
    // waits for or cancels: on a loaded machine it comes after the script's next Video.Play and
    // stops that video. A pause leaves nothing behind.
    pControl->Pause();
    KeepDoublePrecision();
    AwaitAnsweringSentMessages(
        [pControl] {
            OAFilterState state = State_Stopped;
            return pControl->GetState(0, &state) != VFW_S_STATE_INTERMEDIATE;
        },
        kCueLimitMs);
    pControl->Stop();
    pControl->Release();
}

double CDirectShowWnd::GetCurrentPos()
{
    LONGLONG nPosition = 0;
    if (m_pSeeking == nullptr || FAILED(m_pSeeking->GetCurrentPosition(&nPosition)))
        return 0;
    return static_cast<double>(nPosition) / kUnitsPerSecond;
}

double CDirectShowWnd::GetLength()
{
    LONGLONG nDuration = 0;
    if (m_pSeeking == nullptr || FAILED(m_pSeeking->GetDuration(&nDuration)))
        return 0;
    return static_cast<double>(static_cast<float>(static_cast<double>(nDuration) / kUnitsPerSecond));
}

int CDirectShowWnd::GetVolume()
{
    long nVolume = 0;
    if (m_pBasicAudio != nullptr && m_pBasicAudio->get_Volume(&nVolume) == S_OK)
        m_nVolume = static_cast<int>(nVolume);
    return m_nVolume;
}

void CDirectShowWnd::SetVolume(int nVolume)
{
    m_nVolume = std::clamp(nVolume, -10000, 0);
    if (m_pBasicAudio != nullptr)
        m_pBasicAudio->put_Volume(m_nVolume);
}

CSize CDirectShowWnd::GetVideoSize()
{
    if (m_pBasicVideo == nullptr)
        return CSize(100, 100);
    long nWidth = 0;
    long nHeight = 0;
    m_pBasicVideo->get_SourceWidth(&nWidth);
    m_pBasicVideo->get_SourceHeight(&nHeight);
    return CSize(static_cast<int>(nWidth), static_cast<int>(nHeight));
}

int CDirectShowWnd::GrabFrame(CISImageEx* pImage)
{
    // A frame larger than this is refused rather than trusted.
    constexpr long kMaxFrameBytes = 256L * 1024 * 1024;
    if (pImage == nullptr)
        return 0;
    pImage->FreePixels();
    if (m_pBasicVideo == nullptr)
        return 0;
    // Asked without a buffer the renderer tells the size it needs; a renderer that does not answer
    // gets room for the source size at 32 bits per pixel.
    long nBytes = 0;
    if (FAILED(m_pBasicVideo->GetCurrentImage(&nBytes, nullptr))) {
        const CSize size = GetVideoSize();
        nBytes = static_cast<long>(std::min<long long>(
            kMaxFrameBytes, static_cast<long long>(sizeof(BITMAPINFOHEADER)) +
                                static_cast<long long>(std::max<LONG>(size.cx, 0)) * std::max<LONG>(size.cy, 0) * 4));
    }
    if (nBytes < static_cast<long>(sizeof(BITMAPINFOHEADER)) || nBytes > kMaxFrameBytes)
        return 0;
    std::vector<long> dib((static_cast<size_t>(nBytes) + sizeof(long) - 1) / sizeof(long));
    if (FAILED(m_pBasicVideo->GetCurrentImage(&nBytes, dib.data())) ||
        nBytes > static_cast<long>(dib.size() * sizeof(long)))
        return 0;
    // The pixels are sized by the frame's own header, which the conversion checks against the bytes.
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    const long long nWidth = header.biWidth;
    const long long nHeight = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (nWidth <= 0 || nHeight <= 0 || nWidth * nHeight * 3 > kMaxFrameBytes ||
        pImage->Allocate(static_cast<int>(nWidth), static_cast<int>(nHeight), 24) != 0)
        return 0;
    if (IS40_DIBToRGB(dib.data(), static_cast<uint32_t>(nBytes), pImage->GetBits(),
                      static_cast<uint32_t>(nWidth * nHeight * 3)) == 0)
        pImage->FreePixels();
    return 0;
}

bool CDirectShowWnd::IsFullScreen()
{
    if (m_bOwnFullScreen)
        return true;
    long nMode = OAFALSE;
    return m_pVideoWindow != nullptr && SUCCEEDED(m_pVideoWindow->get_FullScreenMode(&nMode)) && nMode == OATRUE;
}

int CDirectShowWnd::SetFullScreen(bool bOn)
{
    if (m_pVideoWindow == nullptr)
        return 0;
    if (bOn)
        return EnterFullScreen(UsesOwnFullScreenWindow(CKoOSVersionInfo().m_nMajorVersion));
    long nMode = OAFALSE;
    if (SUCCEEDED(m_pVideoWindow->get_FullScreenMode(&nMode)) && nMode == OATRUE) {
        if (FAILED(m_pVideoWindow->put_FullScreenMode(OAFALSE)))
            return 0;
        // Back over the client area: a renderer may leave the video at the screen's size.
        FitVideoWindow();
        return 1;
    }
    if (m_bOwnFullScreen) {
        m_bOwnFullScreen = false;
        m_pVideoWindow->put_Owner(reinterpret_cast<OAHWND>(m_hWnd));
        m_pVideoWindow->put_MessageDrain(reinterpret_cast<OAHWND>(m_hWnd));
        FitVideoWindow();
        if (m_pFullScreenWnd != nullptr) {
            m_pFullScreenWnd->m_pVideoWnd = nullptr;
            if (m_pFullScreenWnd->IsWindow()) {
                m_pFullScreenWnd->ShowWindow(SW_HIDE);
                m_pFullScreenWnd->DestroyWindow();
            }
        }
    }
    return 1;
}

int CDirectShowWnd::EnterFullScreen(bool bOwnWindow)
{
    if (m_pVideoWindow == nullptr)
        return 0;
    if (!bOwnWindow)
        return SUCCEEDED(m_pVideoWindow->put_FullScreenMode(OATRUE)) ? 1 : 0;
    if (m_bOwnFullScreen)
        return 1;
    // The video moves into a pop-up window of its own that covers the screen.
    m_pFullScreenWnd = m_pFullScreenWnd != nullptr ? m_pFullScreenWnd : new CFullScreenVideoWnd;
    if (!m_pFullScreenWnd->IsWindow() &&
        !m_pFullScreenWnd->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "",
                                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr))
        return 0;
    if (!m_pFullScreenWnd->HoldVideo(this, m_pVideoWindow, m_strLastError))
        return 0;
    CRect client;
    m_pFullScreenWnd->GetClientRect(&client);
    FitFullScreenVideo(client);
    m_pVideoWindow->put_MessageDrain(reinterpret_cast<OAHWND>(m_pFullScreenWnd->m_hWnd));
    m_bOwnFullScreen = true;
    return 1;
}

void CDirectShowWnd::FitFullScreenVideo(const CRect& rect)
{
    VideoPlacement place{0, 0, rect.Width(), rect.Height()};
    if (m_bKeepAspect) {
        const CSize size = GetVideoSize();
        place = FitVideo(rect.Width(), rect.Height(), size.cx, size.cy);
    }
    m_pVideoWindow->SetWindowPosition(place.nLeft, place.nTop, place.nWidth, place.nHeight);
}

void CDirectShowWnd::FitVideoWindow()
{
    if (m_pVideoWindow == nullptr || m_bOwnFullScreen)
        return;
    CRect client;
    GetClientRect(&client);
    m_pVideoWindow->SetWindowPosition(0, 0, client.Width(), client.Height());
}

void CDirectShowWnd::OnGraphNotify()
{
    while (m_pEvent != nullptr && IsWindow()) {
        long nCode = 0;
        LONG_PTR nParam1 = 0;
        LONG_PTR nParam2 = 0;
        if (m_pEvent->GetEvent(&nCode, &nParam1, &nParam2, 0) != S_OK)
            break;
        m_pEvent->FreeEventParams(nCode, nParam1, nParam2);
        switch (nCode) {
        case EC_COMPLETE:
            PostMessage(kVideoFinished, m_nGraphGeneration);
            if (m_nLoop != 0) {
                // Through a stop: see SetPosition.
                if (m_pControl != nullptr)
                    m_pControl->Stop();
                SetPosition(0);
                Play();
            } else {
                Stop(false);
                SetPosition(0);
            }
            break;
        case EC_REPAINT:
        case EC_FULLSCREEN_LOST:
            FitVideoWindow();
            break;
        default:
            break;
        }
    }
}

void CDirectShowWnd::FireMediaEvent(const char* pszName)
{
    if (std::string(pszName) == "Finished")
        m_bFinished = true;
    if (m_pOwner == nullptr)
        return;
    static constexpr struct {
        const char* pszName;
        const char* pszEvent;
    } kEvents[] = {{"Play", "On Play"}, {"Pause", "On Pause"}, {"Stop", "On Stop"}, {"Finished", "On Finish"}};
    for (const auto& event : kEvents) {
        if (::lstrcmpiA(event.pszName, pszName) == 0) {
            m_pOwner->FireEvent(event.pszEvent);
            return;
        }
    }
}

LRESULT CDirectShowWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pVideoWindow != nullptr)
        m_pVideoWindow->NotifyOwnerMessage(reinterpret_cast<OAHWND>(m_hWnd), static_cast<long>(message),
                                           static_cast<LONG_PTR>(wParam), static_cast<LONG_PTR>(lParam));
    switch (message) {
    case kGraphNotify:
        OnGraphNotify();
        return 0;
    case kVideoFinished:
        // A notice of a graph released since it was posted does nothing.
        if (wParam == m_nGraphGeneration)
            FireMediaEvent("Finished");
        return 0;
    case WM_SHOWWINDOW: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (wParam != 0)
            FitVideoWindow();
        return result;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CDirectShowWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    FitVideoWindow();
}

void CDirectShowWnd::OnPaint()
{
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CDirectShowWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDirectShowWnd::SendToParent(UINT message, UINT nFlags, CPoint point)
{
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;
    POINT pt{point.x, point.y};
    ::MapWindowPoints(m_hWnd, hParent, &pt, 1);
    ::SendMessageA(hParent, message, nFlags, MAKELPARAM(pt.x, pt.y));
}

void CDirectShowWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    SendToParent(WM_MOUSEMOVE, nFlags, point);
}

void CDirectShowWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (IsFullScreen()) {
        SetFullScreen(false);
        return;
    }
    if (::IsWindowEnabled(m_hWnd))
        SendToParent(WM_LBUTTONUP, nFlags, point);
}

void CDirectShowWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == VK_ESCAPE && IsFullScreen())
        SetFullScreen(false);
}

bool GetVideoMediaSize(const CString& strPath, int& nWidth, int& nHeight, bool bWithControlStrip)
{
    nWidth = 100;
    nHeight = 50;
    bool bRead = false;
    CDirectShowWnd probe;
    if (probe.CreateEx(0, AfxRegisterWndClass(0), "DSVideoWindow", WS_POPUP, -10, -10, 10, 10, nullptr, nullptr) &&
        probe.OpenFile(strPath)) {
        const CSize size = probe.GetVideoSize();
        nWidth = size.cx;
        nHeight = size.cy;
        bRead = true;
    }
    probe.ReleaseGraph();
    if (probe.IsWindow())
        probe.DestroyWindow();
    if (bWithControlStrip)
        nHeight += 25;
    return bRead;
}
