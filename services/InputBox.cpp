/*
 * Shows a modal prompt whose input field is a plain edit, a password edit or a masked edit made at
 * run time in the plain field's place, and hands back what was typed. OnInitDialog fills the
 * prompt, title and icon, picks the field by m_nMode, then grows the box to fit the prompt before
 * focusing the field. LayoutToPrompt must run after the field is chosen and created, because it
 * moves that field down with the buttons. OnOK reads the field for the same mode into m_strResult
 * (plus the displayed and raw masked texts) before the dialog ends.
 */
#include "services/InputBox.h"

#include "resources/StockDialogIds.h"
#include "services/StockDialogIcon.h"
#include "services/StockDialogRules.h"
#include "util/KoFontMeasure.h"

namespace {

// The child's rectangle in its dialog's client coordinates.
RECT ChildRect(HWND hDialog, HWND hChild)
{
    // Both corners start in screen coordinates; mapping two POINTs converts left/top and
    // right/bottom together into the dialog's client coordinates.
    RECT rect{};
    ::GetWindowRect(hChild, &rect);
    ::MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveDown(HWND hDialog, HWND hChild, int nBy)
{
    // A missing control or a zero shift leaves the window untouched, so callers can pass every
    // candidate without checking.
    if (hChild == nullptr || nBy == 0)
        return;
    const RECT rect = ChildRect(hDialog, hChild);
    ::SetWindowPos(hChild, nullptr, rect.left, rect.top + nBy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CString WindowText(HWND hWnd)
{
    CString strText;
    // A null window or empty text yields an empty string without touching the buffer.
    const int nLength = hWnd != nullptr ? ::GetWindowTextLengthA(hWnd) : 0;
    if (nLength > 0) {
        ::GetWindowTextA(hWnd, strText.GetBufferSetLength(nLength), nLength + 1);
        strText.ReleaseBuffer();
    }
    return strText;
}

}  // namespace

CInputBox::CInputBox(CWnd* pOwner) : CDialog(IDD_INPUT_BOX, pOwner)
{
    // The range is a single ID, the one the masked field is created with.
    m_maskedIds.Init(IDC_INPUT_MASKED, IDC_INPUT_MASKED);
}

CInputBox::~CInputBox()
{
    // The font is made once by SetPasswordFont and owned here.
    if (m_hPasswordFont != nullptr)
        ::DeleteObject(m_hPasswordFont);
}

BOOL CInputBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hPlain = ::GetDlgItem(m_hWnd, IDC_INPUT_PLAIN);
    const HWND hPassword = ::GetDlgItem(m_hWnd, IDC_INPUT_PASSWORD);
    ::SetDlgItemTextA(m_hWnd, IDC_INPUT_PROMPT, m_strPrompt);
    // The password field gets a normal-weight copy of the default GUI font before any text is put
    // in it.
    SetPasswordFont();
    // When the icon code cannot be shown, the icon control is hidden rather than left blank.
    if (!ShowStockDialogIcon(::GetDlgItem(m_hWnd, IDC_INPUT_ICON), m_nIcon))
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_INPUT_ICON), SW_HIDE);
    SetWindowText(m_strTitle);

    HWND hField = hPlain;
    if (m_nMode == kPassword) {
        ::ShowWindow(hPlain, SW_HIDE);
        ::SetWindowTextA(hPassword, m_strDefault);
        hField = hPassword;
    } else if (m_nMode == kMasked) {
        ::ShowWindow(hPlain, SW_HIDE);
        ::ShowWindow(hPassword, SW_HIDE);
        // The masked field is created only in this mode; if creation fails, hField stays the
        // hidden plain field.
        CreateMaskedField();
        if (m_masked.IsWindow())
            hField = m_masked.GetSafeHwnd();
    } else {
        ::ShowWindow(hPassword, SW_HIDE);
        ::SetWindowTextA(hPlain, m_strDefault);
    }
    LayoutToPrompt(hField);
    ::SetFocus(hField);
    // FALSE keeps the dialog manager from moving the focus off the field chosen above.
    return FALSE;  // the focus is set
}

