// The ListBox object's controls: the plain list and the list with a check box on each row. Both
// paint in the object's colours and font, copy the user's selections (and check marks) into the
// object's item list before they run "On Select" (and "On Check"), run "On Focus", "On
// Double-Click" and "On Key" (Tab goes to the automatic tab order instead), and widen their
// horizontal scroll range to the widest row when the object scrolls horizontally.
// Windows build only.
#pragma once

#include <vector>

#include "controls/KoControlWnd.h"

class CKivoraListBoxObject;

class CQelListBox : public CKoControlWnd {
public:
    explicit CQelListBox(CKivoraListBoxObject* pOwner);

    // Creates the "LISTBOX" window (see CreateControl).
    BOOL Create(DWORD dwStyle, DWORD dwExStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);
    virtual bool IsCheckList() const { return false; }

    // The rows. AddRow gives the new row's index, -1 when the list refused it; the row's data is
    // the address of the item's data string.
    virtual void ResetContent();
    int AddRow(const CString& strText, const CString* pData);
    int GetCount() const;
    int GetTopIndex() const;
    void SetTopIndex(int nIndex);
    // The check mark of a row; the plain list has none.
    virtual void SetCheck(int /*nRow*/, int /*nState*/) {}

    // Copies every row's selected state into the item list, then runs "On Select".
    void NotifySelChange();
    // Sets the horizontal scroll range to the widest row when the object scrolls horizontally.
    void UpdateHorizontalExtent();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // The reflected LBN_SELCHANGE, besides the colours.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The key's handling before its event: default processing here.
    virtual void HandleKey(UINT message, WPARAM wParam, LPARAM lParam);
    // What a row needs besides its text's width: the check list's glyph.
    virtual int RowExtraWidth(HDC hDC) const;
    virtual CString RowMeasureText(const CString& strText) const { return strText; }

    CKivoraListBoxObject* const m_pListBox;

private:
    void OnKey(UINT message, WPARAM wParam, LPARAM lParam);
};

class CQelCheckListBox : public CQelListBox {
public:
    explicit CQelCheckListBox(CKivoraListBoxObject* pOwner) : CQelListBox(pOwner) {}

    bool IsCheckList() const override { return true; }
    void ResetContent() override;
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int nRow, int nState) override;
    int GetCheck(int nRow) const;
    // Row height from the font the list was given.
    void FitRowHeight();

    // Copies every row's check mark into the item list, then runs "On Check".
    void NotifyCheckChange();

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // A press on a row's glyph toggles its check mark.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // The space bar toggles the focused row's check mark.
    void HandleKey(UINT message, WPARAM wParam, LPARAM lParam) override;
    int RowExtraWidth(HDC hDC) const override;
    CString RowMeasureText(const CString& strText) const override { return strText + " "; }

private:
    void DrawRow(const DRAWITEMSTRUCT& item);
    int GlyphSize() const;
    void Toggle(int nRow);

    std::vector<int> m_checks;  // per row
};
