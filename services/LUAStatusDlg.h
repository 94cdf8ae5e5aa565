// CKoLUAStatusDlg: the status dialog, a small modeless window that shows the progress of a long
// operation: a title, a message beside an optional standard icon, a one-line status text, a meter
// and an optional cancel button whose press (or Escape while it shows) sets the cancelled flag.
// It lays itself out to its texts when auto-size is on, and texts set while it is hidden reach
// its controls when it shows. The status dialog service makes and keeps the one instance.
#pragma once

#include <windows.h>

#include "platform/classlib/dialog.h"
#include "services/StatusDlgLayout.h"

class CKoLUAStatusDlg : public CDialog {
    DECLARE_DYNAMIC(CKoLUAStatusDlg)

public:
    explicit CKoLUAStatusDlg(int nIconCode);

    // Makes the window, hidden, from its template; FALSE when it cannot be made.
    BOOL CreateHidden(CWnd* pOwner);
    BOOL OnInitDialog() override;

    // Stores the icon code and draws it (ResolveStatusIcon), hiding the icon control for none.
    void SetIconCode(int nIconCode);
    int GetIconCode() const { return m_nIconCode; }

    // The texts: a text equal to the stored one changes nothing. While the dialog shows, the
    // control gets it at once (the caption for the title) and, with auto-size on, the dialog is
    // laid out again; while hidden it is kept for the next show.
    void SetTitle(const CString& strTitle);
    void SetMessage(const CString& strMessage);
    void SetStatusText(const CString& strText);
    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetMessage() const { return m_strMessage; }
    const CString& GetStatusText() const { return m_strStatusText; }

    void SetMeterRange(int nLow, int nHigh);
    // The position goes to the meter unchanged; at the range's low end the meter repaints at once.
    void SetMeterPos(int nPos);
    int GetMeterPos() const;
    // Shows or hides the meter, adding or removing its space.
    void ShowMeter(bool bShow);
    bool IsMeterShown() const { return m_bMeterShown; }

    // Shows the cancel button with the caption, or hides it, adding or removing its space.
    void ShowCancelButton(bool bShow, const CString& strCaption);
    bool IsCancelShown() const { return m_bCancelShown; }
    const CString& GetCancelCaption() const { return m_strCancelCaption; }

    bool IsCancelled() const { return m_bCancelled; }
    void SetCancelled(bool bCancelled) { m_bCancelled = bCancelled; }
    bool GetAutoSize() const { return m_bAutoSize; }
    void SetAutoSize(bool bAutoSize) { m_bAutoSize = bAutoSize; }

    // Centres the dialog on the window's rectangle, or on the screen's work area without one.
    void CentreOn(HWND hWnd);
    // Lays the dialog out to its stored texts (the arithmetic of StatusDlgLayout).
    void RecalcLayout();

protected:
    // While the dialog shows, it puts itself back above its owner whenever it finds the owner
    // above it.
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Escape sets the cancelled flag when the cancel button shows and then ends (hides) the
    // dialog; while the button is hidden Escape is swallowed.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND Item(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
    bool IsShowing() const { return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd) != FALSE; }
    // What showing does: the cancel button follows its flag and caption, the stored texts reach
    // their controls.
    void OnShowing();
    void ApplyIcon();
    CStatusDlgRects GetRects() const;
    // Moves every window whose rectangle changed; the dialog's own last.
    void ApplyRects(const CStatusDlgRects& rects);
    CSize MeasureIn(HWND hControl, const CString& strText) const;
    void AddCancelSpace();

    int m_nIconCode;
    CString m_strStatusText;
    CString m_strTitle;
    CString m_strMessage;
    int m_nBottomMargin = 0;
    CRect m_rcInitialMeter;
    bool m_bMessageMoved = false;
    bool m_bCancelShown = false;
    bool m_bCancelled = false;
    CString m_strCancelCaption = "Cancel";
    CRect m_rcInitialIcon;
    bool m_bAutoSize = false;
    bool m_bMeterShown = true;
    HICON m_hIcon = nullptr;  // a stock icon: never destroyed
};
