/*
 * Implements the frame window: LoadFrame registers a window class with the resource icon and
 * creates the window, handing the creation context on so OnCreate can pass it to OnCreateClient,
 * which builds the view as the child with id AFX_IDW_PANE_FIRST. The active view is a plain
 * pointer that focus, initial update and the active document lookup all read. RecalcLayout
 * stretches that child over the client area on creation and on each resize that is not a minimize.
 */
#include "platform/classlib/framewnd.h"

#include "platform/classlib/document.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

CFrameWnd::CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    HICON hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDResource));
    if (hIcon == nullptr)
        hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    CWinApp* pApp = AfxGetApp();
    LPCSTR lpszTitle = pApp != nullptr && pApp->m_pszAppName != nullptr ? pApp->m_pszAppName : "";
    // pContext travels as the creation parameter; OnCreate reads it back from lpCreateParams.
    return CreateEx(0, lpszClass, lpszTitle, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nullptr, pContext);
}

void CFrameWnd::SetActiveView(CView* pViewNew)
{
    m_pViewActive = pViewNew;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout()
{
    // The view is found by its control id, not through m_pViewActive, so layout works before any
    // view is active; with no such child nothing moves.
    HWND hWndView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (hWndView == nullptr)
        return;
    RECT rect;
    GetClientRect(&rect);
    ::MoveWindow(hWndView, 0, 0, rect.right, rect.bottom, TRUE);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (m_pViewActive == nullptr)
        SetActiveView(dynamic_cast<CView*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))));
    if (pDoc != nullptr) {
        // Only the document's views whose frame is this one get their initial update.
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
            CView* pView = pDoc->GetNextView(pos);
            if (pView->GetParentFrame() == this)
                pView->OnInitialUpdate();
        }
    } else if (m_pViewActive != nullptr) {
        m_pViewActive->OnInitialUpdate();
    }
    if (bMakeVisible)
        ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means no command was named: SW_SHOW, unless the application still holds the show command
    // it was started with.
    if (nCmdShow == -1) {
        nCmdShow = SW_SHOW;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_nCmdShow != -1) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;  // only the first frame takes the program's show command
        }
    }
    ShowWindow(nCmdShow);
    if (m_pViewActive != nullptr && ::IsWindowVisible(m_hWnd))
        m_pViewActive->SetFocus();
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* pContext)
{
    // Without a view class the client area stays empty and creation still succeeds.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    return CreateView(pContext) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CWnd*>(pObject);
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    // Zero size at first; RecalcLayout, called from OnCreate, sizes it afterwards.
    RECT rect{0, 0, 0, 0};
    if (!pView->Create(nullptr, nullptr, WS_VISIBLE, rect, this, nID, pContext))
        return nullptr;  // the view deleted itself
    return pView;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    // The default handling runs first so the window exists before the view is made as its child;
    // -1 from either step fails the creation.
    if (Default() == -1)
        return -1;
    if (!OnCreateClient(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams)))
        return -1;
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        Default();
}

void CFrameWnd::OnClose()
{
    CDocument* pDoc = GetActiveDocument();
    // After this call the object has been deleted, so nothing may touch it before returning.
    if (pDoc != nullptr && pDoc->m_bAutoDelete) {
        pDoc->OnCloseDocument();  // destroys this frame
        return;
    }
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    // Deletion is the last use of the object, so frames must be allocated with new.
    delete this;
}
