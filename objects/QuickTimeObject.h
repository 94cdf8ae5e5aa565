// The QuickTime object: a rectangle in which the QuickTime player control plays a movie with the
// stored player settings.
#pragma once

#include "objects/BaseObject.h"
#include "objects/HostedControl.h"
#include "util/EventPrefix.h"

#ifdef _WIN32
class CActiveXWindowIDMgr;
class CQTControl;
#endif

// The dispatch ids of the control, of its movie object and of the movie's helpers.
enum QuickTimeDispID : long {
    kQtInitialise = 1,
    kQtClose = 2,
    kQtMovie = 4,
    kQtShowControls = 12,
    kQtFullScreen = 18,
    kQtAfterLoad = 19,
    kQtSizing = 21,
    kQtFullScreenFlags = 23,
    kQtFullScreenOption = 50,
    kQtFullScreenSizing = 51,
    kQtURL = 52,
    kQtBackColor = -501,
    kQtBorderStyle = -504,
    kMoviePlay = 10023,
    kMoviePause = 10022,
    kMovieRate = 1066,
    kMovieVolume = 1010,
    kMovieMute = 1008,
    kMovieDuration = 1032,
    kMovieTimeScale = 1082,
    kMovieTime = 1081,
    kMovieAutoPlay = 1012,
    kMovieLoop = 1049,
    kMovieAfterLoad = 0xB0111,
    kMovieListeners = 0xB0112,
    kListenersAdd = 0xA1001,
    kEventParameter = 0xA1008,
};

// Four-character codes of the movie's notifications.
inline constexpr int kQtClassStatus = 0x73746174;   // 'stat'
inline constexpr int kQtEventRate = 0x72617465;     // 'rate'
inline constexpr int kQtEventMovieEnd = 0x6D656E64; // 'mend'
// The control's full-screen notices.
inline constexpr int kQtFullScreenBegin = 0x1001;
inline constexpr int kQtFullScreenEnd = 0x1002;

// Statuses of the movie operations besides 0 and 1115 (a refused call).
inline constexpr int kStatusQuickTimeNoControl = 7000;
inline constexpr int kStatusQuickTimeNoMovie = 7001;

// The control with its movie object, as the object drives them.
class CQuickTimeControl : public CHostedControl {
public:
    virtual bool HasMovie() const = 0;
    virtual bool InvokeMovie(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                             CDispatchValue* pResult = nullptr) = 0;
    // Holds the control's movie object (its property 4) when there is one; false when the call
    // failed.
    virtual bool AttachMovie() = 0;
    virtual void DetachMovie() = 0;
    // Adds a listener for the event to the movie's listener collection; false when a call failed.
    virtual bool AddMovieListener(int nClass, int nID) = 0;

protected:
    ~CQuickTimeControl() = default;
};

class CKivoraQuickTimeObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraQuickTimeObject)
public:
    CKivoraQuickTimeObject();

    ~CKivoraQuickTimeObject() override;

    void Exchange(CRecordVisitor& visitor) override;

    // The movie operations check readiness first: 7000 without a control, 7001 without a movie;
    // a call the control refuses gives 1115. Each writes its status when asked and answers false
    // (or 0) on any failure.
    int CheckReady(int* pStatus) const;
    bool Play(double dRate, int* pStatus);
    bool Pause(int* pStatus);
    double GetRate(int* pStatus = nullptr);
    bool IsPlaying() { return GetRate() != 0.0; }
    double GetVolume(int* pStatus);
    bool SetVolume(double dVolume, int* pStatus);
    bool SetMute(bool bMute, int* pStatus);
    bool GetMute(int* pStatus);
    // Seconds: the movie's time units divided by its time scale.
    double GetLength(int* pStatus);
    double GetCurrentPos(int* pStatus);
    bool Seek(double dSeconds, int* pStatus);
    // Stores Loop and Autostart, opens the file and sets the movie's start and loop flags; true
    // when a movie is attached.
    bool LoadMovie(const CString& strPath, bool bAutostart, bool bLoop, int* pStatus);
    // Stores the path and, with a control, opens it and attaches the movie; false when a call
    // was refused.
    bool SetMovieFile(const CString& strPath);
    bool RegisterMovieEvents();

    // Store, and with a control hand the value over: 0, or 1115 when refused.
    int SetShowControls(bool bShow);
    int SetFullScreen(bool bFullScreen);
    int SetFullScreenFlags(int nFlags);
    int SetFullScreenSizing(int nSizing);
    int SetFullScreenOption(int nOption);
    void SetSizingMode(int nMode) { m_nSizingMode = ValidSizingMode(nMode); }
    void SetBorderStyle(int nStyle) { m_nBorderStyle = ValidBorderStyle(nStyle); }

    // The event prefixes; every text goes in escaped.
    CEventPrefix RateChangePrefix(double dRate) const;
    CEventPrefix ErrorPrefix(int nCode, int nOrigin) const;
    // x and y in the control's client coordinates, xParent and yParent in its parent's.
    CEventPrefix MousePrefix(int nButton, int nShift, int x, int y, int xParent, int yParent) const;

    void AttachControl(CQuickTimeControl* pControl) { m_pControl = pControl; }
    CQuickTimeControl* GetLiveControl() const;
    int GetControlID() const { return m_nControlID; }

#ifdef _WIN32
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetVisible(bool bVisible);
    // The control's events (the sinks call them on the user-interface thread). pRate is the
    // rate parameter of a 'rate' event; null for others.
    void OnQTEvent(int nID, const CDispatchValue* pRate);
    void OnError(int nCode, int nOrigin);
    void OnFullScreenChange(int nStatusCode);
    void OnMouseButtonDown(int nButton, int nShift, int x, int y);
    void OnMouseButtonUp(int nButton, int nShift, int x, int y);
    void OnMouseMove(int nButton, int nShift, int x, int y);
    // The control window while it exists (its events are bracketed on it).
    CQTControl* GetControlWnd() const { return m_pHost; }
#endif

    // The values the control accepts; loading and the setters turn others into these.
    static int ValidSizingMode(int nMode) { return nMode >= 1 && nMode <= 4 ? nMode : 1; }
    static int ValidBorderStyle(int nStyle) { return nStyle == 0 || nStyle == 1 ? nStyle : 2; }
    static int ValidFullScreenSizing(int nSizing) { return nSizing == 1 || nSizing == 3 || nSizing == 4 ? nSizing : 2; }

    CString m_strMovieFile;  // relative to the project's source folder, or absolute
    int m_nSizingMode = 2;
    int m_nBorderStyle = 1;
    bool m_bLoop = false;
    bool m_bAutostart = false;
    bool m_bShowControls = false;
    bool m_bFullScreen = false;
    int m_nFullScreenFlags = 6;
    int m_nFullScreenSizing = 2;
    int m_nFullScreenOption = 0;
    DWORD m_crBackgroundColor = 0;
    bool m_bUseBackgroundColor = true;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;

protected:
    void AfterLoad() override;

private:
    // A movie call after the readiness check: false with 7000, 7001 or 1115.
    bool MovieCall(int* pStatus, long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                   CDispatchValue* pResult = nullptr);
    // A control property put while the control exists: 0, or 1115 when refused.
    int PutControl(long nDispID, const CDispatchValue& value);
    // The path the control opens: MovieFile against the project's folder.
    CString ResolveMoviePath(const CString& strPath) const;

    CQuickTimeControl* m_pControl = nullptr;
    int m_nControlID = 0;
    int m_nMouseMoveScript = -1;  // -1 not looked up yet, 1 the object has the script, 0 not
#ifdef _WIN32
    // The pool the control's ID came from, so that the ID goes back whoever shows the page then.
    CActiveXWindowIDMgr* m_pIDPool = nullptr;
    CQTControl* m_pHost = nullptr;
    void FireMouseEvent(const char* pszEvent, int nButton, int nShift, int x, int y);
    void PaintPlaceholder(CDC* pDC, const CString& strPath, int nReason) const;
#endif
};
