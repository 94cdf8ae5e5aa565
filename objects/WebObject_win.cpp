// The Web object's part in play: the browser control it creates on its first paint, the browser
// commands the Web library gives, and the browser's events, which run the object's scripts.
//
// Every call into the browser is made through CallBrowser, which catches the class library's
// exceptions that the browser's refusals raise: none leaves the object, so none reaches a script
// library, a window procedure or an event sink.
#include "objects/WebObject.h"

#include <io.h>
#include <mshtml.h>
#include <ocidl.h>
#include <windows.h>

#include <exception>

#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/WebBrowser2_win.h"
#include "platform/classlib/exceptions.h"
#include "util/EventPrefix.h"
#include "util/UniqueWindowIDMgr.h"

namespace {

constexpr long kCommandForward = 1;
constexpr long kCommandBack = 2;
constexpr long kPrintCommand = 6;                // OLECMDID_PRINT
constexpr long kPrintWithoutPrompt = 2;          // OLECMDEXECOPT_DONTPROMPTUSER
constexpr long kPrintAsTheBrowserDoes = 0;       // OLECMDEXECOPT_DODEFAULT

// Runs the call on the browser; false when the browser refused it.
template <class Call>
bool CallBrowser(CWebBrowser2& browser, Call call) noexcept
{
    try {
        call(browser);
        return true;
    } catch (const std::exception&) {  // the class library's exceptions derive from it
        return false;
    } catch (...) {
        return false;
    }
}

// Releases a COM interface at the end of a scope.
template <class T>
class CComRelease {
public:
    CComRelease() = default;
    ~CComRelease()
    {
        if (m_p != nullptr)
            m_p->Release();
    }
    CComRelease(const CComRelease&) = delete;
    CComRelease& operator=(const CComRelease&) = delete;
    // The place a call writes the interface to; the interface held before is released.
    T** operator&()
    {
        Reset(nullptr);
        return &m_p;
    }
    void Reset(T* p)
    {
        if (m_p != nullptr)
            m_p->Release();
        m_p = p;
    }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// The browser's document; null while it has none (or refuses to say).
IDispatch* GetDocument(CWebBrowser2& browser)
{
    IDispatch* pDocument = nullptr;
    if (!CallBrowser(browser, [&](CWebBrowser2& b) { pDocument = b.GetDocument(); }))
        return nullptr;
    return pDocument;
}

}  // namespace

CKivoraWebObject::~CKivoraWebObject()
{
    ReleaseWindow();
    DestroyRetiredBrowser();
}

void CKivoraWebObject::Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl*, int)
{
    if (m_nEventDepth == 0)
        DestroyRetiredBrowser();
    if (m_pBrowser == nullptr && !m_nVisible)
        return;  // an invisible object creates no browser
    if (m_pBrowser != nullptr && !m_pBrowser->IsWindow()) {
        // A page script closed the browser: a new, hidden one takes its place.
        ReleaseWindow();
        m_nVisible = 0;
    }
    if (CWebBrowser2* pBrowser = GetLiveBrowser()) {
        CRect rectNow;
        ::GetWindowRect(pBrowser->GetSafeHwnd(), reinterpret_cast<RECT*>(&rectNow));
        POINT corners[2] = {{rectNow.left, rectNow.top}, {rectNow.right, rectNow.bottom}};
        ::MapWindowPoints(nullptr, ::GetParent(pBrowser->GetSafeHwnd()), corners, 2);
        if (CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y) != m_rect)
            pBrowser->MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), TRUE);
    } else if (!CreateBrowser(pParent)) {
        if (m_nVisible && pDC != nullptr)
            PaintBrokenLink(pDC, m_rect, m_nKind, m_strURL);
        return;
    }
    if (CWebBrowser2* pBrowser = GetLiveBrowser())
        pBrowser->ShowWindow(m_nVisible ? SW_SHOW : SW_HIDE);
}

bool CKivoraWebObject::CreateBrowser(CWnd* pParent)
{
    CObjectHost* pHost = GetHost();
    CUniqueWindowIDMgr* pPool = GetControlIDPool();
    if (pHost == nullptr || pPool == nullptr || pParent == nullptr)
        return false;
    const int nID = pPool->AllocateID();
    if (nID < 0)
        return false;  // every ID of the pool is in use: no window gets an ID it shares
    auto* pBrowser = new CWebBrowser2;
    // The control's site comes from the player's site manager, which gives this object's
    // border and scroll-bar choice to the browser.
    pHost->GetPlayer().PrepareCustomSite(this);
    if (!pBrowser->Create(m_rect, pParent, static_cast<UINT>(nID))) {
        delete pBrowser;
        pPool->ReleaseID(nID);
        return false;
    }
    m_pBrowser = pBrowser;
    m_nControlID = nID;
    m_nCanGoBack = m_nCanGoForward = 0;
    CallBrowser(*pBrowser, [&](CWebBrowser2& b) { b.SetSilent(m_nSilent != 0); });
    if (!m_nEnabled)
        ::EnableWindow(pBrowser->GetSafeHwnd(), FALSE);
    // A project file is shown by its full path; anything else (a web address) goes as it is.
    CString strAddress = pHost->GetPlayer().ResolveRelativePath(m_strURL);
    if (_access(strAddress.GetString(), 0) != 0)
        strAddress = m_strURL;
    pBrowser->NavigateLater(strAddress);
    return true;
}

