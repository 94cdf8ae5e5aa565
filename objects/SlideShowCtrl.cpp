// The slide-show engine: slides, the decode cache, placement, navigation, the fade and the worker.
#include "objects/SlideShowCtrl.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>

#include "util/Rounding.h"

namespace {

// The steady clock in milliseconds, cut to 32 bits. It wraps after about 49.7 days, which IsDue
// allows for.
uint32_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Whether the time has come, on a clock that may wrap.
bool IsDue(uint32_t nTime, uint32_t nNow)
{
    // kNoTime is never due. The wrapped difference is read as signed. With now 5 and time
    // 0xFFFFFFFB it gives 10, so the time is due. With now 0xFFFFFFFB and time 5 it gives -10, so
    // it is not due yet.
    return nTime != CKoSlideShowCtrl::kNoTime && static_cast<int32_t>(nNow - nTime) >= 0;
}

}  // namespace

// FillFromFolder asks the lister for each pattern in this order, so a folder's slides are added
// grouped by pattern.
const char* const CKoSlideShowCtrl::kPatterns[12] = {"*.bmp", "*.jpg", "*.pcx", "*.png", "*.tga", "*.tif",
                                                     "*.gif", "*.wmf", "*.apm", "*.emf", "*.psd", "*.pcd"};

// ---- the worker ----

CKoSlideShowThread::CKoSlideShowThread() : Ko::CThread("CKoSlideShowThread") {}

// The timers are reset when the loop begins, so the first slide change comes one interval after
// the worker starts. Each pass waits up to m_nWaitMs for a command and acts on what WaitForCommand
// returns.
int CKoSlideShowThread::Run()
{
    m_bKeepRunning = true;
    if (m_pOwner != nullptr)
        m_pOwner->ResetTimers();
    while (m_bKeepRunning) {
        switch (WaitForCommand(m_nWaitMs)) {
        case Ko::kCommandTick:
            // While paused, ticks do nothing, so neither slides nor fades advance.
            if (GetRunState() != kPaused && m_pOwner != nullptr)
                m_pOwner->Tick();
            break;
        case Ko::kCommandStart:
            // Start does not tick itself. It queues a Run command, which a later pass handles.
            QueueRunCommand();
            break;
        case Ko::kCommandRun:
            // Run sets the Playing state and ticks once at once, unless a Pause arrived in
            // between.
            if (GetRunState() != kPaused) {
                SetRunState(kPlaying);
                if (m_pOwner != nullptr)
                    m_pOwner->Tick();
            }
            break;
        case Ko::kCommandPause:
            SetRunState(kPaused);
            break;
        case Ko::kCommandResume:
            // Resume has an effect only when paused. It passes through Resuming and a queued Run,
            // and that Run sets Playing.
            if (GetRunState() == kPaused) {
                SetRunState(kResuming);
                QueueRunCommand();
            }
            break;
        case Ko::kCommandStop:
            return 0;
        default:
            break;
        }
    }
    return 0;
}

// ---- construction and settings ----

std::shared_ptr<CKoSlideShowCtrl> CKoSlideShowCtrl::Create(Clock clock, unsigned nTimerResolution, bool bWorker)
{
    // The control is made through shared_ptr so that StartThread can hand the worker
    // shared_from_this.
    return std::shared_ptr<CKoSlideShowCtrl>(new CKoSlideShowCtrl(std::move(clock), nTimerResolution, bWorker));
}

// A null clock falls back to the steady clock, and a resolution of 0 becomes 10 ms. The worker
// waits one resolution per pass, and the fade step is computed from the starting interval.
CKoSlideShowCtrl::CKoSlideShowCtrl(Clock clock, unsigned nTimerResolution, bool bWorker)
    : m_clock(clock ? std::move(clock) : Clock(SteadyMilliseconds)),
      m_nTimerResolution(nTimerResolution > 0 ? nTimerResolution : 10),
      m_bUseWorker(bWorker)
{
    m_worker.SetOwner(this);
    m_worker.SetWaitTime(m_nTimerResolution);
    CalcFadeStepLocked();
}

CKoSlideShowCtrl::~CKoSlideShowCtrl() = default;  // the worker holds the control while it runs

void CKoSlideShowCtrl::SetSink(std::shared_ptr<CSlideShowSink> pSink)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_pSink = std::move(pSink);
}

std::shared_ptr<CSlideShowSink> CKoSlideShowCtrl::GetSink() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pSink;
}

