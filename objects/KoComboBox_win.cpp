// The combo box control of the ComboBox object.
#include "objects/KoComboBox_win.h"

#include <windows.h>

#include <algorithm>

#include "controls/ListBoxItem.h"
#include "objects/ComboBoxObject.h"

namespace {

// The key part of a key event's prefix with the modifier words of this moment; `this` follows it.
CEventPrefix KeyPrefix(WPARAM nKey)
{
    // The modifiers are read when the prefix is built, so for the edit part, whose event runs
    // later from a posted message, they are those of the key press.
    const KoModifierWords words = GetModifierWords();
    return CEventPrefix("local e_Key=%d;local e_Modifiers = {};e_Modifiers.ctrl=%s;e_Modifiers.alt=%s;"
                        "e_Modifiers.shift=%s",
                        {static_cast<int>(nKey), words.bCtrl, words.bAlt, words.bShift});
}

// The prefix of the combo's key events: the key part, then `this`.
CEventPrefix WithThis(const CEventPrefix& keyPart, const CString& strName)
{
    return CEventPrefix("%s;local this=\"%s\"", {keyPart, strName});
}

bool IsShiftDown()
{
    return ::GetKeyState(VK_SHIFT) < 0;
}

// A row's data as the combo holds it: the address of a heap text, or 0 / CB_ERR for none.
CString* DataOf(LRESULT nData)
{
    // Both 0 and CB_ERR read as no string, so rows never given data and failed queries look alike;
    // any other value is taken as a CString owned by its row.
    return nData == 0 || nData == CB_ERR ? nullptr : reinterpret_cast<CString*>(nData);
}

}  // namespace

bool CSubClassEdit::AttachTo(HWND hEdit, CKoComboBox* pCombo)
{
    if (m_pCombo != nullptr || !SubclassWindow(hEdit))
        return false;
    // A multi-line edit asks its dialog for every key, Tab and Return included.
    ::SetWindowLongPtrA(hEdit, GWL_STYLE, ::GetWindowLongPtrA(hEdit, GWL_STYLE) | ES_MULTILINE);
    m_pCombo = pCombo;
    return true;
}

CEventPrefix CSubClassEdit::TakePendingKey()
{
    CEventPrefix prefix = m_pendingKey;
    m_pendingKey = CEventPrefix();
    return prefix;
}

LRESULT CSubClassEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The Tab character is dropped before the edit sees it; the Tab key itself is handled below on
    // its key-down message.
    if (message == WM_CHAR && wParam == VK_TAB)
        return 0;
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
        return CWnd::WindowProc(message, wParam, lParam);
    // The edit handles the key first, so its text has changed before the key is recorded.
    const LRESULT lResult = DefWindowProc(message, wParam, lParam);
    if (m_pCombo == nullptr)
        return lResult;
    if (wParam == VK_TAB) {
        // The handle is copied first because m_hWnd cannot be read once this object may have been
        // deleted.
        const HWND hWnd = m_hWnd;
        m_pCombo->HandleTabKey(IsShiftDown());
        // The focus change may have run a script that deleted the combo with this edit.
        if (CWnd::FromHandlePermanent(hWnd) != this)
            return lResult;
    }
    // Keys that come before the combo reports one overwrite each other: the last one is reported.
    m_pendingKey = KeyPrefix(wParam);
    // Several keys before the first posted message arrives post several messages: the first to
    // arrive takes the pending key, and the rest find it empty and run nothing.
    m_pCombo->PostEditKey();
    return lResult;
}

CKoComboBox::CKoComboBox(CKivoraComboBoxObject* pOwner) : CKoControlWnd(pOwner), m_pComboBox(pOwner) {}

CKoComboBox::~CKoComboBox()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CKoComboBox::Create(DWORD dwStyle, DWORD dwExStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool)
{
    return CreateControl("COMBOBOX", "", dwStyle, rect, pParent, pPool, dwExStyle);
}

int CKoComboBox::GetCount() const
{
    const LRESULT nCount = ::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0);
    return nCount < 0 ? 0 : static_cast<int>(nCount);
}

