// CDirectShowWnd: the child window that plays one media file through the system's media graph. It
// owns the graph and its interfaces, lays the renderer's video window over its client area, drains
// the graph's events (looping or stopping at the end), switches full screen and fires its owner's
// "On Play", "On Pause", "On Stop" and "On Finish". CFullScreenVideoWnd holds the video during the
// window's own full-screen mode. User-interface thread only; Windows build only.
#pragma once

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "platform/classlib/wnd.h"

class CKoControlOwner;
class CDirectShowWnd;
struct IBasicAudio;
class CISImageEx;
struct IBasicVideo;
struct IGraphBuilder;
struct IMediaControl;
struct IMediaEventEx;
struct IMediaSeeking;
struct IVideoWindow;

class CFullScreenVideoWnd : public CWnd {
public:
    CDirectShowWnd* m_pVideoWnd = nullptr;  // set while it holds the video

    // Makes this window the owner of the renderer's video window, for the playback window. When
    // the renderer refuses, its error text goes to strError and is shown in a message box, and
    // this window is destroyed again, so that the video stays where it was; false then.
    bool HoldVideo(CDirectShowWnd* pVideoWnd, IVideoWindow* pVideoWindow, CString& strError);

protected:
    void OnPaint() override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
};

class CDirectShowWnd : public CWnd {
public:
    static constexpr UINT kGraphNotify = WM_APP + 1;
    static constexpr UINT kVideoFinished = WM_USER + 44;
    static constexpr UINT kControlID = 5565;

    CDirectShowWnd() = default;
    ~CDirectShowWnd() override;  // the graph, the mouse capture and the full-screen window go

    // The object whose media events fire (null: none; only the finished flag is kept), and whether
    // full screen keeps the video's aspect ratio (the Video object's ScalingMode 1).
    void SetOwner(CKoControlOwner* pOwner, bool bKeepAspect)
    {
        m_pOwner = pOwner;
        m_bKeepAspect = bKeepAspect;
    }

    // Builds the graph for the file at the stored volume; false (the last error text says why)
    // with no graph left, also when called while the graph is being released or built. No script
    // runs inside it (CScriptHold). The graph has no thread of its own: its filters and the
    // renderer's video window are made on this thread, so that no thread of the graph sends this
    // thread a message and waits for the answer (a press on the picture tells its parents, a move
    // asks them for the cursor) while this thread waits for that thread inside a build or a release.
    bool OpenFile(const CString& strPath);
    // Releases every interface of the graph. A running or paused graph is stopped first and one
    // waiting message of the renderer's own window is handled; messages of other windows wait.
    // No script runs inside it (it also runs from the destructor): scripts are held off while it
    // waits on the graph's threads, and entered again from inside those waits it returns at once.
    // The graph ends inside it: work of the graph's own that still holds it is waited for (a few
    // seconds at most).
    void ReleaseGraph();

    int Play();
    int Pause();
    // Stops and rewinds to the start (the renderer shows the first frame); fires "On Stop" when
    // asked. 1 when stopped (also when already), 0 without a graph or when stopping fails. A graph
    // still on its way to paused or running is stopped too.
    int Stop(bool bFireEvent);
    // 0 stopped, 1 paused, 2 running; 0 for an intermediate state and without a graph.
    int GetState();
    void SetLoop(int nLoop) { m_nLoop = nLoop; }
    bool CanSeek();
    // Seeks to the seconds: 1 when done, 0 when the stream cannot seek or the seek fails.
    int Seek(double dSeconds);
    double GetCurrentPos();
    double GetLength();
    // Hundredths of a decibel, -10000..0; the value set is kept for files without sound and for
    // the next file.
    int GetVolume();
    void SetVolume(int nVolume);
    // Full screen on: in a window of the player's own on systems of major version 6, else through
    // the renderer's own full-screen mode. Off: whichever is on is left. 1 when done.
    int SetFullScreen(bool bOn);
    // Full screen on in the window of the player's own (bOwnWindow) or the renderer's mode.
    int EnterFullScreen(bool bOwnWindow);
    bool IsFullScreen();
    // The video's native size; 100 x 100 without a picture.
    CSize GetVideoSize();
    // The frame shown now, as 24-bit pixels in the image (at the size of the frame the renderer
    // gives); the image is left empty when there is none. Returns 0 in every case.
    int GrabFrame(CISImageEx* pImage);

    bool HasGraph() const { return m_pControl != nullptr; }
    bool IsFinished() const { return m_bFinished; }
    const CString& GetLastErrorText() const { return m_strLastError; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // The graph manager while a file is open, null otherwise.
    IGraphBuilder* m_pGraph = nullptr;

private:
    bool BuildGraph(const CString& strPath);
    // Whether the graph is stopped and on its way nowhere else. A graph still on its way to paused
    // or running (which GetState reads as stopped) is not: a stop then still stops it. A graph whose
    // state cannot be read counts as stopped.
    bool IsStopped();
    bool Fail(long hr);
    // Positions the stream without the capability test. A graph that is running or paused is
    // stopped around the seek and put back in its state: Wine's graph under GStreamer loses its end
    // of stream after a flush in a running or paused graph with sound, and then hangs in Stop.
    bool SetPosition(double dSeconds);
    // The renderer shows the frame at the position (the graph pauses and its cue is waited for, a
    // few seconds at most); the graph ends stopped, with no stop of the graph's own left to come.
    void StopWhenReady();
    // How many of the graph's interfaces this window holds.
    long HeldInterfaces() const;
    // Waits, for a few seconds at most and handling the messages other threads send meanwhile,
    // until nobody but this window holds the graph.
    void AwaitOtherGraphHolders();
    void FitVideoWindow();
    void FitFullScreenVideo(const CRect& rect);
    void OnGraphNotify();
    void FireMediaEvent(const char* pszName);
    void SendToParent(UINT message, UINT nFlags, CPoint point);

    CKoControlOwner* m_pOwner = nullptr;
    bool m_bKeepAspect = false;
    CString m_strLastError;
    IMediaControl* m_pControl = nullptr;
    IMediaEventEx* m_pEvent = nullptr;
    IVideoWindow* m_pVideoWindow = nullptr;
    IBasicVideo* m_pBasicVideo = nullptr;
    IMediaSeeking* m_pSeeking = nullptr;
    IBasicAudio* m_pBasicAudio = nullptr;
    int m_nLoop = 0;
    int m_nVolume = 0;
    CFullScreenVideoWnd* m_pFullScreenWnd = nullptr;
    bool m_bOwnFullScreen = false;
    bool m_bFinished = false;
    // Counts the graphs built: a finished notice posted for an earlier graph is dropped.
    WPARAM m_nGraphGeneration = 0;
    // The references to the graph beyond this window's own once it was built; -1 until then.
    long m_nGraphBaseRefs = -1;
    // Set while the graph is being released or built: neither may be entered again.
    bool m_bGraphWork = false;
};

// The native size of the video file through a hidden playback window; false (and 100 x 50) when
// it cannot be read. With the control strip 25 pixels are added to the height.
bool GetVideoMediaSize(const CString& strPath, int& nWidth, int& nHeight, bool bWithControlStrip);