void CKoSlideShowCtrl::SetDrawBackground(bool bOn)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_bDrawBackground = bOn;
}

void CKoSlideShowCtrl::SetBackgroundColor(DWORD crColor)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_crBackground = crColor;
}

void CKoSlideShowCtrl::SetBorderColor(DWORD crColor)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_crBorder = crColor;
}

void CKoSlideShowCtrl::SetLoop(bool bOn)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_bLoop = bOn;
}

void CKoSlideShowCtrl::SetShuffle(bool bOn)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_bShuffle = bOn;
}

void CKoSlideShowCtrl::SetTransitions(bool bOn)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_bTransitions = bOn;
}

void CKoSlideShowCtrl::SetResizeMode(int nMode)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Any value other than stretch or natural becomes fit.
    m_nResizeMode = (nMode == kSlideStretch || nMode == kSlideNatural) ? nMode : kSlideFit;
}

// LoadSlide runs after the lock is released, since it takes the lock itself. A size change clears
// the cache because cached pictures were scaled for the old area; only the current slide is
// decoded again here.
void CKoSlideShowCtrl::SetRect(const CRect& rect)
{
    CString strReload;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (rect == m_rect)
            return;
        const CSize sizeBefore = m_area.Size();
        m_rect = rect;
        RecalcAreaLocked();
        if (m_area.Size() == sizeBefore)
            return;  // a move: the cached pictures fit as they are
        ClearCacheLocked();
        strReload = CurrentPathLocked();
    }
    LoadSlide(strReload);
}

CRect CKoSlideShowCtrl::GetRect() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_rect;
}

void CKoSlideShowCtrl::SetBorder(bool bOn)
{
    CString strReload;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (bOn == m_bBorder)
            return;
        m_bBorder = bOn;
        // The border changes the area, so every cached picture is discarded and the current slide
        // is decoded again for the new size.
        RecalcAreaLocked();
        ClearCacheLocked();
        strReload = CurrentPathLocked();
    }
    LoadSlide(strReload);
}

void CKoSlideShowCtrl::SetNoEnlarge(bool bOn)
{
    CString strReload;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (bOn == m_bNoEnlarge)
            return;
        m_bNoEnlarge = bOn;
        ClearCacheLocked();
        strReload = CurrentPathLocked();
    }
    LoadSlide(strReload);
}

void CKoSlideShowCtrl::SetInterval(int nMs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The fade step depends on the interval, so it is recomputed with it.
    m_nInterval = nMs;
    CalcFadeStepLocked();
}

void CKoSlideShowCtrl::RecalcAreaLocked()
{
    // The border takes one pixel on each side: rect 0,0,100,50 gives area 1,1,99,49. A rect too
    // small for this collapses to an empty area at its left and top.
    const int nInset = m_bBorder ? 1 : 0;
    m_area = CRect(m_rect.left + nInset, m_rect.top + nInset, m_rect.right - nInset, m_rect.bottom - nInset);
    if (m_area.Width() < 0 || m_area.Height() < 0)
        m_area = CRect(m_area.left, m_area.top, m_area.left, m_area.top);
}

void CKoSlideShowCtrl::CalcFadeStepLocked()
{
    // The fade lasts 15% of the interval; an interval under 4 ms leaves no time for one, and the
    // fade then ends in a single step.
    const int nDuration = RoundHalfAwayFromZero(static_cast<unsigned>(m_nInterval) * 0.15);
    if (nDuration <= 0) {
        m_nAlphaStep = 255;
        return;
    }
    // The clamp keeps at least 1 per step for long intervals and at most a full jump for short
    // ones.
    m_nAlphaStep = std::clamp(RoundHalfAwayFromZero(m_nTimerResolution / (nDuration / 255.0)), 1, 255);
}

// ---- slides ----

