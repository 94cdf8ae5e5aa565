// CDirectShowPlayerWnd: the control window of a Video object and of the intro video: the playback
// window over a coloured stage and, below it, an optional control strip with play, pause and stop
// buttons, a position slider and the time. A 100 ms multimedia timer keeps the time and the slider
// moving; it only invalidates through the window's handle. Mouse moves and left-button releases
// over the player go on to the page view. Windows build only.
#pragma once

#include <vector>

#include "controls/KoControlWnd.h"
#include "objects/DirectShowWnd_win.h"
#include "objects/SkinnedSlider_win.h"
#include "util/ISImageEx.h"

class CDirectShowPlayerWnd : public CKoControlWnd {
public:
    // The owner fires the media events (null: none).
    explicit CDirectShowPlayerWnd(CKoControlOwner* pOwner) : CKoControlWnd(pOwner) {}
    ~CDirectShowPlayerWnd() override;

    // Creates the player (window name "VideoWindow") with an ID of the pool; see CreateControl.
    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);

    // Every operation returns 0 without a playback window. Those that need the movie open it first
    // when it is still to be opened (LoadMovieWhenIdle).
    bool LoadMovie(const CString& strPath);
    // Opens the movie (and plays it with bPlay) once no message waits, so that the page is shown
    // before the media graph is built; LoadMovie before then replaces it.
    void LoadMovieWhenIdle(const CString& strPath, bool bPlay);
    int Play();
    int Pause();
    int Stop();  // with "On Stop"
    int SetLoop(int nLoop);
    int GetState();
    bool CanSeek();
    int Seek(double dSeconds);
    double GetLength();
    double GetCurrentPos();
    int GetVolume();
    int SetVolume(int nVolume);
    int SetFullScreen(bool bOn);
    int IsFullScreen();
    // The playback window while it is a window.
    CDirectShowWnd* GetVideoWnd() const;
    bool HasLoadFailed() const { return m_bLoadFailed; }
    // The height of the control strip as last painted (0 before the first paint or without one).
    int GetControlStripHeight() const { return m_rectStrip.bottom - m_rectStrip.top; }

    // The settings, set by the creator before creation and used from the next paint.
    int m_nScalingMode = 1;
    int m_nControlButtons = 1;
    int m_nSlider = 0;
    int m_nCPTime = 1;
    COLORREF m_crStageColor = 0;
    COLORREF m_crPanelColor = 0xC0C0C0;
    COLORREF m_crTextColor = 0;
    int m_nControlStrip = 1;
    // The skin: a strip of 15 square frames (play, pause and stop in their normal, hover and pressed
    // looks first) in the file of that name, else in "vt_<name>.png" of the skin folder. Without a
    // name, or with a strip that cannot be read, the buttons are drawn.
    CString m_strSkinName;
    CString m_strSkinFolder;

protected:
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum { kPlay, kPause, kStop, kButtonCount };
    static constexpr int kSliderID = 888;

    void OnHScroll(UINT nCode, HWND hScrollBar);
    // Reads the skin strip into its frames; false (no frames) when it cannot be read or is no strip.
    bool ReadSkin();
    // The skin kept up with the name: read when not read yet (again at every paint after a failure),
    // dropped without a name.
    void UpdateSkin();
    void UpdateButtonStates(UINT nFlags, CPoint point);
    void DrawButton(HDC hDC, int nButton) const;
    void PassToView(UINT message, UINT nFlags, CPoint point);
    // The movie of LoadMovieWhenIdle opened now when it is still to come.
    void OpenPendingMovie();
    CDirectShowWnd* OpenedVideoWnd();

    CDirectShowWnd* m_pVideoWnd = nullptr;
    HWND m_hSlider = nullptr;
    CSkinnedSlider m_slider;  // paints the slider window
    std::vector<CISImageEx> m_thumbs;  // the skin's thumb frames at the slider's thumb size
    HBRUSH m_hPanelBrush = nullptr;
    UINT m_nTimerID = 0;
    int m_nFrameSize = 16;
    std::vector<CISImageEx> m_frames;  // the skin's frames while one is loaded
    RECT m_rectButtons[kButtonCount] = {};
    int m_nButtonStates[kButtonCount] = {};
    RECT m_rectTime = {};
    RECT m_rectStrip = {};
    bool m_bLoadFailed = false;
    bool m_bSeekClick = false;
    CSize m_videoSize{100, 100};
    CString m_strFileName;
    bool m_bPending = false;  // a movie of LoadMovieWhenIdle is still to be opened
    bool m_bPendingPlay = false;
    CString m_strPendingPath;
};
