// CKoSlideShowCtrl: the engine behind the SlideShow object. It keeps the slide list, decodes slides
// into a cache of at most five 32-bit pictures sized for the show's area (fit, stretch or natural
// size), times slides and cross-fades on its worker thread (CKoSlideShowThread) and tells the window
// that shows it about play, pause, finish and slide changes through its sink.
//
// Two threads use one control: the user-interface thread (settings, drawing, the object and its
// library) and the worker (ticks: the next slide and the fade steps). One lock guards every field
// the two share; pictures are decoded outside it and cached pictures are never changed, so a draw
// keeps what it blends alive by reference. The sink is called outside the lock.
//
// A control lives in a shared pointer (Create): the worker holds it while it runs, so a worker whose
// stop timed out can be left to end on its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "util/ISImageEx.h"
#include "util/KoThread.h"

class CKoSlideShowCtrl;
class CDIBSMemDC;

// The notices of a show, in the order a window receives them.
enum SlideShowNotice : int {
    kSlideShowPlay = 0,
    kSlideShowPause = 1,
    kSlideShowFinished = 2,
    kSlideShowSlideChanged = 3,
};

// How a slide is placed in the area.
enum SlideShowResizeMode : int { kSlideFit = 0, kSlideStretch = 1, kSlideNatural = 2 };

// Where a control's notices and repaint requests go; called from either thread, never under the
// control's lock. The page's window posts the notices to itself and runs the object's events later.
class CSlideShowSink {
public:
    virtual ~CSlideShowSink() = default;
    virtual void Notify(int nNotice) = 0;
    virtual void Redraw(const CRect& rect) = 0;
    // The worker could not be started (user-interface thread only).
    virtual void ReportError(const CString& strMessage) = 0;
};

// The worker: waits for commands with a time-out of one timer period and ticks its control on
// each time-out while it is not paused.
class CKoSlideShowThread : public Ko::CThread {
public:
    enum RunState : int { kPlaying = 2, kPaused = 3, kResuming = 4 };

    CKoSlideShowThread();
    void SetOwner(CKoSlideShowCtrl* pOwner) { m_pOwner = pOwner; }
    void SetWaitTime(unsigned nMs) { m_nWaitMs = nMs; }
    // The loop ends at its next command.
    void EndLoop() { m_bKeepRunning = false; }

protected:
    int Run() override;

private:
    CKoSlideShowCtrl* m_pOwner = nullptr;
    std::atomic<unsigned> m_nWaitMs{10};
    std::atomic<bool> m_bKeepRunning{true};
};

class CKoSlideShowCtrl : public std::enable_shared_from_this<CKoSlideShowCtrl> {
public:
    // Milliseconds of a monotonic clock; wrapping is allowed.
    using Clock = std::function<uint32_t()>;
    // The full paths of the files matching a pattern in a folder (and its sub-folders).
    using FolderLister = std::function<std::vector<CString>(const CString& strFolder, const char* pszPattern,
                                                            bool bRecurse)>;

    static constexpr int kCacheSize = 5;
    static constexpr uint32_t kNoTime = 0xFFFFFFFFu;

    // The clock defaults to the steady clock; the timer resolution (ms) is the worker's wait time
    // and the fade tick. Without a worker nothing ticks the control but its owner's calls of Tick
    // (tests drive it so, step by step).
    static std::shared_ptr<CKoSlideShowCtrl> Create(Clock clock = {}, unsigned nTimerResolution = 10,
                                                    bool bWorker = true);
    ~CKoSlideShowCtrl();
    CKoSlideShowCtrl(const CKoSlideShowCtrl&) = delete;
    CKoSlideShowCtrl& operator=(const CKoSlideShowCtrl&) = delete;

    // Settings.
    void SetSink(std::shared_ptr<CSlideShowSink> pSink);
    void SetDrawBackground(bool bOn);
    void SetBackgroundColor(DWORD crColor);
    void SetBorderColor(DWORD crColor);
    void SetLoop(bool bOn);
    void SetShuffle(bool bOn);
    void SetTransitions(bool bOn);
    // 1 and 2 stay, other values become 0; the cache keeps what it holds.
    void SetResizeMode(int nMode);
    // The rectangle in the window's client coordinates. A move keeps the cache; a new size clears
    // it and decodes the current slide again.
    void SetRect(const CRect& rect);
    CRect GetRect() const;
    // The border is a 1-pixel frame; the area is then 1 pixel inside the rectangle. A change clears
    // the cache and decodes the current slide again, as does a change of NoEnlarge.
    void SetBorder(bool bOn);
    void SetNoEnlarge(bool bOn);
    // Milliseconds per slide; the cross-fade takes 15% of it.
    void SetInterval(int nMs);

    // Slides (indexes from 0).
    //
    // -1 appends; 0 to the count inserts there; a position past the end appends. The new slide's
    // index; -1 for a position below -1 or when memory runs out.
    int AddSlide(int nIndex, const CString& strPath);
    // Clears the cache and the slides; the current and previous positions stay.
    void ClearSlides();
    // False out of range. Deleting the current slide shows the one that moved into its place.
    bool DeleteSlide(int nIndex);
    // Pauses, clears the cache and the slides and appends the paths as given.
    void ReplaceSlides(const std::vector<CString>& paths);
    std::vector<CString> GetSlides() const;
    int GetSlideCount() const;
    // -1 when there is no current slide.
    int GetCurrentIndex() const;
    CString GetImagePath(int nIndex) const;
    CString GetCurrentImagePath() const;
    // Appends the folder's pictures, pattern by pattern ("*.bmp", "*.jpg", ...); with bClear the
    // show is paused and emptied first and plays on afterwards when it played.
    void FillFromFolder(const CString& strFolder, bool bClear, bool bRecurse, const FolderLister& lister);
    static const char* const kPatterns[12];