int CKoSlideShowCtrl::AddSlide(int nIndex, const CString& strPath)
{
    // -1 or any index past the end appends and returns the new index; anything else inserts before
    // that index. An index below -1 or an allocation failure returns -1.
    if (nIndex < -1)
        return -1;
    std::lock_guard<std::mutex> lock(m_lock);
    try {
        const int nCount = static_cast<int>(m_slides.size());
        if (nIndex == -1 || nIndex >= nCount) {
            m_slides.push_back(strPath);
            return nCount;
        }
        m_slides.insert(m_slides.begin() + nIndex, strPath);
        return nIndex;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

void CKoSlideShowCtrl::ClearSlides()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Clearing the cache also bumps its generation, so decodes still in flight are not stored
    // afterwards.
    ClearCacheLocked();
    m_slides.clear();
}

bool CKoSlideShowCtrl::DeleteSlide(int nIndex)
{
    CString strReload;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (nIndex < 0 || nIndex >= static_cast<int>(m_slides.size()))
            return false;
        // Example: with slides A, B, C, current 2, deleting 2 leaves current min(2, 1) = 1, and B
        // is loaded. Deleting 0 instead moves current to 1, still C.
        m_slides.erase(m_slides.begin() + nIndex);
        const int nCount = static_cast<int>(m_slides.size());
        if (nCount == 0) {
            m_nCurrent = -1;
        } else if (nIndex == m_nCurrent) {
            // The slide that moved into its place; the last one when the deleted slide was last.
            m_nCurrent = std::min(m_nCurrent, nCount - 1);
            strReload = m_slides[static_cast<size_t>(m_nCurrent)];
        } else if (nIndex < m_nCurrent) {
            --m_nCurrent;  // the current slide keeps showing
        }
        // The previous index follows the same rule, or becomes -1 when its slide is deleted.
        if (nIndex == m_nPrevious)
            m_nPrevious = -1;
        else if (nIndex < m_nPrevious)
            --m_nPrevious;
    }
    // An empty path makes LoadSlide return at once, so only deleting the current slide decodes
    // anything.
    LoadSlide(strReload);
    Redraw();
    return true;
}

void CKoSlideShowCtrl::ReplaceSlides(const std::vector<CString>& paths)
{
    // The show is paused before its slides are replaced and its cache is dropped.
    Pause();
    std::lock_guard<std::mutex> lock(m_lock);
    ClearCacheLocked();
    m_slides = paths;
}

std::vector<CString> CKoSlideShowCtrl::GetSlides() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_slides;
}

int CKoSlideShowCtrl::GetSlideCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_slides.size());
}

int CKoSlideShowCtrl::GetCurrentIndex() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_slides.size()) ? m_nCurrent : -1;
}

CString CKoSlideShowCtrl::GetImagePath(int nIndex) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return nIndex >= 0 && nIndex < static_cast<int>(m_slides.size()) ? m_slides[static_cast<size_t>(nIndex)]
                                                                      : CString();
}

CString CKoSlideShowCtrl::GetCurrentImagePath() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return CurrentPathLocked();
}

CString CKoSlideShowCtrl::CurrentPathLocked() const
{
    return m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_slides.size())
               ? m_slides[static_cast<size_t>(m_nCurrent)]
               : CString();
}

void CKoSlideShowCtrl::FillFromFolder(const CString& strFolder, bool bClear, bool bRecurse,
                                      const FolderLister& lister)
{
    // Playing is cleared while filling, so the Pause below notifies nothing. It is restored
    // afterwards only if it was on. The worker is started again only after a clearing fill, and a
    // missing lister adds nothing.
    bool bWasPlaying = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        bWasPlaying = m_bPlaying;
        m_bPlaying = false;
    }
    if (bClear) {
        Pause();  // posts nothing: the show is no longer playing
        ClearSlides();
    }
    if (lister) {
        for (const char* pszPattern : kPatterns) {
            for (const CString& strPath : lister(strFolder, pszPattern, bRecurse))
                AddSlide(-1, strPath);
        }
    }
    if (!bWasPlaying)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bPlaying = true;
    }
    if (bClear)
        StartThread();
}

// ---- the cache ----

void CKoSlideShowCtrl::LoadSlide(const CString& strPath)
{
    if (strPath.IsEmpty())
        return;
    DecodeSettings settings;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_cache.count(strPath) != 0)
            return;
        settings.area = m_area;
        settings.nMode = m_nResizeMode;
        settings.bNoEnlarge = m_bNoEnlarge;
        settings.nGeneration = m_nCacheGeneration;
    }
    CacheEntry entry = DecodeSlide(strPath, settings);
    std::lock_guard<std::mutex> lock(m_lock);
    if (settings.nGeneration == m_nCacheGeneration && m_cache.count(strPath) == 0)
        AddToCacheLocked(strPath, std::move(entry));
}

