// The masked edit field's window: an edit control that shows the text of its input mask
// (COXMaskedEditModel) and hands the model the keys, characters, clipboard commands and texts set
// from outside, so that literals never move and only input characters shift. Without a mask, and
// while the window is read-only, every message gets the edit control's own processing and texts
// are shown as they are. Windows build only.
#pragma once

#include "controls/KoControlWnd.h"
#include "controls/OXMaskedEditModel.h"

class COXMaskedEdit : public CKoControlWnd {
public:
    // The separators of the mask are the user locale's.
    explicit COXMaskedEdit(CKoControlOwner* pOwner);

    // Creates the window of the edit class (see CreateControl).
    BOOL Create(DWORD dwExStyle, DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);

    // Sets the mask (null counts as empty) and shows it with the caret at its first input position.
    void SetMask(const char* pszMask);
    // Refused (false) for NUL, line feed, carriage return and 0x7F.
    bool SetPromptSymbol(char chPrompt);
    // Fills the input positions from the text and shows them; false when a character was skipped.
    // Without a mask the window shows the text as it is.
    bool SetInputData(const CString& strText, bool bWhole);
    // With a mask the input positions' values, prompts included; without, the window text.
    CString GetInputData() const;
    // With a mask, whether every input position shows the prompt; without, whether the text is empty.
    bool IsInputEmpty() const;
    bool HasMask() const { return m_model.HasMask(); }
    void SetInsertMode(bool bInsert) { m_model.SetInsertMode(bInsert); }
    bool GetInsertMode() const { return m_model.GetInsertMode(); }

    // The window text becomes the mask's text; for a position of 0 or more the caret goes to the
    // next input position from it.
    void Update(int nCaret);

    // The selection as the edit control reports it.
    void GetSel(int& nStart, int& nEnd) const;
    void SetSel(int nStart, int nEnd);

protected:
    // A refused character: the exclamation beep.
    virtual void OnValidationFailed();
    // Whether the input may lose the focus; always.
    virtual BOOL ValidateInput();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // The focus was lost (reflected EN_KILLFOCUS): input that fails validation takes it back.
    void CheckInputOnFocusLoss();
    // The caret placement on taking the focus: at the first input position when the selection
    // starts at 0 and ends at 0 or at the text's end.
    void PlaceCaretOnFocus();

    // Whether the window's own rewrite should report the change to the owner.
    bool IsChangeNotified() const { return m_bNotifyChange; }

private:
    // The mask's handling applies: a mask is set and the window is not read-only.
    bool IsMasked() const;
    void Apply(const COXMaskedEditAction& action);
    void PlaceCaret(int nPosition);

    COXMaskedEditModel m_model;
    int m_nUpdateDepth = 0;       // above 0 while the window rewrites its own text
    bool m_bNotifyChange = true;  // whether a rewrite reports the change
};
