// The masked edit field's window.
#include "controls/OXMaskedEdit.h"

#include <windows.h>

namespace {

// The first character of the user locale's value, or the default when there is none.
char LocaleChar(LCTYPE type, char chDefault)
{
    // A zero return (the call failed, or the value did not fit the eight bytes) and an empty value
    // both fall back to the default; otherwise only the first byte of the value is kept.
    char buffer[8] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof(buffer)) == 0 || buffer[0] == '\0')
        return chDefault;
    return buffer[0];
}

}  // namespace

COXMaskedEdit::COXMaskedEdit(CKoControlOwner* pOwner) : CKoControlWnd(pOwner)
{
    // The separators are read once, when the field is built, so a field that already exists keeps
    // them after the user's locale settings change.
    m_model.SetSeparators(LocaleChar(LOCALE_SDECIMAL, '.'), LocaleChar(LOCALE_STHOUSAND, ','),
                          LocaleChar(LOCALE_STIME, ':'), LocaleChar(LOCALE_SDATE, '/'));
}

BOOL COXMaskedEdit::Create(DWORD dwExStyle, DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool)
{
    return CreateControl("EDIT", "", dwStyle, rect, pParent, pPool, dwExStyle);
}

void COXMaskedEdit::SetMask(const char* pszMask)
{
    // Taken before the model changes, so that removing a mask still rewrites the window text; a
    // field that had no mask before or after keeps its text as it is.
    const bool bHadMask = m_model.HasMask();
    m_model.SetMask(pszMask);
    if (!IsWindow())
        return;
    if (m_model.HasMask() || bHadMask)
        Update(0);
    // Update sets the modified flag, so it is cleared here: changing the mask does not count as an
    // edit by the user.
    SendMessage(EM_SETMODIFY, FALSE);
}

bool COXMaskedEdit::SetPromptSymbol(char chPrompt)
{
    const bool bSet = m_model.SetPromptSymbol(chPrompt);
    if (m_model.HasMask() && IsWindow()) {
        // With -1, Update leaves the caret and selection where they are.
        Update(-1);
        SendMessage(EM_SETMODIFY, FALSE);
    }
    return bSet;
}

bool COXMaskedEdit::SetInputData(const CString& strText, bool bWhole)
{
    // Without a mask there are no positions to fill: the text is shown as it is.
    if (!m_model.HasMask()) {
        if (IsWindow())
            ::SetWindowTextA(m_hWnd, strText);
        return true;
    }
    // The model takes the data even before the window exists; Update then does nothing, and the
    // text is written on a later Update.
    const bool bAll = m_model.SetInputData(strText, bWhole);
    Update(0);
    return bAll;
}

CString COXMaskedEdit::GetInputData() const
{
    return m_model.HasMask() ? m_model.GetInputData() : GetWindowText();
}

bool COXMaskedEdit::IsInputEmpty() const
{
    return m_model.HasMask() ? m_model.IsInputEmpty() : ::GetWindowTextLengthA(m_hWnd) == 0;
}

void COXMaskedEdit::Update(int nCaret)
{
    if (!IsWindow())
        return;
    // While the depth is above zero, WindowProc passes WM_SETTEXT to the base handler, so the
    // model's own text is not fed back into SetTextFromOutside.
    ++m_nUpdateDepth;
    ::SetWindowTextA(m_hWnd, m_model.GetText());
    --m_nUpdateDepth;
    SendMessage(EM_SETMODIFY, TRUE);
    if (nCaret >= 0)
        PlaceCaret(nCaret);
}

void COXMaskedEdit::GetSel(int& nStart, int& nEnd) const
{
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    nStart = static_cast<int>(dwStart);
    nEnd = static_cast<int>(dwEnd);
}

void COXMaskedEdit::SetSel(int nStart, int nEnd)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), static_cast<LPARAM>(nEnd));
}

void COXMaskedEdit::OnValidationFailed()
{
    ::MessageBeep(MB_ICONEXCLAMATION);
}

BOOL COXMaskedEdit::ValidateInput()
{
    return TRUE;
}

bool COXMaskedEdit::IsMasked() const
{
    // A read-only edit with a mask behaves as an unmasked one: keys, paste, cut and outside text
    // all go to the base handlers.
    return m_model.HasMask() && (::GetWindowLongA(m_hWnd, GWL_STYLE) & ES_READONLY) == 0;
}