CKoSlideShowCtrl::CacheEntry CKoSlideShowCtrl::DecodeSlide(const CString& strPath, const DecodeSettings& settings)
{
    // A picture that cannot be read or prepared is cached empty: it shows nothing in its turn.
    auto pImage = std::make_shared<CISImageEx>();
    CacheEntry entry;
    entry.pImage = pImage;
    if (pImage->LoadFile(strPath, ISIMG_UNDETERMINED, true, 0) != ISIMG_OK)
        return entry;
    // A GIF with a transparent index is converted to RGBA with that index kept. Any other picture
    // that is not 32-bit goes through the plain RGBA conversion.
    const bool bGifIndex = pImage->GetSourceType() == ISIMG_GIF && pImage->GetGifTransparentIndex() >= 0 &&
                           pImage->ConvertToRGBAWithTransparentIndex() == ISIMG_OK;
    if (!bGifIndex && pImage->GetBitDepth() != 32 && pImage->ConvertToRGBA() != ISIMG_OK) {
        pImage->FreePixels();
        return entry;
    }
    const CRect rect =
        CalcDisplayRect(settings.area, settings.nMode, settings.bNoEnlarge, pImage->GetWidth(), pImage->GetHeight());
    // A zero-size display rectangle leaves the no-pixels result, so the picture is freed and
    // cached empty.
    int nResult = ISIMG_ERR_NO_PIXELS;
    if (rect.Width() > 0 && rect.Height() > 0) {
        // Natural mode crops from the top left to the display size; the other modes resize only
        // when the size differs.
        if (settings.nMode == kSlideNatural)
            nResult = pImage->Crop(CRect(0, 0, rect.Width(), rect.Height()));
        else if (rect.Width() != pImage->GetWidth() || rect.Height() != pImage->GetHeight())
            nResult = pImage->Resize(rect.Size());
        else
            nResult = ISIMG_OK;
    }
    if (nResult != ISIMG_OK) {
        pImage->FreePixels();
        return entry;
    }
    entry.rect = rect;
    return entry;
}

CRect CKoSlideShowCtrl::CalcDisplayRect(const CRect& area, int nMode, bool bNoEnlarge, int nWidth, int nHeight)
{
    const int nAreaWidth = area.Width();
    const int nAreaHeight = area.Height();
    // A centred rectangle is cut only at the area's right and bottom. A picture wider than the
    // area therefore starts left of area.left.
    const auto centred = [&](int w, int h) {
        const int nLeft = area.left + (nAreaWidth - w) / 2;
        const int nTop = area.top + (nAreaHeight - h) / 2;
        return CRect(nLeft, nTop, std::min(nLeft + w, static_cast<int>(area.right)),
                     std::min(nTop + h, static_cast<int>(area.bottom)));
    };
    switch (nMode) {
    case kSlideStretch:
        return area;
    // Natural size sits at the area's top left and is cut to it: a 500 by 200 picture in a 400 by
    // 300 area at the origin gives 0,0,400,200.
    case kSlideNatural:
        return CRect(area.left, area.top, area.left + std::min(nAreaWidth, nWidth),
                     area.top + std::min(nAreaHeight, nHeight));
    default:
        break;
    }
    // Example: a 200 by 100 picture in area 0,0,400,300 gives 100,100,300,200. This applies only
    // when the picture is smaller on both sides; one equal side goes on to the fit.
    if (bNoEnlarge && nWidth < nAreaWidth && nHeight < nAreaHeight)
        return centred(nWidth, nHeight);
    const double dScale = GetFitScaleFactor(CRect(0, 0, nWidth, nHeight), area);
    // A scale that is not positive, or is NaN, falls back to the whole area.
    if (!(dScale > 0))
        return area;
    // The scaled size is truncated to whole pixels before centring.
    return centred(static_cast<int>(nWidth * dScale), static_cast<int>(nHeight * dScale));
}

void CKoSlideShowCtrl::AddToCacheLocked(const CString& strPath, CacheEntry entry)
{
    // Entries are dropped in the order they were added, not by last use. The oldest goes once the
    // count passes kCacheSize.
    m_cache[strPath] = std::move(entry);
    m_cacheOrder.push_back(strPath);
    while (m_cacheOrder.size() > static_cast<size_t>(kCacheSize)) {
        m_cache.erase(m_cacheOrder.front());
        m_cacheOrder.pop_front();
    }
}

void CKoSlideShowCtrl::ClearCacheLocked()
{
    m_cache.clear();
    m_cacheOrder.clear();
    ++m_nCacheGeneration;
}

