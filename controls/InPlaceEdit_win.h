// The grid's in-place editor: an edit window laid over a cell. When it loses the focus it reports
// its text and the key that ended the edit to the grid (WM_NOTIFY with the code
// kGridNotifyEndEdit and a GridCellInfo record); the grid then decides whether the text is taken.
// The object belongs to its window and deletes itself when the window goes. Windows build only.
#pragma once

#include <windows.h>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "platform/classlib/wnd.h"

// The control ID of the editor; the grid takes the end-of-edit notice only from it.
constexpr UINT kInPlaceEditID = 8;
// The end-of-edit notification code.
constexpr int kGridNotifyEndEdit = -106;

// The payload of the end-of-edit notification.
struct GridCellInfo {
    NMHDR hdr;
    int row;
    int column;
    UINT mask;         // 5: row, column and text are filled
    UINT state;        // the fields from here to margin are not filled by the editor
    UINT format;
    int image;
    COLORREF crBkClr;
    COLORREF crFgClr;
    LPARAM lParam;     // the key that ended the edit (0, VK_TAB, VK_RETURN, VK_ESCAPE or a navigation key)
    LOGFONTA lfFont;
    UINT margin;
    CString text;      // the edit window's text
};

class CInPlaceEdit : public CWnd {
public:
    // Creates the editor on the parent (the grid) over the rectangle with the grid's font, the
    // initial text and the keyboard focus. The first character says how the edit starts:
    // VK_LBUTTON or VK_RETURN put the caret at the end; VK_BACK deletes the last character; VK_TAB,
    // a space and (with bNavigationKey) the navigation key that ended the previous edit select the
    // text; any other character replaces the text. Arrow keys end the edit unless it was started
    // by VK_LBUTTON. The object deletes itself with its window; the result is null when no window
    // could be made.
    static CInPlaceEdit* Open(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                              const CString& strInitText, UINT nFirstChar, bool bNavigationKey);

    // Reports the text to the owner and closes the window; re-entry (from the focus change the
    // report causes) does nothing.
    void EndEdit();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void PostNcDestroy() override;

private:
    CInPlaceEdit(int nRow, int nColumn, const CString& strInitText, UINT nFirstChar);

    // Grows the window to the right (up to the parent's client edge) while the text needs it.
    void FitText();

    int m_nRow;
    int m_nColumn;
    CString m_strInitText;
    UINT m_nLastChar = 0;
    bool m_bExitOnArrows;
    CRect m_rect;
};
