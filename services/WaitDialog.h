// CISWaitDialog: the small modeless message window behind Dialog.TimedMessage: a caption, an
// optional standard icon and a text of one or more lines, sized to the text. ShowTimedMessage
// shows one for a time. Windows only.
#pragma once

#include "platform/classlib/dialog.h"

class CISWaitDialog : public CDialog {
public:
    explicit CISWaitDialog(CWnd* pParent);

    BOOL OnInitDialog() override;

    // Set before the window is created.
    int m_nIconStyle = 0;  // 16, 32, 48, 64, anything else none
    CString m_strText;
    CString m_strTitle;

private:
    // The label's rectangle for the text: as wide as its longest line (by characters) plus 5, as
    // high as its lines.
    RECT MeasureText(const RECT& label) const;
};

// Shows the box under the owner, centred on the main window, for more than the milliseconds, with
// window messages flowing and the mouse's moves and left clicks withheld from every window; then
// destroys it. A box that cannot be made still waits.
void ShowTimedMessage(const CString& strTitle, const CString& strText, double dMilliseconds, int nIcon);