std::vector<CString> CKoSlideShowCtrl::GetCacheOrder() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return std::vector<CString>(m_cacheOrder.begin(), m_cacheOrder.end());
}

CRect CKoSlideShowCtrl::GetCachedRect(const CString& strPath) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_cache.find(strPath);
    return it != m_cache.end() ? it->second.rect : CRect();
}

// ---- playing and moving ----

void CKoSlideShowCtrl::GoToSlide(int nIndex)
{
    CString strPath;
    bool bStartWorker = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (nIndex < 0 || nIndex >= static_cast<int>(m_slides.size()))
            return;
        // The fade is restarted only when the slide changes. When the show is not playing, the
        // worker is started just to run the fade and the show pauses after it.
        if (m_bTransitions) {
            if (nIndex != m_nCurrent) {
                m_nIncomingAlpha = 0;
                m_nOutgoingAlpha = 255;
            }
            m_bFadeOn = true;
            if (!m_bPlaying) {
                // The worker runs just to animate this fade.
                bStartWorker = true;
                m_bPauseAfterFade = true;
            }
        } else {
            m_bFadeOn = false;
        }
        // Both timers restart now: the next slide is an interval away, and the next fade step one
        // resolution away.
        const uint32_t nNow = m_clock();
        m_nNextSlideTime = nNow + static_cast<uint32_t>(m_nInterval);
        m_nNextFadeTime = nNow + m_nTimerResolution;
        // The slide being left becomes the previous one, which fades out.
        m_nPrevious = m_nCurrent;
        m_nCurrent = nIndex;
        strPath = m_slides[static_cast<size_t>(nIndex)];
    }
    if (bStartWorker)
        StartThread();
    // Decoding, redrawing and notifying all happen outside the lock.
    LoadSlide(strPath);
    Redraw();
    Notify(kSlideShowSlideChanged);
}

bool CKoSlideShowCtrl::GoToSlideByScript(int nIndex)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (nIndex < 0 || nIndex >= static_cast<int>(m_slides.size()))
            return false;
        // The fade is reset even when the target is already current, so a script's jump always
        // fades in again.
        if (m_bTransitions) {
            m_nIncomingAlpha = 0;
            m_nOutgoingAlpha = 255;
        }
    }
    GoToSlide(nIndex);
    return true;
}

// Codes 0 first, 1 last, 2 next, 3 previous and 4 random; any other code only reports. The result
// is the current index, or -1.
int CKoSlideShowCtrl::Navigate(int nHow)
{
    switch (nHow) {
    case 0:
        GoToSlide(0);
        break;
    case 1:
        // On an empty show this asks for index 0, which GoToSlide rejects.
        GoToSlide(std::max(GetSlideCount() - 1, 0));
        break;
    case 2:
        NextSlide();
        break;
    case 3:
        PreviousSlide();
        break;
    case 4:
        RandomSlide();
        break;
    default:
        break;
    }
    return GetCurrentIndex();
}

int CKoSlideShowCtrl::NextIndexLocked() const
{
    const int nCount = static_cast<int>(m_slides.size());
    // With no current slide (-1) the next index is 0. At the end it is 0 when looping, otherwise
    // -1.
    if (m_nCurrent + 1 < nCount && m_nCurrent + 1 >= 0)
        return m_nCurrent + 1;
    return (m_bLoop && nCount > 0) ? 0 : -1;
}

void CKoSlideShowCtrl::NextSlide()
{
    int nIndex = -1;
    bool bWasPlaying = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        nIndex = NextIndexLocked();
        // Running out without looping stops playing and pauses the worker. Finished is notified
        // only if the show was playing.
        if (nIndex < 0) {
            bWasPlaying = m_bPlaying;
            m_bPlaying = false;
        }
    }
    if (nIndex >= 0) {
        GoToSlide(nIndex);
        return;
    }
    PauseWorker();
    if (bWasPlaying)
        Notify(kSlideShowFinished);
}

void CKoSlideShowCtrl::PreviousSlide()
{
    int nIndex = -1;
    bool bPause = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        nIndex = m_nCurrent - 1;
        // At the start without looping, playing stops, and GoToSlide then rejects -1. With looping
        // the index goes to the last slide.
        if (nIndex < 0) {
            if (m_bLoop) {
                nIndex = static_cast<int>(m_slides.size()) - 1;
            } else {
                m_bPlaying = false;
                bPause = true;
            }
        }
    }
    if (bPause)
        PauseWorker();
    GoToSlide(nIndex);
}