int CKoComboBox::AddRow(const char* pszText)
{
    const LRESULT nRow = SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszText));
    return nRow < 0 ? -1 : static_cast<int>(nRow);
}

int CKoComboBox::InsertRow(int nRow, const char* pszText)
{
    const LRESULT nNew = SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(pszText));
    return nNew < 0 ? -1 : static_cast<int>(nNew);
}

bool CKoComboBox::DeleteRow(int nRow)
{
    // The data is read before the row goes, since it cannot be reached afterwards; it is deleted
    // only after the combo removed the row, so a refused deletion keeps the row's string.
    CString* pData = nRow >= 0 && nRow < GetCount() ? DataOf(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nRow)))
                                                    : nullptr;
    if (SendMessage(CB_DELETESTRING, static_cast<WPARAM>(nRow)) == CB_ERR)
        return false;
    delete pData;
    return true;
}

bool CKoComboBox::GetRowText(int nRow, CString& strText) const
{
    const LRESULT nLength = ::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(nRow), 0);
    if (nLength < 0)
        return false;
    char* pBuffer = strText.GetBuffer(static_cast<int>(nLength));
    const LRESULT nCopied =
        ::SendMessageA(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(pBuffer));
    // The kept length is at most the queried one; a failed copy (CB_ERR) leaves an empty text and
    // returns false.
    strText.ReleaseBuffer(nCopied > 0 ? static_cast<int>(std::min(nCopied, nLength)) : 0);
    return nCopied >= 0;
}

const CString* CKoComboBox::GetRowData(int nRow) const
{
    if (nRow < 0 || nRow >= GetCount())
        return nullptr;
    return DataOf(::SendMessageA(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(nRow), 0));
}

bool CKoComboBox::SetRowData(int nRow, const char* pszData)
{
    if (nRow < 0 || nRow >= GetCount())
        return false;
    CString* pOld = DataOf(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nRow)));
    auto* pNew = new CString(pszData);
    // A refused pointer is deleted and the old string stays on the row; otherwise the old one is
    // freed only now, so the row never points at freed text.
    if (SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(pNew)) == CB_ERR) {
        delete pNew;
        return false;
    }
    delete pOld;
    return true;
}

bool CKoComboBox::ReplaceRowText(int nRow, const char* pszText)
{
    if (nRow < 0 || nRow >= GetCount())
        return false;
    // Read before the insertion shifts the rows: with row 3 current, the new text goes in at 3,
    // the old row moves to 4 and is deleted there, and SetCurSel(3) makes the new row current.
    const bool bCurrent = GetCurSel() == nRow;
    const LRESULT nData = SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nRow));
    const int nNew = InsertRow(nRow, pszText);
    if (nNew < 0)
        return false;
    // The old row moved down by one; its data string goes over to the new row.
    SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nNew), DataOf(nData) != nullptr ? nData : 0);
    // The old row is removed with CB_DELETESTRING rather than DeleteRow, so the string that moved
    // to the new row is not freed.
    SendMessage(CB_DELETESTRING, static_cast<WPARAM>(nRow + 1));
    if (bCurrent)
        SetCurSel(nNew);
    return true;
}

void CKoComboBox::ResetRows()
{
    // The strings are freed first because, once the combo is emptied, their pointers can no longer
    // be read.
    FreeItemData();
    SendMessage(CB_RESETCONTENT);
}

int CKoComboBox::FindRow(long long nAfter, int nMode, const char* pszPattern) const
{
    const int nCount = GetCount();
    // Negative starts are clamped to row 0, and long long keeps nAfter + 1 from overflowing; for
    // nAfter 2 the search starts at row 3.
    for (long long nRow = std::max(nAfter + 1, 0LL); nRow < nCount; ++nRow) {
        const int nIndex = static_cast<int>(nRow);
        CString strText;
        if (!GetRowText(nIndex, strText))
            continue;
        const CString* pData = GetRowData(nIndex);
        if (ListItemMatches(strText.GetString(), pData != nullptr ? pData->GetString() : nullptr, nMode, pszPattern))
            return nIndex;
    }
    return -1;
}

int CKoComboBox::GetCurSel() const
{
    const LRESULT nRow = ::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0);
    return nRow < 0 ? -1 : static_cast<int>(nRow);
}

