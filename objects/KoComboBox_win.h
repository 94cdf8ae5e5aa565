// The ComboBox object's control: a combo box window painted in the object's colours and font whose
// rows each own a heap text as their data string. It runs the object's "On Focus", "On Key" (for
// keys on the combo and on its edit part, Tab included, which also moves the focus on) and "On
// Select". The events of the user's input run from messages the combo posts itself, so that they
// see the state after the combo handled the input. Windows build only.
#pragma once

#include "controls/KoControlWnd.h"
#include "util/EventPrefix.h"

class CKivoraComboBoxObject;
class CKoComboBox;

// The combo's edit part once the combo attached it: a key records its event for the combo and
// posts it; a Tab character never reaches the edit.
class CSubClassEdit : public CWnd {
public:
    // Routes the edit window's messages through this object for the combo.
    bool AttachTo(HWND hEdit, CKoComboBox* pCombo);
    bool IsAttached() const { return m_pCombo != nullptr; }
    // The recorded key event's prefix, which is emptied.
    CEventPrefix TakePendingKey();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CKoComboBox* m_pCombo = nullptr;
    CEventPrefix m_pendingKey;  // the last key not yet reported
};

class CKoComboBox : public CKoControlWnd {
public:
    // The private timer messages the combo posts itself: "On Select" and the edit part's "On Key".
    static constexpr UINT_PTR kSelectTimer = 123;
    static constexpr UINT_PTR kEditKeyTimer = 124;

    explicit CKoComboBox(CKivoraComboBoxObject* pOwner);
    ~CKoComboBox() override;  // destroys the window here, so that the row texts are freed

    // Creates the "COMBOBOX" window (see CreateControl).
    BOOL Create(DWORD dwStyle, DWORD dwExStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);

    // The rows. Adding and inserting give the new row, -1 when the combo refused it; inserting at
    // -1 appends. A row's data string is null when it has none.
    int GetCount() const;
    int AddRow(const char* pszText);
    int InsertRow(int nRow, const char* pszText);
    bool DeleteRow(int nRow);
    bool GetRowText(int nRow, CString& strText) const;
    const CString* GetRowData(int nRow) const;
    // Attaches a new data string holding the text; the old one is freed once the new one is on.
    bool SetRowData(int nRow, const char* pszData);
    // Replaces the row's text at its place, keeping its data string and its being current: the new
    // row goes in before the old one is deleted, so a refused insertion loses nothing.
    bool ReplaceRowText(int nRow, const char* pszText);
    // Frees every row's data string and empties the combo.
    void ResetRows();
    // The first row after nAfter (-1: from the first row) whose text (mode 0), data string (1) or
    // text else data string (2) matches the wildcard pattern; -1 when none does.
    int FindRow(long long nAfter, int nMode, const char* pszPattern) const;
    int GetCurSel() const;
    bool SetCurSel(int nRow);
    // The height of the selection field (row -1) or of a list row (row 0).
    int GetItemHeight(int nRow) const;

    // Runs "On Select" with the current row + 1 (0 for none).
    void FireSelect();

    // The edit part's key event, recorded by the edit when the user pressed a key there.
    void PostEditKey() { PostMessage(WM_TIMER, kEditKeyTimer); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    // The reflected colour requests (transparent text) and notices.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Deletes every row's data string; rows without one (0 or CB_ERR) are skipped.
    void FreeItemData();
    void OnKey(UINT message, WPARAM wParam, LPARAM lParam);
    // A colour request of the combo's own parts: the edit part is attached at its first one.
    LRESULT OnPartColor(UINT message, WPARAM wParam, LPARAM lParam);
    void FireEditKey();

    CKivoraComboBoxObject* const m_pComboBox;
    CSubClassEdit m_edit;
};