void CKoSlideShowCtrl::RandomSlide()
{
    const int nCount = GetSlideCount();
    // Any index may come up, including the current one.
    if (nCount > 0)
        GoToSlide(std::rand() % nCount);
}

void CKoSlideShowCtrl::ShuffleLocked()
{
    // Each round moves a randomly picked remaining path to the end. The moved-from vector is
    // cleared before reuse, because its state after a move is not specified.
    std::vector<CString> remaining = std::move(m_slides);
    m_slides.clear();
    while (!remaining.empty()) {
        const size_t nPick = static_cast<size_t>(std::rand()) % remaining.size();
        m_slides.push_back(std::move(remaining[nPick]));
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(nPick));
    }
}

void CKoSlideShowCtrl::Play(bool bFromStart)
{
    int nIndex = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Playing a show that already plays does nothing. Otherwise it shuffles on each start when
        // asked, and resumes at the current slide unless asked to start over or none is valid.
        if (m_bPlaying)
            return;
        m_bPlaying = true;
        if (m_bShuffle)
            ShuffleLocked();
        const bool bHasCurrent = m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_slides.size());
        nIndex = (bFromStart || !bHasCurrent) ? 0 : m_nCurrent;
    }
    GoToSlide(nIndex);
    Notify(kSlideShowPlay);
    StartThread();
}

void CKoSlideShowCtrl::Pause()
{
    bool bWasPlaying = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        bWasPlaying = m_bPlaying;
        m_bPlaying = false;
    }
    PauseWorker();
    if (bWasPlaying)
        Notify(kSlideShowPause);
}

void CKoSlideShowCtrl::Stop()
{
    // The lock is not held while waiting: the worker may need it to finish its tick.
    m_worker.EndLoop();
    int nExitCode = 0;
    // Without a worker the stop counts as done. Otherwise it waits one resolution plus 2 for the
    // worker to end.
    const bool bEnded = !m_bUseWorker || m_worker.Stop(&nExitCode, static_cast<int>(m_nTimerResolution) + 2);
    bool bWasPlaying = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // When the worker did not end in time, the stop is marked pending and a redraw is asked
        // for.
        m_bStopPending = !bEnded;
        bWasPlaying = m_bPlaying;
        m_bPlaying = false;
    }
    if (!bEnded)
        Redraw();  // the next draw tries again
    if (bWasPlaying)
        Notify(kSlideShowPause);
}

bool CKoSlideShowCtrl::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bPlaying;
}

bool CKoSlideShowCtrl::IsStopPending() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bStopPending;
}

void CKoSlideShowCtrl::PauseWorker()
{
    if (m_bUseWorker)
        m_worker.Pause();
}

void CKoSlideShowCtrl::StartThread()
{
    if (!m_bUseWorker)
        return;
    // A live worker is resumed instead of started again, and the pause-after-fade request is
    // cleared.
    if (m_worker.IsAlive()) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_bPauseAfterFade = false;
        }
        m_worker.Resume();
        return;
    }
    try {
        m_worker.Start(shared_from_this());
    } catch (const Ko::CThreadException& error) {
        // A failure to start is reported to the sink only once for each control.
        bool bReport = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            bReport = !m_bErrorReported;
            m_bErrorReported = true;
        }
        if (std::shared_ptr<CSlideShowSink> pSink = GetSink(); pSink != nullptr && bReport)
            pSink->ReportError(error.GetErrorMessage());
    }
}

// ---- the worker's tick and the fade ----

void CKoSlideShowCtrl::Tick()
{
    uint32_t nNow = m_clock();
    CString strNext;
    bool bSlideDue = false;
    bool bFadeDue = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A show that is not playing only fades: its slides never move on by themselves.
        bSlideDue = m_bPlaying && IsDue(m_nNextSlideTime, nNow);
        if (bSlideDue) {
            const int nNext = NextIndexLocked();
            if (nNext >= 0)
                strNext = m_slides[static_cast<size_t>(nNext)];
        } else {
            bFadeDue = m_bFadeOn && m_nNextFadeTime != kNoTime && IsDue(m_nNextFadeTime, nNow);
        }
    }
    if (bSlideDue) {
        // Decoded before it is due to show, one worker of the process at a time.
        m_worker.Lock();
        LoadSlide(strNext);
        m_worker.Unlock();
        // At the end of a non-looping show, strNext is empty, so nothing is decoded and NextSlide
        // stops playing.
        NextSlide();
        nNow = m_clock();
        std::lock_guard<std::mutex> lock(m_lock);
        m_nNextSlideTime = nNow + static_cast<uint32_t>(m_nInterval);
        m_nNextFadeTime = nNow + m_nTimerResolution;
        return;
    }
    if (!bFadeDue)
        return;
    const bool bEnded = TransitionStep();
    std::lock_guard<std::mutex> lock(m_lock);
    // When the fade ends, its timer is set to kNoTime, so no more steps run until GoToSlide or
    // ResetTimers sets it again.
    m_nNextFadeTime = bEnded ? kNoTime : nNow + m_nTimerResolution;
}

