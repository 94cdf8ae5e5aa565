// CWinApp: the application object. The program defines exactly one, globally; it registers
// itself at construction. The entry point (winmain.cpp) then runs InitInstance; when that fails
// it destroys the main window, if any, and returns ExitInstance's result; otherwise Run pumps
// messages until the quit message and returns ExitInstance's result. Windows build only.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

class CDocTemplate;
class CWnd;

class CWinApp : public CObject {
public:
    // lpszAppName: the name shown in message box captions; by default the program file's name
    // without folder and extension.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;  // deletes the document templates
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;  // used for the first frame shown, then -1
    LPCSTR m_pszAppName = nullptr;
    CWnd* m_pMainWnd = nullptr;  // cleared when that window is destroyed

    virtual BOOL InitInstance();
    // The message loop: idle processing while the queue is empty, then each message through
    // PreTranslateMessage, TranslateMessage and DispatchMessage; ends with ExitInstance's
    // result when the quit message arrives.
    virtual int Run();
    // TRUE while more idle work waits; the base deletes temporary window objects.
    virtual BOOL OnIdle(LONG lCount);
    // The quit message's code after the message loop ended; 1 when the loop never ran to its
    // end (a failed start), so that a failure is never reported as success.
    virtual int ExitInstance();
    // Offers a message to our windows from its target up to the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Removes and dispatches one message; FALSE when it was the quit message.
    BOOL PumpMessage();
    // An exception caught at a window procedure: reported in a message box. The result is the
    // message's: -1 for WM_CREATE (the window is not created), else 0.
    virtual LRESULT ProcessWndProcException(LPCSTR lpszError, const MSG* pMsg);

    // The application owns its templates.
    void AddDocTemplate(CDocTemplate* pTemplate);
    // The "new document" request: the first template creates a document with its frame and view.
    // TRUE when that worked.
    BOOL OnFileNew();

    // Called by the entry point before InitInstance.
    void SetStartupInfo(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);

protected:
    MSG m_msgCur{};

private:
    CString m_strAppName;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's instance handle, or the program's module before there is one.
HINSTANCE AfxGetInstanceHandle();
// The entry point's work, for the program's WinMain.
int AfxWinMain(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);
// The application's pre-translation of a message (our windows' only, without an application).
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Called inside a catch block of a window or dialog procedure: describes the exception and
// hands it to the application (or reports it directly without one); returns the message result.
LRESULT AfxProcessCurrentException(const MSG& msg);
// The default report of an exception caught at a window procedure (see ProcessWndProcException).
LRESULT AfxReportWndProcException(LPCSTR lpszError, const MSG* pMsg);