void CKivoraWebObject::ReleaseWindow()
{
    CWebBrowser2* pBrowser = m_pBrowser;
    if (pBrowser == nullptr)
        return;
    m_pBrowser = nullptr;
    if (CUniqueWindowIDMgr* pPool = GetControlIDPool())
        pPool->ReleaseID(m_nControlID);
    m_nControlID = 0;
    m_nCanGoBack = m_nCanGoForward = 0;
    if (m_nEventDepth > 0) {
        // The browser is telling an event and is still inside its own code when the script ends:
        // it is hidden now and goes at the next paint, release or the object's end.
        if (pBrowser->IsWindow())
            pBrowser->ShowWindow(SW_HIDE);
        m_retiredBrowsers.push_back(pBrowser);
        return;
    }
    delete pBrowser;  // destroys the control and its window
    DestroyRetiredBrowser();
}

void CKivoraWebObject::DestroyRetiredBrowser()
{
    std::vector<CWebBrowser2*> retired;
    retired.swap(m_retiredBrowsers);
    for (CWebBrowser2* pBrowser : retired)
        delete pBrowser;
}

CWnd* CKivoraWebObject::GetWnd(bool bMustExist)
{
    return bMustExist ? GetLiveBrowser() : m_pBrowser;
}

CWebBrowser2* CKivoraWebObject::GetLiveBrowser() const
{
    return m_pBrowser != nullptr && m_pBrowser->IsWindow() ? m_pBrowser : nullptr;
}

bool CKivoraWebObject::HoldsWindow(HWND hWnd) const
{
    const CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr || hWnd == nullptr)
        return false;
    const HWND hBrowser = pBrowser->GetSafeHwnd();
    return hWnd == hBrowser || ::IsChild(hBrowser, hWnd);
}

bool CKivoraWebObject::TranslateKey(MSG* pMsg)
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    return pBrowser != nullptr && pBrowser->TranslateAccelerator(pMsg);
}

void CKivoraWebObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    if (m_rect == rectBefore)
        return;
    if (CWebBrowser2* pBrowser = GetLiveBrowser())
        pBrowser->MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), TRUE);
}

void CKivoraWebObject::SetShowBorder(bool bShow)
{
    m_bShowBorder = bShow;
    ReleaseWindow();
}

void CKivoraWebObject::SetShowScrollbars(bool bShow)
{
    m_bShowScrollbars = bShow;
    ReleaseWindow();
}

CKivoraWebObject::BrowserCall CKivoraWebObject::IsSilent(bool& bSilent) const
{
    bSilent = m_nSilent != 0;
    if (m_pBrowser == nullptr)
        return BrowserCall::NotMade;
    bool bBrowserSilent = bSilent;
    if (!CallBrowser(*m_pBrowser, [&](CWebBrowser2& b) { bBrowserSilent = b.GetSilent(); }))
        return BrowserCall::Failed;
    bSilent = bBrowserSilent;
    return BrowserCall::Done;
}

CKivoraWebObject::BrowserCall CKivoraWebObject::SetSilent(bool bSilent)
{
    m_nSilent = bSilent ? 1 : 0;
    if (m_pBrowser == nullptr)
        return BrowserCall::NotMade;
    return CallBrowser(*m_pBrowser, [&](CWebBrowser2& b) { b.SetSilent(bSilent); }) ? BrowserCall::Done
                                                                                     : BrowserCall::Failed;
}

CKivoraWebObject::BrowserCall CKivoraWebObject::Navigate(const CString& strAddress)
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr)
        return BrowserCall::NotMade;
    return CallBrowser(*pBrowser, [&](CWebBrowser2& b) { b.Navigate(strAddress); }) ? BrowserCall::Done
                                                                                    : BrowserCall::Failed;
}

CKivoraWebObject::BrowserCall CKivoraWebObject::GoBack()
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr || !m_nCanGoBack)
        return BrowserCall::NotMade;
    return CallBrowser(*pBrowser, [](CWebBrowser2& b) { b.GoBack(); }) ? BrowserCall::Done : BrowserCall::Failed;
}

