// The RichText object's window: a rich edit control that moves its content in and out as RTF
// (or plain text), stores its whole content as RTF into the object after every change, repaints
// itself fully after a change (the object may be transparent), runs the object's "On Key", "On
// Focus", "On Link" and "On Selection Changed", hands Tab to the automatic tab order while
// read-only, gives the focus back to the page on Escape and offers an optional editing menu.
//
// Every event is posted to the window itself and runs after the control finished the input or
// notice that raised it, so that a script that leaves the page never destroys the control inside
// its own handling; a selection a script sets runs its events before the script goes on, once the
// control has finished (RunQueuedNotices). Texts cross as bytes of the system code page whatever the window class's
// character set. Windows build only.
#pragma once

#include <windows.h>

#include <richedit.h>

#include <deque>

#include "controls/KoControlWnd.h"
#include "util/EventPrefix.h"

class CKivoraRichTextObject;

class CKoRichEditCtrl : public CKoControlWnd {
public:
    static constexpr UINT kKeyEventMessage = WM_USER + 153;    // wParam the key
    static constexpr UINT kFocusEventMessage = WM_USER + 157;  // wParam the window that lost the focus
    static constexpr UINT kNoticeEventMessage = WM_USER + 158; // the next queued link or selection event

    explicit CKoRichEditCtrl(CKivoraRichTextObject* pOwner);

    // Creates the window of the class the loaded rich edit library registers (its version: 4, 2
    // or 1; see CreateControl).
    BOOL Create(int nVersion, DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);
    // Whether the extended character and paragraph format records reach the window (version 2
    // and later).
    bool HasExtendedFormats() const { return m_nVersion >= 2; }

    // The whole content as RTF, or as plain text (paragraphs end in "\r\n").
    CString GetRTFText();
    CString GetPlainText();
    // Replaces the content with RTF (a text that does not open as an RTF document is read as plain
    // text) or with plain text shown literally, braces and backslashes included.
    void SetRTFText(const CString& strRTF);
    void SetPlainText(const CString& strText);
    // Replaces the content with the RTF read from the open file (plain text when it is no RTF).
    void StreamInFromFile(HANDLE hFile);
    // Writes the content as RTF into the open file; false when the file took less than all of it.
    bool StreamOutToFile(HANDLE hFile);

    // The number of characters, counted as the selection positions count them.
    long GetTextLength();
    // The characters from nMin up to nMax (exclusive); *pCopied gets how many the control gave.
    CString GetTextRange(long nMin, long nMax, long* pCopied = nullptr);
    // The first match of the text in the range with the FR_* flags (FR_DOWN searches forwards):
    // its start and end, or false.
    bool Find(const CString& strText, long nMin, long nMax, DWORD dwFlags, CHARRANGE& found);
    CHARRANGE GetSel();
    void SetSel(long nMin, long nMax);
    // Runs the link and selection events queued so far at once, in order, each while the window
    // still exists: a script may delete it, so nothing may use the window object afterwards.
    static void RunQueuedNotices(HWND hWnd);

    // Copies the content into the owner's RawRTF as RTF.
    void StoreContent();
    void SetShowContextMenu(bool bShow) { m_bShowContextMenu = bShow; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The reflected change, link and selection notices.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    void Stream(UINT message, DWORD dwFormat, EDITSTREAMCALLBACK pfnCallback, void* pCookie);
    void OnLink(const ENLINK& link);
    void OnSelChange(const SELCHANGE& change);
    // Queues the event and posts its turn.
    void PostNotice(const char* pszEvent, CEventPrefix prefix);
    void FireNextNotice();
    void FireKeyEvent(UINT nKey);
    void ShowContextMenu(CPoint point);
    bool IsReadOnlyWindow() const;

    struct Notice {
        const char* pszEvent;
        CEventPrefix prefix;
    };

    CKivoraRichTextObject* const m_pRichText;
    int m_nVersion = 0;
    bool m_bWide = false;  // the window class takes and gives UTF-16 in its text messages
    bool m_bShowContextMenu = true;
    bool m_bMenuShowing = false;
    std::deque<Notice> m_notices;
};
