/*
 * Implements the application object and the free functions that reach it through one global
 * pointer, which the first CWinApp constructed sets and its destructor clears. AfxWinMain records
 * the startup values and runs InitInstance and then Run. Run's loop alternates idle work with
 * pumping messages through PreTranslateMessage, and ExitInstance turns the last message into the
 * exit code. Exceptions caught at window procedures or at the entry point are turned into text by
 * AfxProcessCurrentException and reported in a message box.
 */
#include "platform/classlib/winapp.h"

#include <exception>

#include "platform/classlib/doctemplate.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/wnd.h"

namespace {

CWinApp* g_pApp = nullptr;

// The program file's name without folder and extension.
CString ModuleBaseName(HINSTANCE hInstance)
{
    char path[MAX_PATH + 1] = {};
    DWORD nLength = ::GetModuleFileNameA(hInstance, path, MAX_PATH);
    // A full buffer may hold a cut name, so the length is clamped to MAX_PATH. For
    // C:\dir\player.exe the name becomes player.exe and then player. With no backslash,
    // ReverseFind gives -1 and Mid(0) keeps everything, and a leading dot (nDot 0) keeps the whole
    // name.
    CString name(path, nLength < MAX_PATH ? static_cast<int>(nLength) : MAX_PATH);
    name = name.Mid(name.ReverseFind('\\') + 1);
    int nDot = name.ReverseFind('.');
    return nDot > 0 ? name.Left(nDot) : name;
}

// Messages that do not start a new idle period.
bool IsIdleMessage(const MSG& msg)
{
    // True for every message except these two; Run restarts idle processing after each message
    // that gives true.
    return msg.message != WM_PAINT && msg.message != 0x0118;  // 0x0118: the caret blink timer
}

}  // namespace

CWinApp::CWinApp(LPCSTR lpszAppName)
{
    if (lpszAppName != nullptr)
        m_strAppName = lpszAppName;
    // m_pszAppName points into m_strAppName's text, so it is renewed whenever that text changes.
    m_pszAppName = m_strAppName;
    if (g_pApp == nullptr)
        g_pApp = this;
}

CWinApp::~CWinApp()
{
    // The templates are deleted while the global pointer still names this object.
    m_templates.clear();
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CWinApp::SetStartupInfo(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow)
{
    m_hInstance = hInstance;
    m_lpCmdLine = lpCmdLine;
    m_nCmdShow = nCmdShow;
    if (m_strAppName.IsEmpty()) {
        m_strAppName = ModuleBaseName(hInstance);
        m_pszAppName = m_strAppName;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    bool bIdle = true;
    LONG lIdleCount = 0;
    for (;;) {
        MSG peek;
        // While the queue stays empty, OnIdle is called with counts 0, 1, 2 and so on until it
        // returns FALSE. Idle work then waits until a message accepted by IsIdleMessage resets the
        // count to 0.
        while (bIdle && !::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = false;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(m_msgCur)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage()
{
    // GetMessageA gives 0 for WM_QUIT and -1 on an error.
    if (::GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0) {
        m_msgCur.message = WM_QUIT;  // an error of the queue ends the loop too
        return FALSE;
    }
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG)
{
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinApp::ExitInstance()
{
    // After the quit message this is PostQuitMessage's code, which is 0 when the main window's
    // destruction posted it. Any other last message, including the zero message of a failed start,
    // gives 1.
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 1;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    HWND hWndMain = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg))
        return TRUE;
    // Messages of windows outside the main window (modeless windows) get the main window's
    // chance too.
    if (hWndMain != nullptr && pMsg->hwnd != nullptr && ::GetAncestor(pMsg->hwnd, GA_ROOT) != hWndMain)
        return m_pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

LRESULT CWinApp::ProcessWndProcException(LPCSTR lpszError, const MSG* pMsg)
{
    return AfxReportWndProcException(lpszError, pMsg);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_templates.emplace_back(pTemplate);
}

BOOL CWinApp::OnFileNew()
{
    if (m_templates.empty())
        return FALSE;
    // Only the first template is used; success means it returned a document.
    return m_templates.front()->OpenDocumentFile(nullptr) != nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    // Before SetStartupInfo runs, or without an application, the handle is the program's own
    // module.
    if (g_pApp != nullptr && g_pApp->m_hInstance != nullptr)
        return g_pApp->m_hInstance;
    return ::GetModuleHandleA(nullptr);
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (g_pApp != nullptr)
        return g_pApp->PreTranslateMessage(pMsg);
    // Without an application there is no stop window, so the walk goes up to the top-level window.
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

namespace {

CString CurrentExceptionText()
{
    try {
        // Rethrows the exception being handled, so this must be called inside a catch block; each
        // catch turns one kind of exception into text.
        throw;
    } catch (const CException& e) {
        return e.GetErrorMessage();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

LRESULT AfxProcessCurrentException(const MSG& msg)
{
    CString text = CurrentExceptionText();
    try {
        if (g_pApp != nullptr)
            return g_pApp->ProcessWndProcException(text, &msg);
        return AfxReportWndProcException(text, &msg);
    } catch (...) {
        return msg.message == WM_CREATE ? -1 : 0;  // the report itself failed: nothing more to do
    }
}

LRESULT AfxReportWndProcException(LPCSTR lpszError, const MSG* pMsg)
{
    // pMsg must not be null.
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr);  // no endless repaint of a window that cannot paint
    CString text("An unexpected error occurred: ");
    text += lpszError;
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return pMsg->message == WM_CREATE ? -1 : 0;
}

int AfxWinMain(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        ::MessageBoxA(nullptr, "The program has no application object.", nullptr, MB_OK | MB_ICONERROR);
        return 1;
    }
    pApp->SetStartupInfo(hInstance, lpCmdLine, nCmdShow);
    try {
        if (pApp->InitInstance())
            return pApp->Run();
    } catch (...) {
        // An all-zero message is neither WM_PAINT nor WM_CREATE, so the report only shows the
        // text.
        MSG msg{};
        AfxProcessCurrentException(msg);
    }
    // A failed start (or an error that escaped the message loop): end in order.
    try {
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    } catch (...) {
        MSG msg{};
        AfxProcessCurrentException(msg);
        return 1;
    }
}