bool CKoComboBox::SetCurSel(int nRow)
{
    return SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nRow)) != CB_ERR;
}

int CKoComboBox::GetItemHeight(int nRow) const
{
    const LRESULT nHeight = ::SendMessageA(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(nRow), 0);
    return nHeight < 0 ? 0 : static_cast<int>(nHeight);
}

void CKoComboBox::FireSelect()
{
    FireControlEvent("On Select", CEventPrefix("local e_Selection=%d;local this=\"%s\"",
                                               {GetCurSel() + 1, m_pComboBox->m_strObjectName}));
}

void CKoComboBox::FreeItemData()
{
    const int nCount = GetCount();
    for (int nRow = 0; nRow < nCount; ++nRow) {
        delete DataOf(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nRow)));
        // The row's data is cleared after the delete, so a second pass over rows that are still
        // there deletes nothing twice.
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nRow), 0);
    }
}

LRESULT CKoComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKey(message, wParam, lParam);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        return OnPartColor(message, wParam, lParam);
    default:
        return CKoControlWnd::WindowProc(message, wParam, lParam);
    }
}

LRESULT CKoComboBox::OnPartColor(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a colour request lParam is the part's window; the first edit request attaches the edit
    // part, and later ones find it attached.
    if (message == WM_CTLCOLOREDIT && !m_edit.IsAttached())
        m_edit.AttachTo(reinterpret_cast<HWND>(lParam), this);
    const LRESULT lDefault = DefWindowProc(message, wParam, lParam);
    LRESULT lResult = 0;
    // The base class's reflected handling may answer the request; when it declines, the combo's
    // default answer is returned.
    return CKoControlWnd::OnChildNotify(message, wParam, lParam, &lResult) ? lResult : lDefault;
}

BOOL CKoComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case CBN_SELCHANGE:
            // "On Select" runs once the combo finished its own handling of the selection.
            PostMessage(WM_TIMER, kSelectTimer);
            break;
        case CBN_DROPDOWN:
            m_pComboBox->SetLinesToDisplay(m_pComboBox->m_nLinesToDisplay);
            break;
        // Edit notices are marked handled with nothing done; any other notice is left to the
        // default handling.
        case CBN_EDITCHANGE:
        case CBN_EDITUPDATE:
            break;
        default:
            return FALSE;
        }
        *pResult = 0;
        return TRUE;
    }
    if (!CKoControlWnd::OnChildNotify(message, wParam, lParam, pResult))
        return FALSE;
    ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    return TRUE;
}

void CKoComboBox::OnDestroy()
{
    CKoControlWnd::OnDestroy();
    // The base handling runs first; the row strings are then freed while the window still answers
    // the combo's messages.
    FreeItemData();
}

void CKoComboBox::OnSetFocus(CWnd* pOldWnd)
{
    CKoControlWnd::OnSetFocus(pOldWnd);
    FireControlEvent("On Focus");
}

void CKoComboBox::OnKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The default handling runs before the script, so "On Key" sees the combo as the key left it.
    DefWindowProc(message, wParam, lParam);
    if (wParam == VK_TAB) {
        const HWND hWnd = m_hWnd;
        HandleTabKey(IsShiftDown());
        // The focus change may have run a script that deleted the combo.
        if (CWnd::FromHandlePermanent(hWnd) != this)
            return;
    }
    // Keys on the combo itself run "On Key" at once, unlike the edit part's keys, which go through
    // the posted message.
    FireControlEvent("On Key", WithThis(KeyPrefix(wParam), m_pComboBox->m_strObjectName));
}

void CKoComboBox::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kSelectTimer)
        FireSelect();
    else if (nIDEvent == kEditKeyTimer)
        FireEditKey();
    else
        CKoControlWnd::OnTimer(nIDEvent);
}

void CKoComboBox::FireEditKey()
{
    if (!m_edit.IsAttached())
        return;
    const CEventPrefix keyPart = m_edit.TakePendingKey();
    if (!keyPart.IsEmpty())
        FireControlEvent("On Key", WithThis(keyPart, m_pComboBox->m_strObjectName));
}
