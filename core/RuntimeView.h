// CRuntimeView: the page area, the one view of the main frame, the host of the current page and
// the parent of every control window of the page's objects. It paints the current page
// double-buffered (background, then the windowless objects in z-order, then the windowed objects
// place their controls), starts play in its initial update and handles the player's private
// messages (core/PlayerMessages.h). The objects reach it through their page's host.
#pragma once

#include "core/IntroVideoWnd.h"
#include "core/KeptPicture.h"
#include "core/ObjectToolTips.h"
#include "core/PlayerMessages.h"
#include "core/PageViewLayout.h"
#include "objects/ObjectHost.h"
#include "platform/activex/controlevents.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/gdiobj.h"
#include "platform/classlib/view.h"
#include "util/DIBSMemDC.h"

class CEventPrefix;
class CISImageEx;
class CKivoraBaseObject;
class CKivoraMenuPage;
class CKivoraParagraphObject;
class CKoEvent;
class CRuntimeDoc;
class CToolTipCtrl;

class CRuntimeView : public CView, public CObjectHost, public CControlEventHandler {
    DECLARE_DYNCREATE(CRuntimeView)

public:
    CRuntimeView();
    ~CRuntimeView() override;  // ends any object capture and stops hosting the current page

    // The host of the current page.
    CObjectPlayer& GetPlayer() override;
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFocusWnd() override;  // the main window
    CSize GetPageSize() const override { return CSize(m_layout.nWidth, m_layout.nHeight); }
    bool IsRedrawEnabled() const override;  // the document's switch

