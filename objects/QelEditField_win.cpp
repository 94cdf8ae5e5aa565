// The Input object's edit window.
#include "objects/QelEditField_win.h"

#include <windows.h>

#include "objects/EditFieldObject.h"
#include "util/EventPrefix.h"

namespace {
// These are the script prefixes for key and character events: the object's name, the code and the
// three modifier words, filled in that order by CEventPrefix.
constexpr char kKeyPrefix[] =
    "local this=\"%s\";local e_Key=%d;local e_Modifiers = {};e_Modifiers.ctrl=%s;e_Modifiers.alt=%s;"
    "e_Modifiers.shift=%s";
constexpr char kCharPrefix[] =
    "local this=\"%s\";local e_Char=%d;local e_Modifiers = {};e_Modifiers.ctrl=%s;e_Modifiers.alt=%s;"
    "e_Modifiers.shift=%s";
}  // namespace

CQelEditField::CQelEditField(CKivoraEditFieldObject* pOwner) : COXMaskedEdit(pOwner), m_pEditField(pOwner) {}

// Copies the field's text into the object. With a null owner or a destroyed window, the stored
// text stays as it was.
void CQelEditField::StoreText()
{
    if (m_pEditField == nullptr || !IsWindow())
        return;
    // Only a single-line field with input style 2 and mask return mode 0 stores GetInputData.
    // Every other field stores the whole window text.
    const bool bWholeText =
        m_pEditField->m_nMultiline != 0 || m_pEditField->m_nInputStyle != 2 || m_pEditField->m_nMaskReturnMode != 0;
    m_pEditField->m_strText = bWholeText ? GetWindowText() : GetInputData();
}

LRESULT CQelEditField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN and would bypass OnKeyDown. The default
    // handling runs first, then the same tab, select-all and key-event steps.
    case WM_SYSKEYDOWN:
        Default();
        AfterKeyDown(static_cast<UINT>(wParam));
        return 0;
    case kInputEventMessage:
        FireInputEvent(wParam, lParam != 0);  // may delete this window: nothing after it
        return 0;
    default:
        return COXMaskedEdit::WindowProc(message, wParam, lParam);
    }
}

BOOL CQelEditField::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_COMMAND)
        return COXMaskedEdit::OnChildNotify(message, wParam, lParam, pResult);
    *pResult = 0;
    switch (HIWORD(wParam)) {
    case EN_CHANGE:
        if (IsChangeNotified())
            StoreText();
        break;
    case EN_SETFOCUS:
        PlaceCaretOnFocus();
        FireControlEvent("On Focus");  // may delete this window: nothing after it
        break;
    case EN_KILLFOCUS:
        CheckInputOnFocusLoss();
        break;
    default:
        break;
    }
    // The field's notices end here: its control ID is no command of the parent's.
    return TRUE;
}

void CQelEditField::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    COXMaskedEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    AfterKeyDown(nChar);
}

void CQelEditField::AfterKeyDown(UINT nChar)
{
    // Tab moves the focus, with Shift choosing the direction. Ctrl+A without Alt selects all the
    // text of an enabled field.
    if (nChar == VK_TAB) {
        HandleTabKey(::GetKeyState(VK_SHIFT) < 0);
    } else if (nChar == 'A' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0 && ::IsWindowEnabled(m_hWnd)) {
        SetSel(0, -1);
    }
    // The key event is posted rather than fired here. The script therefore runs after the key's
    // own handling is done and can delete the window without cutting that handling short.
    PostMessage(kInputEventMessage, nChar, 0);
}

void CQelEditField::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_TAB)
        StoreText();
    COXMaskedEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CQelEditField::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The text is stored before the character is applied, so at this point it holds the text from
    // before this key; OnKeyUp stores it again afterwards.
    StoreText();
    if (nChar == VK_TAB)
        return;
    // Character events are posted with lParam 1, which FireInputEvent reads as a character rather
    // than a key.
    PostMessage(kInputEventMessage, nChar, 1);
    // Enter in a single-line field never reaches the edit control (it would beep).
    if (nChar == VK_RETURN && (::GetWindowLongA(m_hWnd, GWL_STYLE) & ES_MULTILINE) == 0)
        return;
    COXMaskedEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CQelEditField::OnKillFocus(CWnd* pNewWnd)
{
    // The text is stored before the base handler runs, so the object holds it as the focus leaves.
    StoreText();
    COXMaskedEdit::OnKillFocus(pNewWnd);
}

void CQelEditField::FireInputEvent(WPARAM nCode, bool bCharacter)
{
    if (m_pEditField == nullptr)
        return;
    // The modifier states are read when the posted message is handled, not when the key was
    // pressed.
    const KoModifierWords words = GetModifierWords();
    const CEventPrefix prefix(bCharacter ? kCharPrefix : kKeyPrefix,
                              {m_pEditField->m_strObjectName, static_cast<int>(nCode), words.bCtrl, words.bAlt,
                               words.bShift});
    FireControlEvent(bCharacter ? "On Char" : "On Key", prefix);
}
