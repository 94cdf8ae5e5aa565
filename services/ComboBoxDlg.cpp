/*
 * Shows a modal prompt with a question, an optional stock icon, a combo box of choices, and OK and
 * Cancel. OnInitDialog swaps the template's placeholder combo box for one built by CreateChoices.
 * If no icon is shown, CloseIconGap shifts the controls left. It then fills the choices and
 * selects the default. OnOK copies the control's text into m_strResult before the dialog closes,
 * so GetSelectedText returns that text only after IDOK.
 */
#include "services/ComboBoxDlg.h"

#include <utility>

#include "platform/classlib/winapp.h"
#include "resources/StockDialogIds.h"
#include "services/StockDialogIcon.h"

namespace {

// Height in pixels of the new combo box window, which for a drop-down combo box also bounds its
// dropped list.
constexpr int kListHeight = 250;

// The child's screen rectangle mapped into the dialog's client coordinates; MapWindowPoints
// converts both corners as two POINTs.
RECT ChildRect(HWND hDialog, HWND hChild)
{
    RECT rect{};
    ::GetWindowRect(hChild, &rect);
    ::MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

CComboBoxDlg::CComboBoxDlg(CWnd* pOwner, const CString& strTitle, const CString& strPrompt,
                           std::vector<CString> choices, const CString& strDefault, bool bSorted, bool bEditable,
                           int nIcon)
    : CDialog(IDD_COMBO_PROMPT, pOwner), m_strTitle(strTitle), m_strPrompt(strPrompt), m_choices(std::move(choices)),
      m_strDefault(strDefault), m_bSorted(bSorted), m_bEditable(bEditable), m_nIcon(nIcon)
{
}

BOOL CComboBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, IDC_COMBO_PROMPT, m_strPrompt);
    const HWND hChoices = CreateChoices();
    SetWindowText(m_strTitle);
    // When ShowStockDialogIcon reports no icon shown, the icon's space is closed.
    if (!ShowStockDialogIcon(::GetDlgItem(m_hWnd, IDC_COMBO_ICON), m_nIcon))
        CloseIconGap(hChoices);
    for (const CString& strChoice : m_choices)
        ::SendMessageA(hChoices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strChoice.GetString()));
    // CB_SELECTSTRING with -1 searches the whole list for an item starting with the default text.
    if (!m_strDefault.IsEmpty())
        ::SendMessageA(hChoices, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(m_strDefault.GetString()));
    ::SetFocus(hChoices);
    return FALSE;  // the focus is set
}

HWND CComboBoxDlg::CreateChoices()
{
    const HWND hPlaceholder = ::GetDlgItem(m_hWnd, IDC_COMBO_CHOICES);
    RECT rect = ChildRect(m_hWnd, hPlaceholder);
    // The placeholder's left, top and width are kept; only the height changes.
    rect.bottom = rect.top + kListHeight;
    ::ShowWindow(hPlaceholder, SW_HIDE);
    ::SetWindowLongPtrA(hPlaceholder, GWLP_ID, 0);
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP;
    if (m_bSorted)
        dwStyle |= CBS_SORT;
    // Editable gives a text field the user can type into; otherwise only listed items can be
    // picked.
    dwStyle |= m_bEditable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
    const HWND hChoices = ::CreateWindowExA(0, "COMBOBOX", "", dwStyle, rect.left, rect.top, rect.right - rect.left,
                                            rect.bottom - rect.top, m_hWnd,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_COMBO_CHOICES)),
                                            AfxGetInstanceHandle(), nullptr);
    if (hChoices != nullptr) {
        // In the tab order where the placeholder stood.
        ::SetWindowPos(hChoices, hPlaceholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SendMessageA(hChoices, WM_SETFONT, ::SendMessageA(m_hWnd, WM_GETFONT, 0, 0), FALSE);
    }
    return hChoices;
}

void CComboBoxDlg::CloseIconGap(HWND hChoices)
{
    const HWND hIcon = ::GetDlgItem(m_hWnd, IDC_COMBO_ICON);
    ::ShowWindow(hIcon, SW_HIDE);
    // The combo box is measured before anything moves: with the icon at left 10 and the combo at
    // 60, every listed control moves 50 pixels left and the dialog narrows by 50.
    const int nShift = ChildRect(m_hWnd, hChoices).left - ChildRect(m_hWnd, hIcon).left;
    for (HWND hChild : {hChoices, ::GetDlgItem(m_hWnd, IDC_COMBO_PROMPT), ::GetDlgItem(m_hWnd, IDOK),
                        ::GetDlgItem(m_hWnd, IDCANCEL)}) {
        const RECT rect = ChildRect(m_hWnd, hChild);
        ::SetWindowPos(hChild, nullptr, rect.left - nShift, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT box{};
    ::GetWindowRect(m_hWnd, &box);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, box.right - box.left - nShift, box.bottom - box.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CComboBoxDlg::OnOK()
{
    const HWND hChoices = ::GetDlgItem(m_hWnd, IDC_COMBO_CHOICES);
    // If the combo box could not be created, the result stays empty.
    const int nLength = hChoices != nullptr ? ::GetWindowTextLengthA(hChoices) : 0;
    m_strResult.Empty();
    if (nLength > 0) {
        ::GetWindowTextA(hChoices, m_strResult.GetBufferSetLength(nLength), nLength + 1);
        m_strResult.ReleaseBuffer();
    }
    CDialog::OnOK();
}
