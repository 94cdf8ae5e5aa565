// CPageDialogWnd: the canvas of one open project dialog, a child window filling the dialog's
// client area that plays the definition as the page view plays a page: it paints the background
// and the windowless objects into one memory surface, lets the windowed objects make their control
// windows on it, routes mouse and keys to the objects, keeps tool tips and script timers, and runs
// the dialog's events. It is the host of the definition it shows (the objects draw, redraw and
// borrow the mouse here), pushes itself on the open-dialog stack when its window is created and
// leaves it when the window is destroyed. The lookups read the two definitions it holds: the one
// shown and the one being prepared (set only while its "On Preload" runs).
#pragma once

#include <vector>

#include "core/ObjectToolTips.h"
#include "objects/ObjectHost.h"
#include "platform/activex/controlevents.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/gdiobj.h"
#include "platform/classlib/wnd.h"
#include "util/DIBSMemDC.h"

class CEventPrefix;
class CKivoraBaseObject;
class CKivoraMenuDialog;
class CKivoraParagraphObject;
class CRuntimeDoc;

class CPageDialogWnd : public CWnd, public CObjectHost, public CControlEventHandler {
public:
    explicit CPageDialogWnd(CRuntimeDoc& doc) : m_doc(doc) {}
    ~CPageDialogWnd() override;

    // The definition being prepared when there is one, else the one shown; null before the first
    // show.
    CKivoraMenuDialog* GetActiveDefinition() const;
    // The active definition's name, or empty.
    CString GetActiveDefinitionName() const;
    // The active definition's size, or 0, 0.
    CSize GetActiveDefinitionSize() const;
    // The definition shown (null before the first show and after the close).
    CKivoraMenuDialog* GetShownDefinition() const { return m_pShownDefinition; }
    // Each definition set here has this canvas as its host until it is replaced.
    void SetShownDefinition(CKivoraMenuDialog* pDefinition);
    void SetPreparedDefinition(CKivoraMenuDialog* pDefinition);

    // Plays the definition: "On Preload", then shown with every object at rest; the first paint
    // (or at once after it) posts the message that runs "On Show".
    void ShowDefinition(CKivoraMenuDialog* pDefinition);
    // The close veto: true without a definition or document, once closed, or when the global
    // QueryAllowDialogClose is no function or answers anything but false; false while the status
    // dialog shows.
    bool QueryAllowClose();
    // Closes the shown content when allowed (bForce: always): "On Close", slide shows stop, the
    // objects give their windows back, the definition stops showing. Answers whether it was
    // allowed.
    bool CloseContent(bool bForce = false);
    bool IsClosed() const { return m_bClosed; }

    // Runs the active definition's event through the event road; true when a script ran and
    // succeeded.
    bool FireEvent(const char* pszEvent, const CEventPrefix& prefix);

    // Script timers (DialogEx.StartTimer and StopTimer): each tick runs "On Timer" with the ID.
    void StartTimer(UINT nID, UINT nIntervalMs);
    bool StopTimer(UINT nID);
    void RebuildTooltips();

    // The host of the definitions it shows.
    CObjectPlayer& GetPlayer() override;
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFocusWnd() override { return this; }
    CPoint GetPageOffset() const override { return CPoint(0, 0); }
    CSize GetPageSize() const override { return GetActiveDefinitionSize(); }
    CToolTipCtrl* GetToolTip() const override { return m_toolTips.GetCtrl(); }
    CObjectToolTips& GetObjectToolTips() { return m_toolTips; }
    // The active definition's redraw switch.
    bool IsRedrawEnabled() const override;
    void SetCaptureObject(CKivoraBaseObject* pObject, int nMode) override;
    void ReleaseCaptureObject() override;
    CKivoraBaseObject* GetCaptureObject() const override { return m_pCaptureObject; }
    int GetCaptureMode() const override { return m_nCaptureMode; }
    void ForgetObject(CKivoraBaseObject* pObject) override;

    // Paints the background and the windowless objects into the context (WM_PRINTCLIENT).
    void PrintContent(CDC* pDC);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The events of the controls on the shown definition, routed to their objects by control ID.
    void OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams) override;

protected:
    // The canvas enters the open-dialog stack with its window and leaves it with the window.
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    // Hosts the definition unless it is the other one this canvas still holds.
    void Replace(CKivoraMenuDialog*& pSlot, CKivoraMenuDialog* pDefinition, const CKivoraMenuDialog* pOther);
    void OnDialogShow();
    void OnAudioState(int nState, int nChannel);
    void DrawObjects(CKivoraMenuDialog* pDefinition, CDC* pTarget, CDC* pSurface, const CRect& rectClip);
    // ---- input (core/PageDialogWndInput.cpp) ----
    // The shown definition while input may reach it (a document, no status dialog showing).
    CKivoraMenuDialog* GetInputDefinition();
    bool IsLive(CKivoraMenuDialog* pDefinition, CKivoraBaseObject* pObject) const;
    CKivoraBaseObject* FindTopObjectAt(CPoint point);
    void TrackMouseMove(CPoint point);
    // The mouse left the canvas and its controls: every object hears of it, as from a move over none.
    void LeaveObjects();
    void HandleLButtonDown(CPoint point);
    void HandleLButtonUp(CPoint point);
    void HandleRightButton(CPoint point, bool bRelease);
    void HandleMouseWheel(UINT nFlags, short zDelta, CPoint ptScreen);
    void RunMouseButton(int nType, CPoint point);
    CKivoraParagraphObject* GetCaptureParagraph();
    void StopCapture();
    bool HandleKeyDown(MSG* pMsg);
    LRESULT OnToolTipNeedText(NMHDR* pHeader);
    void CreateToolTips();

    CRuntimeDoc& m_doc;
    CKivoraMenuDialog* m_pShownDefinition = nullptr;
    CKivoraMenuDialog* m_pPreparedDefinition = nullptr;
    CKivoraBaseObject* m_pCaptureObject = nullptr;
    int m_nCaptureMode = -1;
    // The timer that repeats a held scroll-bar press is a thread timer of its own, so that every
    // window timer ID stays free for the scripts' timers.
    UINT_PTR m_nScrollTimer = 0;
    static void CALLBACK OnScrollTimer(HWND, UINT, UINT_PTR nTimer, DWORD);
    void StopScrollTimer();
    CPalette m_palette;
    CSurfaceMemory m_surfaceMemory;
    bool m_bFirstPaint = true;
    bool m_bClosed = false;
    bool m_bReleasing = false;
    int m_nMouseMoveScript = -1;  // -1 not looked up yet, 0 none, 1 present
    bool m_bLeaveTracked = false;  // WM_MOUSELEAVE will tell when the mouse leaves the canvas
    CObjectToolTips m_toolTips;
    CObList m_pressList{10};
    std::vector<UINT> m_scriptTimers;
};
