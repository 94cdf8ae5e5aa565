/*
 * Implements the window object and the machinery that routes each window message to it. Windows
 * made through CreateEx are attached by a thread-local CBT hook as they are created, and their
 * window procedure becomes AfxWndProc. AfxWndProc finds the object in the permanent map, records
 * the message for Default, counts it for the message serial and calls WindowProc. WindowProc first
 * offers child notices to the child's object, then splits the message into the On handlers, whose
 * base versions pass it to the previous or default window procedure. FromHandle gives temporary
 * objects for other windows, which are deleted in idle time.
 */
#include "platform/classlib/wnd.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/classlib/dc.h"
#include "platform/classlib/messageserial.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/winapp.h"

IMPLEMENT_DYNCREATE(CWnd, CObject)

namespace {

// The maps live for the whole process (never destroyed), so that windows destroyed during
// static destruction still find them. Only the user-interface thread uses them.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    static auto* map = new std::unordered_map<HWND, CWnd*>;
    return *map;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap()
{
    static auto* map = new std::unordered_map<HWND, std::unique_ptr<CWnd>>;
    return *map;
}

// The message being handled on this thread (for Default) and the creation hook's state.
thread_local MSG t_currentMsg{};
// Set by AfxHookWindowCreate for the next window the thread creates and cleared by the hook when
// it attaches that window. A value still set after the creation means the hook never fired.
thread_local CWnd* t_pWndInit = nullptr;
thread_local HHOOK t_hHookCbt = nullptr;
// The message count (messageserial.h); like the maps, of the user-interface thread. Read at every
// mouse move, it is no thread-local: those cost a lock each under this compiler.
UINT g_nMessageSerial = 0;

// Messages that only tell a window the mouse passes over a client area: a move, the hit test, the
// cursor request for a client area whose window class shows no cursor (the default handling
// leaves the cursor alone) and the mouse messages relayed to a tool tip.
bool IsMousePassing(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCHITTEST:
        return true;
    case WM_SETCURSOR:
        // wParam names the window the cursor is in, and that window's class cursor is read.
        return LOWORD(lParam) == HTCLIENT && ::GetClassLongPtrA(reinterpret_cast<HWND>(wParam), GCLP_HCURSOR) == 0;
    case TTM_RELAYEVENT:
        // Only a relay to a tool-tip object counts as passing; the same message number sent to any
        // other window is counted.
        return dynamic_cast<CToolTipCtrl*>(pWnd) != nullptr;
    default:
        return false;
    }
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // Only the object in the permanent map owns its window. A temporary object's handle was
    // cleared by DeleteTempMap, and an object not in the map leaves the window alone. Destroying
    // the window normally detaches it through WM_NCDESTROY; Detach below handles a handle that is
    // still set afterwards.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (m_hWnd != nullptr)
        Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto& map = PermanentMap();
    auto it = map.find(hWnd);
    return it == map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // Null gives null, and a handle with a permanent object gives that object.
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    auto& temp = TemporaryMap();
    // A new slot gets a temporary object for the handle. It lives only until the next
    // DeleteTempMap, in the application's idle time, so callers must not keep the pointer.
    auto& slot = temp[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

bool CWnd::IsSentByOtherThread()
{
    // Any of these flags means the message being handled came from another thread through
    // SendMessage, SendNotifyMessage or SendMessageCallback.
    return (::InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
}

void CWnd::DeleteTempMap()
{
    auto& temp = TemporaryMap();
    for (auto& entry : temp)
        entry.second->m_hWnd = nullptr;  // a temporary object never owns its window
    temp.clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Fails when this object already has a window, for a null handle, and when another object owns
    // the handle, so each handle maps to at most one permanent object.
    if (m_hWnd != nullptr || hWndNew == nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    m_hWnd = hWndNew;
    PermanentMap()[hWndNew] = this;
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    auto pfnOld = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    // A window whose class was registered by AfxRegisterWndClass already runs AfxWndProc and keeps
    // m_pfnSuper null, so DefWindowProc goes to the system's default. Other windows keep their old
    // procedure for it.
    if (pfnOld != AfxWndProc) {
        m_pfnSuper = pfnOld;
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
    }
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto& map = PermanentMap();
        auto it = map.find(hWnd);
        // The entry is removed only when it belongs to this object, so another owner's entry for
        // the same handle stays.
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCTA cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field of cs, for instance to fill in the class. Calling
    // PostNcDestroy on a refusal lets a self-deleting object go, so the caller must not use the
    // object after FALSE.
    if (m_hWnd != nullptr || !PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The hook attaches the object when the system reports the creation, before WM_NCCREATE and
    // WM_CREATE, so those messages already reach WindowProc.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!AfxUnhookWindowCreate()) {
        PostNcDestroy();  // never attached: no message will ever clean it up
        return FALSE;
    }
    // When the window was attached but its creation failed, WM_NCDESTROY has already run
    // PostNcDestroy, and the object may be gone.
    return hWnd != nullptr;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, LPVOID lpParam)
{
    // WS_CHILD is always added, and nID travels in the menu argument, where a child window keeps
    // its id.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

CString CWnd::GetWindowText() const
{
    CString text;
    int nLength = ::GetWindowTextLengthA(m_hWnd);
    if (nLength > 0) {
        // GetBuffer(n) leaves room for n characters and the NUL, which is why nLength + 1 is
        // passed; ReleaseBuffer keeps only what was copied. For a 5-character title the buffer
        // holds 6, and a copy of 0 leaves the text empty.
        char* buffer = text.GetBuffer(nLength);
        int nCopied = ::GetWindowTextA(m_hWnd, buffer, nLength + 1);
        text.ReleaseBuffer(nCopied > 0 ? nCopied : 0);
    }
    return text;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window's previous procedure gets the message; every other window gets the
    // system's default.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // t_currentMsg is the message AfxWndProc is dispatching. Default therefore forwards that
    // message with its original wParam and lParam, whatever arguments the handler received, so it
    // belongs inside a handler.
    const MSG& current = t_currentMsg;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // The message is counted first, whatever the walk decides.
    AfxNoteMessageTaken(*pMsg);
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // The stop window is checked after its own chance, so it is still offered the message; a
        // null stop walks up to the top-level window.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

namespace {

// The control a child's notice comes from; null for every other message.
HWND NotifyingChild(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // For menus and accelerators lParam is 0, so no child is named.
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return lParam != 0 ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
        // wParam 0 means a menu item is being drawn, which has no child window.
        return wParam != 0 && lParam != 0 ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<HWND>(lParam);
    default:
        return nullptr;
    }
}

}  // namespace

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A child's notice goes to the child's own object first, and when that object handles it, the
    // parent's handlers never see it. A notice that names the window itself is not reflected.
    if (HWND hChild = NotifyingChild(message, wParam, lParam); hChild != nullptr && hChild != m_hWnd) {
        LRESULT lResult = 0;
        CWnd* pChild = FromHandlePermanent(hChild);
        if (pChild != nullptr && pChild->OnChildNotify(message, wParam, lParam, &lResult))
            return lResult;
    }
    switch (message) {
    case WM_CREATE:
        // A result of -1 from OnCreate makes the system fail the creation.
        return OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy();  // the object may be gone now
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND: {
        CDC dc(reinterpret_cast<HDC>(wParam));
        return OnEraseBkgnd(&dc);
    }
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_COMMAND:
        // An unhandled command falls through to DefWindowProc.
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    case WM_SETFOCUS:
        // wParam may be null, which gives a null object; any other window gives its permanent or a
        // temporary object.
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointFromLParam(lParam));
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CWnd::PostNcDestroy() {}

int CWnd::OnCreate(LPCREATESTRUCTA)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    // Destroying the main window ends the message loop: Run then takes the quit message, and
    // ExitInstance returns its 0.
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The default handling runs while the object is still attached, the handle leaves the map
    // next, and PostNcDestroy comes last because it may delete the object.
    Default();
    Detach();
    PostNcDestroy();
}

void CWnd::OnPaint()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A handle with no permanent object, for instance after Detach, gets the system's default
    // handling, and the message is not counted.
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    if (!IsMousePassing(pWnd, message, wParam, lParam))
        ++g_nMessageSerial;
    MSG& current = t_currentMsg;
    // The outer message is saved and restored around the call, so Default stays correct when a
    // handler sends messages that are dispatched here recursively.
    const MSG saved = current;
    current = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT lResult;
    try {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        // No exception leaves the window procedure into the system; the message's result comes
        // from AfxProcessCurrentException.
        lResult = AfxProcessCurrentException(current);
    }
    current = saved;
    return lResult;
}

UINT AfxGetMessageSerial()
{
    return g_nMessageSerial;
}

void AfxNoteMessageTaken(const MSG& msg)
{
    // AfxWndProc does not count messages with no window, or for a window without an object, so the
    // loop counts them here when it takes them.
    if (msg.hwnd == nullptr || CWnd::FromHandlePermanent(msg.hwnd) == nullptr)
        ++g_nMessageSerial;
}

LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && t_pWndInit != nullptr) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        CWnd* pWnd = t_pWndInit;
        // Cleared before attaching, so only the first window created after the hook was set is
        // attached; windows created meanwhile without CreateEx are left alone.
        t_pWndInit = nullptr;
        pWnd->SubclassWindow(hWnd);
    }
    return ::CallNextHookEx(t_hHookCbt, nCode, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    // One hook per thread, installed on first use and removed by AfxUnhookWindowCreate after each
    // creation.
    if (t_hHookCbt == nullptr)
        t_hHookCbt = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    t_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    if (t_hHookCbt != nullptr) {
        ::UnhookWindowsHookEx(t_hHookCbt);
        t_hHookCbt = nullptr;
    }
    if (t_pWndInit != nullptr) {
        t_pWndInit = nullptr;
        // The hook never saw the creation, so the object was never attached.
        return FALSE;
    }
    return TRUE;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class per distinct set of attributes, named after them; the names stay valid for
    // the life of the process.
    static auto* names = new std::unordered_map<std::string, std::unique_ptr<CString>>;
    CString name;
    // The name encodes style, cursor, brush and icon in hex. For example, CS_DBLCLKS | CS_HREDRAW
    // | CS_VREDRAW is 0xb, so the name starts with KvWnd:b:.
    name.Format("KvWnd:%x:%llx:%llx:%llx", nClassStyle,
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hCursor)),
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hbrBackground)),
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hIcon)));
    auto& slot = (*names)[std::string(name)];
    if (!slot) {
        WNDCLASSA wc{};
        wc.style = nClassStyle;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name;
        WNDCLASSA existing{};
        // An existing class of that name for this instance is reused as it is.
        if (!::GetClassInfoA(wc.hInstance, name, &existing))
            ::RegisterClassA(&wc);  // a failure shows as a failed window creation
        slot = std::make_unique<CString>(name);
    }
    // The returned pointer is the text of the stored copy, which lasts for the whole process.
    return *slot;
}