    // Playing and moving.
    //
    // Nothing when playing. Shuffles (when on), shows slide 0 (fromStart or no current slide) or the
    // current one, posts Play and starts or resumes the worker.
    void Play(bool bFromStart);
    // Pauses the worker; posts Pause when the show was playing.
    void Pause();
    // Ends the worker (waiting a bounded time; a stop that times out is retried by the next draw)
    // and posts Pause when the show was playing. User-interface thread only.
    void Stop();
    // Shows the slide (nothing out of range): starts a fade with Transitions, restarts the worker's
    // timers, decodes the slide, repaints and posts Slide Changed.
    void GoToSlide(int nIndex);
    // False out of range; else restarts the fade (with Transitions) and goes to the slide.
    bool GoToSlideByScript(int nIndex);
    // 0 first, 1 last, 2 next, 3 previous, 4 random; other values nothing. The current index after.
    int Navigate(int nHow);
    bool IsPlaying() const;

    // One worker tick at the clock's time: the next slide when it is due (decoded first), else a
    // fade step when one is due. The worker calls it; tests call it with their own clock.
    void Tick();
    // The next slide one interval from now (and the next fade step one tick from now while fades
    // run); the worker's start calls it.
    void ResetTimers();

    // What a paint draws: the frame, then the pictures in order, each at its top-left corner with
    // its opacity (0 to 255). The pictures stay alive with the plan.
    struct DrawItem {
        std::shared_ptr<const CISImageEx> pImage;
        CString strPath;
        CPoint topLeft;
        int nAlpha = 255;
    };
    struct DrawPlan {
        CRect rect;
        bool bBackground = false;
        DWORD crBackground = 0;
        bool bBorder = true;
        DWORD crBorder = 0;
        std::vector<DrawItem> items;
    };
    DrawPlan GetDrawPlan() const;
#ifdef _WIN32
    // Paints into the page's memory surface; retries a pending stop first.
    void Draw(CDIBSMemDC* pSurface);
#endif

    // Where a picture of the size goes in the area (the display rectangle).
    static CRect CalcDisplayRect(const CRect& area, int nMode, bool bNoEnlarge, int nWidth, int nHeight);

    // Probes of the state, for tests and the owner.
    std::vector<CString> GetCacheOrder() const;  // oldest first
    CRect GetCachedRect(const CString& strPath) const;
    int GetIncomingAlpha() const;
    int GetOutgoingAlpha() const;
    int GetAlphaStep() const;
    bool IsWorkerAlive() const { return m_worker.IsAlive(); }
    bool IsStopPending() const;

private:
    CKoSlideShowCtrl(Clock clock, unsigned nTimerResolution, bool bWorker);
    void PauseWorker();

    struct CacheEntry {
        std::shared_ptr<const CISImageEx> pImage;
        CRect rect;
    };
    // What a decode needs, read under the lock.
    struct DecodeSettings {
        CRect area;
        int nMode = 0;
        bool bNoEnlarge = false;
        unsigned nGeneration = 0;
    };

    // Decodes the picture unless it is cached; the decode runs outside the lock.
    void LoadSlide(const CString& strPath);
    static CacheEntry DecodeSlide(const CString& strPath, const DecodeSettings& settings);
    void AddToCacheLocked(const CString& strPath, CacheEntry entry);
    void ClearCacheLocked();
    void RecalcAreaLocked();
    // After a cleared cache: the current slide's path to decode again (empty for none).
    CString CurrentPathLocked() const;
    void CalcFadeStepLocked();
    int NextIndexLocked() const;
    void ShuffleLocked();
    void NextSlide();
    void PreviousSlide();
    void RandomSlide();
    // Returns true when the fade ended.
    bool TransitionStep();
    void StartThread();
    void Notify(int nNotice);
    void Redraw();
    std::shared_ptr<CSlideShowSink> GetSink() const;

    const Clock m_clock;
    const unsigned m_nTimerResolution;
    const bool m_bUseWorker;
    mutable std::mutex m_lock;  // every field below but the worker

    std::map<CString, CacheEntry> m_cache;
    std::deque<CString> m_cacheOrder;  // oldest first
    unsigned m_nCacheGeneration = 0;   // a decode started before a clear is dropped
    std::vector<CString> m_slides;
    int m_nCurrent = -1;
    int m_nPrevious = -1;
    bool m_bPlaying = false;
    bool m_bPauseAfterFade = false;
    bool m_bStopPending = false;
    bool m_bErrorReported = false;
    bool m_bNoEnlarge = false;
    bool m_bDrawBackground = false;
    DWORD m_crBackground = 0;
    bool m_bBorder = true;
    DWORD m_crBorder = 0;
    bool m_bLoop = false;
    bool m_bShuffle = false;
    bool m_bTransitions = false;
    CRect m_rect;
    CRect m_area;
    int m_nResizeMode = kSlideFit;
    int m_nInterval = 3000;
    int m_nAlphaStep = 0;
    int m_nOutgoingAlpha = 255;
    int m_nIncomingAlpha = 0;
    // The worker's timers.
    bool m_bFadeOn = false;  // the worker steps fades
    uint32_t m_nNextSlideTime = kNoTime;
    uint32_t m_nNextFadeTime = kNoTime;
    std::shared_ptr<CSlideShowSink> m_pSink;

    CKoSlideShowThread m_worker;
};