CKivoraWebObject::BrowserCall CKivoraWebObject::GoForward()
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr || !m_nCanGoForward)
        return BrowserCall::NotMade;
    return CallBrowser(*pBrowser, [](CWebBrowser2& b) { b.GoForward(); }) ? BrowserCall::Done : BrowserCall::Failed;
}

CKivoraWebObject::BrowserCall CKivoraWebObject::Refresh()
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr)
        return BrowserCall::NotMade;
    return CallBrowser(*pBrowser, [](CWebBrowser2& b) { b.Refresh(); }) ? BrowserCall::Done : BrowserCall::Failed;
}

CKivoraWebObject::BrowserCall CKivoraWebObject::Stop()
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr)
        return BrowserCall::NotMade;
    return CallBrowser(*pBrowser, [](CWebBrowser2& b) { b.Stop(); }) ? BrowserCall::Done : BrowserCall::Failed;
}

CKivoraWebObject::BrowserCall CKivoraWebObject::Print(bool bNoPrompt)
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr)
        return BrowserCall::NotMade;
    const long nOption = bNoPrompt ? kPrintWithoutPrompt : kPrintAsTheBrowserDoes;
    return CallBrowser(*pBrowser, [&](CWebBrowser2& b) { b.ExecWB(kPrintCommand, nOption); }) ? BrowserCall::Done
                                                                                               : BrowserCall::Failed;
}

CKivoraWebObject::BrowserCall CKivoraWebObject::GetLocationURL(CString& strURL) const
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr)
        return BrowserCall::NotMade;
    CString strRead;
    if (!CallBrowser(*pBrowser, [&](CWebBrowser2& b) { strRead = b.GetLocationURL(); }))
        return BrowserCall::Failed;
    strURL = strRead;
    return BrowserCall::Done;
}

bool CKivoraWebObject::LoadHTML(const CString& strHtml)
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr)
        return false;
    CComRelease<IDispatch> document;
    document.Reset(GetDocument(*pBrowser));
    if (document.Get() == nullptr) {
        ::Sleep(10);  // a browser that has just started may need a moment for its document
        document.Reset(GetDocument(*pBrowser));
        if (document.Get() == nullptr)
            return false;
    }
    const SIZE_T nSize = static_cast<SIZE_T>(strHtml.GetLength()) + 1;
    HGLOBAL hText = ::GlobalAlloc(GPTR, nSize);
    if (hText == nullptr)
        return false;
    ::CopyMemory(hText, strHtml.GetString(), nSize);
    CComRelease<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(hText, TRUE, &stream))) {
        ::GlobalFree(hText);
        return false;
    }
    ULARGE_INTEGER size{};
    size.QuadPart = nSize;
    stream->SetSize(size);
    CComRelease<IPersistStreamInit> persist;
    if (FAILED(document->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist))))
        return false;
    return SUCCEEDED(persist->InitNew()) && SUCCEEDED(persist->Load(stream.Get()));
}

void CKivoraWebObject::SetBodyScrollAuto()
{
    if (m_pBrowser == nullptr)
        return;
    CComRelease<IDispatch> document;
    document.Reset(GetDocument(*m_pBrowser));
    if (document.Get() == nullptr)
        return;
    CComRelease<IHTMLDocument2> html;
    if (FAILED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html))))
        return;
    CComRelease<IHTMLElement> body;
    if (FAILED(html->get_body(&body)) || body.Get() == nullptr)
        return;
    CComRelease<IHTMLBodyElement> bodyElement;
    if (FAILED(body->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&bodyElement))))
        return;
    BSTR bstrAuto = ::SysAllocString(L"auto");
    if (bstrAuto == nullptr)
        return;
    bodyElement->put_scroll(bstrAuto);
    ::SysFreeString(bstrAuto);
}

void CKivoraWebObject::OnBeforeNavigate(const CString& strAddress)
{
    m_strURL = strAddress;
    FireBrowserEvent("On Navigate", strAddress);
}

void CKivoraWebObject::OnDocumentComplete(const CString& strAddress)
{
    SetBodyScrollAuto();
    m_strURL = strAddress;
    FireBrowserEvent("On Loaded", strAddress);
}

void CKivoraWebObject::OnCommandStateChange(long nCommand, bool bEnabled)
{
    if (nCommand == kCommandForward)
        m_nCanGoForward = bEnabled ? 1 : 0;
    else if (nCommand == kCommandBack)
        m_nCanGoBack = bEnabled ? 1 : 0;
}

void CKivoraWebObject::FireBrowserEvent(const char* pszEventName, const CString& strAddress)
{
    // The address is outside text: it reaches the script as a value of a Lua string literal.
    const CEventPrefix prefix("local this=\"%s\";local e_URL=\"%s\";", {m_strObjectName, strAddress});
    ++m_nEventDepth;
    FireEvent(pszEventName, prefix);
    --m_nEventDepth;
}
