// CDebugWndDlg: the player's debug window. The main frame owns it for its whole life: hidden, and
// made only when it is first shown (no start pays for a window that most projects never show);
// the Debug script library, the script tracer and the traced status codes print to it, which
// collects the text until then, and what it receives can be copied to a log file.
#pragma once

#include <windows.h>

#include "core/SetupLog.h"
#include "platform/classlib/dialog.h"

class CDebugWndDlg : public CDialog {
    DECLARE_DYNAMIC(CDebugWndDlg)

public:
    // The smallest size the window can be given, in pixels.
    static constexpr int kMinTrackWidth = 150;
    static constexpr int kMinTrackHeight = 250;

    CDebugWndDlg();

    // Makes the window, hidden; FALSE when it cannot be made.
    BOOL CreateHidden(CWnd* pParentWnd);
    // The window is made, with that owner, when it is first shown; when it cannot be made then, a
    // message box says so (once) and the player runs on without it.
    void CreateOnFirstShow(CWnd* pParentWnd)
    {
        m_pOwner = pParentWnd;
        m_bMakeOnShow = true;
    }
    // Appends the text as it is to the window (kept until it is made) and to the log file (when
    // logging is on), and scrolls to its end.
    void AppendText(const char* pszText);
    // Empties the window; the log file keeps what it has.
    void ClearText();
    // Starts copying to the file (emptied first with bOverwrite) or, with an empty path, stops.
    // 0, or the class library's file error cause when the file cannot be opened.
    int SetLogFile(const char* pszPath, bool bOverwrite);
    void ShowDebugWindow(bool bShow);

    const CString& GetText() const { return m_strText; }

    BOOL OnInitDialog() override;

protected:
    // Close and the close box only hide the window.
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;

private:
    HWND GetEdit() const;
    HWND GetCloseButton() const;
    // A child's rectangle in the client coordinates of the window.
    RECT ChildRect(HWND hChild) const;

    CWnd* m_pOwner = nullptr;  // the owner of a window made when first shown
    bool m_bMakeOnShow = false;  // the next show makes the window (one attempt)
    CString m_strText;
    RECT m_rcButton{};  // at initialisation
    RECT m_rcEdit{};    // at initialisation
    int m_nMargin = 0; // client height minus the Close button's bottom at initialisation
    bool m_bLaidOut = false;  // the rectangles above are recorded
    CSetupLog m_log;
};
