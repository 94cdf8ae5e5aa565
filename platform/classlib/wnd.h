// CWnd: the base of every window of ours. An object owns at most one window handle; a map from
// handle to object lets the one window procedure find the object of a message and hand it to the
// object's virtual WindowProc, which calls the handlers below and sends everything else to the
// default procedure. Windows build only; all windows live on the user-interface thread.
//
// C++ exceptions never leave a window procedure: the procedure catches them and hands them to
// the application's ProcessWndProcException (winapp.h), which reports them.
#pragma once

#include <windows.h>

#include "platform/classlib/object.h"
#include "platform/classlib/text.h"
#include "platform/classlib/wintypes.h"

class CDC;

class CWnd : public CObject {
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd();
    ~CWnd() override;  // destroys a window still attached
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Our object for the handle, else a temporary object that lives until the application's
    // next idle time (DeleteTempMap); null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // Our object for the handle, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    // Whether the message being handled on this thread came from another thread (sent, sent
    // without waiting or sent with a call-back), also through the messages its handling sends on.
    // Such a sender may wait for the answer, and the message can arrive inside any wait of this
    // thread that answers other threads: handling that can run a script is moved to the window's
    // own queue instead.
    static bool IsSentByOtherThread();

    BOOL Attach(HWND hWndNew);  // FALSE when this object or the handle is already attached
    HWND Detach();
    // Attaches a window that another procedure made and routes its messages through ours; the
    // window's own procedure handles what ours passes on. FALSE as for Attach.
    BOOL SubclassWindow(HWND hWnd);

    // Creation: CreateEx lets PreCreateWindow adjust the creation structure, then creates the
    // window and attaches it before its first message. A window of a class whose procedure is not
    // ours is subclassed. When the window cannot be created, PostNcDestroy has run (which deletes
    // frames and views), and FALSE is returned.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    // A child window (WS_CHILD is added) with the control id nID.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // May delete this object (PostNcDestroy); do not touch it afterwards.
    virtual BOOL DestroyWindow();

    // Message routing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message being handled, given to DefWindowProc unchanged.
    LRESULT Default();
    // Chance to handle a message before it is dispatched; TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to our windows from its target up through its parents, up to hWndStop.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // A notice that a child control sends its parent (WM_COMMAND from a control, WM_NOTIFY,
    // WM_DRAWITEM, WM_CTLCOLOR*), offered first to the child's own object when it is one of ours:
    // TRUE when the child answered it (pResult then holds the answer) and the parent handles it no
    // further.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Thin wrappers.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetClientRect(CRect* pRect) const
    {
        RECT rc{};
        ::GetClientRect(m_hWnd, &rc);
        *pRect = FromRECT(rc);
    }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    CString GetWindowText() const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse) { return ::SetTimer(m_hWnd, nIDEvent, nElapse, nullptr); }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    BOOL IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

protected:
    // Called after the window's last message (WM_NCDESTROY), when the object no longer has a
    // handle. Objects made with new for the life of their window delete themselves here.
    virtual void PostNcDestroy();

    // Handlers: each default passes the message on to the default procedure.
    virtual int OnCreate(LPCREATESTRUCTA lpCreateStruct);  // -1 fails the creation
    virtual void OnDestroy();
    // Ends the application's message loop when this is the main window, then detaches the
    // handle and calls PostNcDestroy.
    virtual void OnNcDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnClose();
    virtual void OnTimer(UINT_PTR nIDEvent);
    // A menu, accelerator or control command; TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);  // pt in screen coordinates
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    // The procedure under ours when the window's class has its own (subclassed windows);
    // null means the system default procedure.
    WNDPROC m_pfnSuper = nullptr;

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);
};

// The window procedure of every window of ours.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class that uses our window procedure and returns its name.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);

// Window creation hook: the next window created on this thread is attached to pWnd before its
// first message. AfxUnhookWindowCreate returns TRUE when that happened.
void AfxHookWindowCreate(CWnd* pWnd);
BOOL AfxUnhookWindowCreate();
