#include "core/RuntimeView.h"

#include "core/MissingControlsDlg.h"
#include "core/RuntimeDoc.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/framewnd.h"
#include "platform/classlib/winapp.h"
#include "resources/MissingControlsIds.h"

IMPLEMENT_DYNCREATE(CRuntimeView, CView)

CRuntimeView* g_pRuntimeView = nullptr;

CRuntimeView::CRuntimeView()
{
    g_pRuntimeView = this;
}

CRuntimeView::~CRuntimeView()
{
    if (g_pRuntimeView == this)
        g_pRuntimeView = nullptr;
}

void CRuntimeView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
}

void CRuntimeView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (!OfferMissingTechnologyDialog())
        return;  // aborted: the main window closes
}

bool CRuntimeView::OfferMissingTechnologyDialog()
{
    auto* pDoc = static_cast<CRuntimeDoc*>(GetDocument());
    if (pDoc == nullptr || pDoc->GetMissingTechnology().m_items.IsEmpty() || pDoc->IsPagePreview())
        return true;

    HICON hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128));
    LPCSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                           static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)), hIcon);
    CWnd owner;
    if (!owner.CreateEx(0, lpszClass, pDoc->GetNotificationMessage("MissingAXTitle"),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 1, 1, nullptr, nullptr))
        return true;

    CMissingControlsDlg dialog(pDoc->GetEngine(), pDoc->GetMissingTechnology(), pDoc->GetArchivePath());
    // The dialog checks the technologies as it is made; when all are present it has ended and
    // neither window shows.
    if (dialog.Create(IDD_MISSING_CONTROLS, &owner) && !dialog.HasEnded()) {
        owner.ShowWindow(SW_SHOW);
        RECT rect{};
        ::GetWindowRect(dialog.m_hWnd, &rect);
        const int nWidth = rect.right - rect.left;
        const int nHeight = rect.bottom - rect.top;
        dialog.MoveWindow(::GetSystemMetrics(SM_CXSCREEN) / 2 - nWidth / 2,
                          ::GetSystemMetrics(SM_CYSCREEN) / 2 - nHeight / 2, nWidth, nHeight);
        dialog.ShowWindow(SW_SHOW);
        while (dialog.IsWindow() && !dialog.HasEnded()) {
            MSG msg;
            if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::WaitMessage();
                continue;
            }
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the application's loop
                break;
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(50);
        }
    }
    const bool bAborted = dialog.IsAborted();
    dialog.DestroyWindow();
    owner.DestroyWindow();
    if (bAborted) {
        if (CWnd* pFrame = GetParentFrame())
            pFrame->PostMessage(WM_CLOSE);
        return false;
    }
    return true;
}