void CInputBox::CreateMaskedField()
{
    // The masked field takes the plain field's place, its tab position and its font.
    const HWND hPlain = ::GetDlgItem(m_hWnd, IDC_INPUT_PLAIN);
    // The hidden plain field still has its template rectangle, which the masked field copies.
    const RECT rect = ChildRect(m_hWnd, hPlain);
    if (!m_masked.Create(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                         CRect(rect.left, rect.top, rect.right, rect.bottom), this, &m_maskedIds))
        return;
    ::SetWindowPos(m_masked.GetSafeHwnd(), hPlain, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The dialog's own font is used, so the masked field matches the template's controls.
    m_masked.SendMessage(WM_SETFONT, ::SendMessageA(m_hWnd, WM_GETFONT, 0, 0), FALSE);
    // Only the first character of the placeholder is used; an empty placeholder keeps the
    // control's own prompt symbol.
    if (!m_strPlaceholder.IsEmpty())
        m_masked.SetPromptSymbol(m_strPlaceholder[0]);
    m_masked.SetMask(m_strMask);
    m_masked.SetInputData(m_strDefault, false);
}

void CInputBox::SetPasswordFont()
{
    if (m_hPasswordFont == nullptr) {
        LOGFONTA logFont{};
        // If the stock font cannot be read, no font is made and the password field keeps its
        // template font.
        if (::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont) == 0)
            return;
        logFont.lfWeight = FW_NORMAL;
        m_hPasswordFont = ::CreateFontIndirectA(&logFont);
    }
    if (m_hPasswordFont != nullptr)
        ::SendDlgItemMessageA(m_hWnd, IDC_INPUT_PASSWORD, WM_SETFONT, reinterpret_cast<WPARAM>(m_hPasswordFont), FALSE);
}

void CInputBox::LayoutToPrompt(HWND hField)
{
    const HWND hLabel = ::GetDlgItem(m_hWnd, IDC_INPUT_PROMPT);
    SIZE extent{};
    int nLineHeight = 0;
    // When the prompt cannot be measured the layout is left exactly as the template has it.
    if (!MeasureWindowText(hLabel, reinterpret_cast<HGDIOBJ>(::SendMessageA(hLabel, WM_GETFONT, 0, 0)), m_strPrompt,
                           extent, nLineHeight))
        return;

    RECT label = ChildRect(m_hWnd, hLabel);
    // The growth is worked out from the text's width against the label's width and the line
    // height; growth.nExtra is the number of pixels to add.
    const InputBoxGrowth growth = MeasureInputBoxGrowth(extent.cx, label.right - label.left, nLineHeight);
    RECT box{};
    ::GetWindowRect(m_hWnd, &box);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, box.right - box.left, box.bottom - box.top + growth.nExtra,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons and the active field all shift by the same amount so their spacing below the
    // label is kept.
    for (HWND hChild : {::GetDlgItem(m_hWnd, IDOK), ::GetDlgItem(m_hWnd, IDCANCEL), hField})
        MoveDown(m_hWnd, hChild, growth.nExtra);
    ::SetWindowPos(hLabel, nullptr, 0, 0, label.right - label.left, label.bottom - label.top + growth.nExtra,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CInputBox::OnOK()
{
    if (m_nMode == kPassword) {
        m_strResult = WindowText(::GetDlgItem(m_hWnd, IDC_INPUT_PASSWORD));
    } else if (m_nMode == kMasked) {
        m_strDisplayed = WindowText(m_masked.GetSafeHwnd());
        m_strInputData = m_masked.GetInputData();
        // With m_bReturnInputData the answer is the typed characters alone; otherwise it is the
        // text as shown, mask literals included.
        m_strResult = m_bReturnInputData ? m_strInputData : m_strDisplayed;
    } else {
        m_strResult = WindowText(::GetDlgItem(m_hWnd, IDC_INPUT_PLAIN));
    }
    CDialog::OnOK();
}
