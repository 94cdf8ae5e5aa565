// The Input object's edit window: the masked edit field in the object's colours and font, which
// keeps the object's Text in step with what the user sees, hands Tab to the automatic tab order,
// selects all on Ctrl+A, and runs the object's "On Focus", "On Key" (Tab included) and "On Char"
// (Tab excluded). Key and character events are posted to the window itself, so that they run
// after the field finished handling the input. Windows build only.
#pragma once

#include "controls/OXMaskedEdit.h"

class CKivoraEditFieldObject;

class CQelEditField : public COXMaskedEdit {
public:
    // Posted to itself: wParam the key or character code, lParam 0 "On Key", 1 "On Char".
    static constexpr UINT kInputEventMessage = 0x400 + 152;  // WM_USER+152

    explicit CQelEditField(CKivoraEditFieldObject* pOwner);

    // Copies into the object what it keeps of the field: the window text, or for a single-line
    // masked field returning only its input (MaskReturnMode 0) the input positions' values.
    void StoreText();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Reflected edit notices (change, focus) and colours.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    // After the key's own handling: Tab moves the focus, Ctrl+A selects all, and "On Key" is posted.
    void AfterKeyDown(UINT nChar);
    void FireInputEvent(WPARAM nCode, bool bCharacter);

    CKivoraEditFieldObject* const m_pEditField;
};
