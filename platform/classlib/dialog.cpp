/*
 * Creates dialogs from RT_DIALOG resource templates and runs them modally or modelessly. Both
 * paths go through CreateFromTemplate, which creates the window between AfxHookWindowCreate and
 * AfxUnhookWindowCreate; AfxDlgProc then finds the object with FromHandlePermanent to call
 * OnInitDialog. DoModal disables the owner and pumps messages until EndDialog clears
 * m_bContinueModal, then restores the owner and destroys the window. The shared flags m_bModal and
 * m_bContinueModal decide whether EndDialog ends that loop or calls the system's EndDialog.
 */
#include "platform/classlib/dialog.h"

#include "platform/classlib/winapp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// Returns null when the resource cannot be found or loaded; otherwise it returns the template's
// data in the module.
const DLGTEMPLATE* LoadDialogTemplate(UINT nIDTemplate)
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIDTemplate), RT_DIALOG);
    if (hResource == nullptr)
        return nullptr;
    HGLOBAL hTemplate = ::LoadResource(hInstance, hResource);
    return hTemplate != nullptr ? static_cast<const DLGTEMPLATE*>(::LockResource(hTemplate)) : nullptr;
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

HWND CDialog::OwnerWindow() const
{
    // With no parent given, the main window is the owner, and a handle that is no longer a window
    // gives no owner.
    CWnd* pOwner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    if (pOwner == nullptr || !pOwner->IsWindow())
        return nullptr;
    return ::GetAncestor(pOwner->m_hWnd, GA_ROOT);  // dialogs are owned by top-level windows
}

BOOL CDialog::CreateFromTemplate(HWND hWndOwner)
{
    const DLGTEMPLATE* pTemplate = LoadDialogTemplate(m_nIDTemplate);
    // The call is refused while this object already has a window, so one object never holds two
    // dialogs.
    if (pTemplate == nullptr || m_hWnd != nullptr)
        return FALSE;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), pTemplate, hWndOwner, AfxDlgProc, 0);
    // A failed unhook counts as failed creation: PostNcDestroy runs and FALSE is returned,
    // whatever handle the create call gave.
    if (!AfxUnhookWindowCreate()) {
        PostNcDestroy();
        return FALSE;
    }
    return hWnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    HWND hWndOwner = OwnerWindow();
    bool bEnableOwner = false;
    // The owner is disabled only if it was enabled, and bEnableOwner keeps an owner that was
    // already disabled from being enabled at the end.
    if (hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner)) {
        ::EnableWindow(hWndOwner, FALSE);
        bEnableOwner = true;
    }
    // The result stays -1 when creation fails or when the loop ends on WM_QUIT or an error.
    m_nModalResult = -1;
    m_bModal = true;
    m_bContinueModal = true;
    if (CreateFromTemplate(hWndOwner)) {
        // OnInitDialog may already have called EndDialog during creation, in which case the dialog
        // is never shown.
        if (m_bContinueModal && !::IsWindowVisible(m_hWnd))
            ShowWindow(SW_SHOWNORMAL);
        while (m_bContinueModal) {
            MSG msg;
            // GetMessageA gives 0 for WM_QUIT and -1 on error.
            if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
                m_nModalResult = -1;
                break;
            }
            // Messages that AfxPreTranslateMessage handles, such as dialog keys, are neither
            // translated nor dispatched.
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    m_bModal = false;
    m_bContinueModal = false;
    // The owner comes back before the dialog goes, so that the activation returns to it.
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    // Activation is handed back only if the dialog still has it.
    if (hWndOwner != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndOwner);
    DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    // Clearing m_bModal makes EndDialog close this dialog with the system call instead of ending a
    // loop.
    m_bModal = false;
    return CreateFromTemplate(OwnerWindow());
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    // In the modal case only the flag is cleared; the window stays until DoModal destroys it.
    if (m_bModal) {
        m_bContinueModal = false;
        if (m_hWnd != nullptr)
            ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop
    } else if (m_hWnd != nullptr) {
        ::EndDialog(m_hWnd, nResult);
    }
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    // BN_CLICKED is 0, the code a menu command also carries, so menu items with IDOK or IDCANCEL
    // are handled here too.
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages reach IsDialogMessageA, which gives Tab, arrow, Enter and Escape
    // their dialog meaning.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // FALSE for every other message leaves it to the system's default dialog handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    // TRUE lets the system set the default focus when no CDialog owns the handle.
    if (pDialog == nullptr)
        return TRUE;
    // Exceptions must not leave the system callback, so they are reported with a MSG rebuilt from
    // the arguments.
    try {
        return pDialog->OnInitDialog();
    } catch (...) {
        AfxProcessCurrentException(MSG{hWnd, message, wParam, lParam, 0, {0, 0}});
        return FALSE;
    }
}