void CKoSlideShowCtrl::ResetTimers()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const uint32_t nNow = m_clock();
    m_nNextSlideTime = nNow + static_cast<uint32_t>(m_nInterval);
    if (m_bFadeOn)
        m_nNextFadeTime = nNow + m_nTimerResolution;
}

bool CKoSlideShowCtrl::TransitionStep()
{
    bool bEnded = false;
    bool bPause = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Example with a step of 3: incoming goes 0 to 3 and outgoing 255 to 252. Once either
        // reaches its limit, both are set to their final values.
        m_nIncomingAlpha = std::min(m_nIncomingAlpha + m_nAlphaStep, 255);
        m_nOutgoingAlpha = std::max(m_nOutgoingAlpha - m_nAlphaStep, 0);
        bEnded = m_nOutgoingAlpha < 1 || m_nIncomingAlpha > 254;
        if (bEnded) {
            m_nOutgoingAlpha = 0;
            m_nIncomingAlpha = 255;
            if (m_bPauseAfterFade) {
                m_bPauseAfterFade = false;
                m_bPlaying = false;
                bPause = true;
            }
        }
    }
    if (bPause)
        Pause();  // posts nothing: the show is not playing
    Redraw();
    return bEnded;
}

int CKoSlideShowCtrl::GetIncomingAlpha() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nIncomingAlpha;
}

int CKoSlideShowCtrl::GetOutgoingAlpha() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nOutgoingAlpha;
}

int CKoSlideShowCtrl::GetAlphaStep() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nAlphaStep;
}

// ---- drawing and notices ----

CKoSlideShowCtrl::DrawPlan CKoSlideShowCtrl::GetDrawPlan() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    DrawPlan plan;
    plan.rect = m_rect;
    plan.bBackground = m_bDrawBackground;
    plan.crBackground = m_crBackground;
    plan.bBorder = m_bBorder;
    plan.crBorder = m_crBorder;
    const auto add = [&](int nIndex, int nAlpha) {
        if (nIndex < 0 || nIndex >= static_cast<int>(m_slides.size()))
            return;
        const CString& strPath = m_slides[static_cast<size_t>(nIndex)];
        const auto it = m_cache.find(strPath);
        if (it == m_cache.end() || it->second.pImage == nullptr || !it->second.pImage->IsValid())
            return;
        plan.items.push_back({it->second.pImage, strPath, it->second.rect.TopLeft(), nAlpha});
    };
    // The incoming slide is listed first and the outgoing one after it. Slides that are not
    // cached, or whose picture is invalid, are skipped, and without a fade only the current slide
    // is listed at full alpha.
    if (m_bTransitions && m_bFadeOn) {
        add(m_nCurrent, m_nIncomingAlpha);
        if (m_nOutgoingAlpha > 0 && m_nPrevious != m_nCurrent)
            add(m_nPrevious, m_nOutgoingAlpha);
    } else {
        add(m_nCurrent, 255);
    }
    return plan;
}

void CKoSlideShowCtrl::Notify(int nNotice)
{
    // The sink is fetched under the lock and called without it.
    if (std::shared_ptr<CSlideShowSink> pSink = GetSink())
        pSink->Notify(nNotice);
}

void CKoSlideShowCtrl::Redraw()
{
    std::shared_ptr<CSlideShowSink> pSink;
    CRect rect;
    {
        // The sink and rectangle are copied under the lock and used after it is released, so the
        // sink can call back into the control without blocking on the non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_lock);
        pSink = m_pSink;
        rect = m_rect;
    }
    if (pSink != nullptr)
        pSink->Redraw(rect);
}