void COXMaskedEdit::PlaceCaret(int nPosition)
{
    // The caret becomes an empty selection at the input position the model gives for nPosition, so
    // it lands on a position that takes input.
    const int nAt = m_model.NextInputPosition(nPosition);
    SetSel(nAt, nAt);
}

void COXMaskedEdit::Apply(const COXMaskedEditAction& action)
{
    if (action.bBeep)
        OnValidationFailed();
    if (action.bUpdate)
        Update(-1);
    if (action.nCaret >= 0)
        SetSel(action.nCaret, action.nCaret);
}

LRESULT COXMaskedEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        // Text that Update is writing, or text for an unmasked or read-only field, goes to the
        // base handler unchanged.
        if (m_nUpdateDepth > 0 || !IsMasked())
            break;
        const COXMaskedEditAction action =
            m_model.SetTextFromOutside(lParam != 0 ? CString(reinterpret_cast<const char*>(lParam)) : CString());
        if (action.bUpdate) {
            m_bNotifyChange = false;
            Update(0);
            m_bNotifyChange = true;
        }
        // TRUE is returned whether or not the model asked for a redraw, so the default handler
        // never stores the outside text itself.
        return TRUE;
    }
    case WM_PASTE: {
        if (!IsMasked())
            break;
        int nStart = 0;
        int nEnd = 0;
        // The selection is read before the default paste changes it; the model then gets the
        // window text after the paste and the start of the old selection.
        GetSel(nStart, nEnd);
        DefWindowProc(message, wParam, lParam);
        Apply(m_model.Paste(GetWindowText(), nStart));
        return 0;
    }
    case WM_CUT:
    case WM_CLEAR: {
        if (!IsMasked())
            break;
        int nStart = 0;
        int nEnd = 0;
        // The range is taken before the default handler removes it, because afterwards the
        // selection is empty.
        GetSel(nStart, nEnd);
        DefWindowProc(message, wParam, lParam);
        Apply(m_model.Cut(nStart, nEnd));
        return 0;
    }
    default:
        break;
    }
    return CKoControlWnd::WindowProc(message, wParam, lParam);
}

void COXMaskedEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsMasked()) {
        CKoControlWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    const COXMaskedEditAction action = m_model.KeyDown(static_cast<int>(nChar), nStart, nEnd);
    // The model either handles the key itself or lets the edit control act on it (bDefault).
    if (!action.bDefault) {
        Apply(action);
        return;
    }
    Default();
    // The selection is read again after the default handling, and the model may move the caret
    // from there; a pressed Shift makes GetAsyncKeyState return a negative value.
    GetSel(nStart, nEnd);
    const int nCaret = m_model.CaretAfterKey(static_cast<int>(nChar), ::GetAsyncKeyState(VK_SHIFT) < 0, nStart);
    if (nCaret >= 0)
        SetSel(nCaret, nCaret);
}

void COXMaskedEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsMasked()) {
        CKoControlWnd::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    // The cast keeps characters above 127 from turning into negative ints.
    const COXMaskedEditAction action = m_model.Char(static_cast<unsigned char>(nChar), nStart, nEnd);
    if (action.bDefault)
        Default();
    else
        Apply(action);
}

void COXMaskedEdit::OnSetFocus(CWnd* pOldWnd)
{
    CKoControlWnd::OnSetFocus(pOldWnd);
    PlaceCaretOnFocus();
}

void COXMaskedEdit::PlaceCaretOnFocus()
{
    if (!IsMasked())
        return;
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    // Only the caret at the start, or a selection of the whole text as the edit makes on focus, is
    // moved; with 10 characters, a selection of 0 to 10 goes to the first input position, while a
    // caret at 4 stays.
    if (nStart == 0 && (nEnd == 0 || nEnd == ::GetWindowTextLengthA(m_hWnd)))
        PlaceCaret(0);
}

void COXMaskedEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The first click into an empty masked field that lacks focus is taken here, so the default
    // click handling cannot put the caret between mask characters.
    if (IsMasked() && ::GetFocus() != m_hWnd && m_model.IsInputEmpty()) {
        SetFocus();
        PlaceCaret(0);
        return;
    }
    CKoControlWnd::OnLButtonDown(nFlags, point);
}

void COXMaskedEdit::CheckInputOnFocusLoss()
{
    // Nobody answers the validation notice, so the field's own check decides.
    if (!IsMasked() || ValidateInput())
        return;
    // Focus goes back to the field before the beep, so the user stays on the input that failed.
    SetFocus();
    OnValidationFailed();
    PlaceCaret(0);
}