    // The start of play, before the main window shows: missing-technology dialog, tool tips,
    // _PageStart, "On Startup" (or the dialog preview), the first page.
    void OnInitialUpdate() override;
    // The paint: nothing while a transition draws or no page is current; else the page composed
    // in one memory surface and copied once. The first paint fixes the page size and posts
    // WM_PAGESHOW for the current page.
    void OnDraw(CDC* pDC) override;
    // Adds WM_PRINTCLIENT and the player's messages; the rest goes to the class library.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The events of the controls on the current page, routed to their objects by control ID.
    void OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams) override;

    // Page size and offset from the project; in the full-screen style the page takes the screen
    // size and every object moves by the centring offset.
    void SetPageSize();
    CPoint GetPageOffset() const override { return CPoint(m_layout.nOffsetX, m_layout.nOffsetY); }
    // The page's part that the client area shows, in view coordinates. Page transitions take
    // their pictures of the old and new page from it, and page printing its area.
    void GetVisiblePageRect(CRect* pRect) const;
    bool IsFirstPaintPending() const { return m_bFirstPaint; }
    // In the shaped window style: the main window takes the outline of the project's mask image
    // (at the start and again when the theme or the desktop composition changes).
    void ApplyMainWindowShape();

    // A page change sets it while its transition library draws: the paint then draws nothing.
    void SetTransitionRunning(bool bRunning) { m_bTransitionRunning = bRunning; }
    bool IsTransitionRunning() const { return m_bTransitionRunning; }

    // ---- Page transitions (core/RuntimeViewTransition.cpp). The pictures cover the visible page
    // rectangle (within the client area).
    // The old screen: what the window shows, read into a 24-bit image. False when it could not be
    // read (no image, no window, an empty page rectangle).
    bool CaptureViewImage(CISImageEx* pImage);
    // The page of the index drawn off screen into a 24-bit image: its background, then its
    // Buttons, Labels, Paragraphs, Images and SlideShows (and plug-in objects that draw without a
    // window of their own), head to tail. The image is left as it was when the page or the image
    // is missing or the drawing surface cannot be made.
    void RenderPageToImage(CISImageEx* pImage, int nPageIndex);
    // Plays the transition library over the new page's picture: the window shows the old page,
    // a memory device context the picture at the page offset. The view paints nothing meanwhile.
    // A library that does not load or lacks the call is skipped.
    void DoPageTransition(const CISImageEx& image, const CString& strLibraryPath, const CString& strSettings);

    // Draws the current page into a device context: background and windowless objects (windowed
    // objects paint themselves). A printing context is drawn at offset 0,0.
    void PrintPage(CDC* pDC);

    // A page change makes the new page's control windows (when it has any) before its first
    // paint, and gives the old page's back, with the view's drawing off: hidden from the window system, windows come
    // and go without its visible regions being worked out again for each one. The paint that
    // follows (with the children) shows the result.
    void MakeControlWindows(CKivoraMenuPage* pPage);
    void SetDrawing(bool bOn) { SendMessage(WM_SETREDRAW, bOn ? TRUE : FALSE); }
    // Held while a paint of the whole view follows at once: objects whose look changes only mark
    // their rectangles.
    void HoldRepaints(bool bHeld) { m_bRepaintsHeld = bHeld; }
    bool AreRepaintsHeld() const override { return m_bRepaintsHeld; }
    // Whether the view itself has the keyboard focus (it hears of every change).
    bool HasFocus() const { return m_bOwnFocus; }

    // ---- Mouse, keyboard, capture and tool tips (core/RuntimeViewInput.cpp; its handler
    // overrides are declared in this section too). The view's own code calls these: the paint
    // (GetToolTip, BuildPageToolTips), the initial update (CreateToolTips), the capture messages
    // and the destructor (EndObjectCapture).
    CToolTipCtrl* GetToolTip() const override { return m_toolTips.GetCtrl(); }
    CObjectToolTips& GetObjectToolTips() { return m_toolTips; }
    void CreateToolTips();
    void BuildPageToolTips();
    void SetCaptureObject(CKivoraBaseObject* pObject, int nMode) override;
    void ReleaseCaptureObject() override;
    int GetCaptureMode() const override { return m_nCaptureMode; }
    CKivoraBaseObject* GetCaptureObject() const override { return m_pCaptureObject; }
    // Ends any object capture and its timer (page change, object release, destruction).
    void EndObjectCapture();
    void ForgetObject(CKivoraBaseObject* pObject) override;
    // Messages without a handler of the class library (WM_SYSKEYDOWN, WM_PARENTNOTIFY,
    // WM_CONTEXTMENU, WM_NOTIFY): true when handled, with the result.
    bool HandleInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A left press on a control window at the point (view client coordinates, packed as in a mouse
    // message): the view's own press, unless Application.Sleep holds input off.
    void OnChildPress(LPARAM lPoint);
    // The view's hit test of one object: the kind's own test (Button and Image add their alpha
    // test, a Paragraph leaves out its shown bars, a ComboBox tests its control window).
    bool HitTestObject(CKivoraBaseObject* pObject, int x, int y);
    // The topmost object of the current page that the hit test accepts; null when none.
    CKivoraBaseObject* FindTopObjectAt(int x, int y);
    CString GetTooltipTextAt(int x, int y);
    // Relays to the tool tips, and brings mouse messages of the objects' control windows back to
    // the view's handling in view coordinates.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    // The handlers' work without the default handling, shared with the messages of the objects'
    // control windows; the first two return whether default handling follows.
    bool TrackMouseMove(CPoint point);
    // Whether a window of the program has the keyboard focus, asked of the system again only after
    // a message that can have changed it.
    bool ProgramHasFocus();
    // The object the last move found under the mouse, when it is still hit at the point, no object
    // above it can be hit over its rectangle and nothing can have changed since (no message, no
    // script); null otherwise.
    CKivoraBaseObject* RememberedHoverAt(CKivoraMenuPage* pPage, CPoint point);
    // Remembers the object a move found when the message and script counts are still those the
    // move began with.
    void RememberHover(CKivoraMenuPage* pPage, CKivoraBaseObject* pHover, UINT nSerial, unsigned nScripts);
    // The current page's "On Mouse Move" record, looked up again only after a script ran.
    const CKoEvent* FindMouseMoveEvent(CKivoraMenuPage* pPage);
    bool HandleLButtonUp(CPoint point);
    void HandleRightButton(CPoint point, bool bRelease);
    void HandleMouseWheel(UINT nFlags, short zDelta, CPoint ptScreen);
    // The mouse left the view and its controls (for another program's window, say, without a
    // move over the page's background first): every object hears of it, as from a move over none.
    void LeaveObjects();
    // The capture object as a Paragraph still on the current page; any other capture ends here.
    CKivoraParagraphObject* GetCaptureParagraph();
    void StopCapture();
    // Runs the current page's event with the prefix when the page has a script for it.
    void RunPageEvent(const char* pszEvent, const CEventPrefix& prefix);
    // The current page with its document while input may reach it (no status dialog showing).
    bool GetInputPage(CRuntimeDoc*& pDoc, CKivoraMenuPage*& pPage);
    bool IsInPressList(CKivoraBaseObject* pObject) const;
    LRESULT OnToolTipNeedText(NMHDR* pHeader);


public:
    // ---- end of the input section ----

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;  // the halftone palette
    void OnPaint() override;                                // OnDraw composes its own surface
    BOOL OnEraseBkgnd(CDC* pDC) override;                   // every pixel comes from the paint

private:
    CRuntimeDoc* GetRuntimeDoc() const;
    CSize GetClientSize() const;
    // The visible page rectangle cut to the client area: the part a transition's pictures hold.
    CRect GetTransitionRect() const;
    // The project's window style is full screen (the page centred on the screen).
    bool IsFullScreen() const;
    // Draws the page's windowless objects, head to tail, whose rectangles the device context
    // reports as visible (with a clip region of one rectangle, the clip rectangle); with a clip
    // rectangle only those that need it.
    void DrawWindowlessObjects(CKivoraMenuPage* pPage, CDC* pTarget, CDC* pSurface, const CRect* pClip,
                               bool bSimpleClip);
    // The page's windowed objects, tail to head (topmost first), create or place their control
    // windows; with a clip rectangle only those that need it.
    void DrawWindowedObjects(CKivoraMenuPage* pPage, CDC* pSurface, const CRect* pClip);
    // Whether the kept memory still shows the page as a paint of it would draw it now (see
    // CKeptPicture), nothing asks to be repainted and the objects are drawn; only on pages without
    // control windows, which place themselves at each paint.
    bool IsKeptPictureCurrent(CKivoraMenuPage* pPage);
    // Whether the window shows the page as a redraw would draw it now: the kept memory is current
    // (no script has run since the page was painted in it) and no window of the program waits to
    // be painted (the control windows painted themselves too).
    bool IsPageOnScreen(CKivoraMenuPage* pPage);
    // True when the page is one of the document's (posted messages carry page pointers).
    bool IsDocumentPage(const CKivoraMenuPage* pPage) const;
    // The player's messages; false for any other message.
    bool HandlePlayerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void OnPageShow(CKivoraMenuPage* pPage);
    void OnAudioState(int nState, int nChannel);
    void OnJumpToPage(int nPageIndex, int nForce);
    // When the project lists technologies and no page or dialog preview runs: the dialog, in a
    // small owner window, with its own message loop. False when the user aborted the start (the
    // main window is then told to close).
    bool OfferMissingTechnologyDialog();
    // "On Startup" (run modes 0 and 1, with the debug script first in mode 1), or the dialog
    // preview (run mode 3) which then closes the player.
    void RunStartup();
    // The project's intro (video or picture) in its own window before the first page, when it is
    // enabled, names a file, no preview runs and _ShowIntroVideo is true. Returns when it ended;
    // the window stays until the view's first paint.
    void PlayIntro();

    CObjectToolTips m_toolTips;
    CObList m_pressList{10};             // objects that received a mouse press
    PageViewLayout m_layout;  // page size and offset
    bool m_bFirstPaint = true;
    bool m_bDragging = false;  // dragging the main window by the page
    int m_nDragStartX = 0;
    int m_nDragStartY = 0;
    HCURSOR m_hSavedCursor = nullptr;
    bool m_bLeaveTracked = false;  // WM_MOUSELEAVE will tell when the mouse leaves the view
    bool m_bFocusKnown = false;    // m_bHasFocus holds the answer at message count m_nFocusSerial
    bool m_bHasFocus = false;
    UINT m_nFocusSerial = 0;
    struct HoverMemo {
        CKivoraMenuPage* pPage = nullptr;
        CKivoraBaseObject* pObject = nullptr;  // null: nothing remembered
        UINT nSerial = 0;                      // the message count then
        unsigned nScripts = 0;                 // the script count then
        int nAlone = -1;                       // no object above it reaches its rectangle; -1: not known yet
    };
    HoverMemo m_hover;
    struct EventMemo {
        CKivoraMenuPage* pPage = nullptr;
        unsigned nScripts = 0;            // the script count when it was looked up
        const CKoEvent* pEvent = nullptr;  // the page's "On Mouse Move" then
    };
    EventMemo m_mouseMoveEvent;
    CPalette m_palette;  // halftone palette of the window
    // The paints' memory surface, kept from paint to paint with the view's picture in place.
    CSurfaceMemory m_surfaceMemory{true};
    CKeptPicture m_kept;               // what the kept memory shows
    bool m_bShowKeptPicture = false;  // set by the page-show message's redraw only
    bool m_bRepaintsHeld = false;
    bool m_bOwnFocus = false;  // between the view's own WM_SETFOCUS and WM_KILLFOCUS
    CKivoraBaseObject* m_pCaptureObject = nullptr;
    int m_nCaptureMode = -1;  // -1: no capture
    UINT_PTR m_nCaptureTimer = 0;
    bool m_bTransitionRunning = false;
    CIntroVideoWnd m_introWnd;  // the intro's window, from the intro to the first paint
};

