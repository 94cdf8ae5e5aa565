// CRuntimeView: the pictures of a page transition (the old screen read from the window, the new
// page drawn off screen) and the call of the transition library over them.
#include "core/RuntimeView.h"

#include <vector>

#include "core/RuntimeDoc.h"
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/PluginObject.h"
#include "platform/classlib/dc.h"
#include "platform/imaging/ImagingKitGdi.h"
#include "util/ISImageEx.h"

namespace {

// The transition library's call, with the C calling convention.
using DoPageTransitionFunction = int(__cdecl*)(HDC hWindowDC, HDC hMemoryDC, int nPageWidth, int nPageHeight,
                                               int nOffsetX, int nOffsetY, HWND hView, char* pszSettings);

// The view's window device context, released when it goes while the window still exists.
class CWindowDC {
public:
    explicit CWindowDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(::GetDC(hWnd)) {}
    CWindowDC(const CWindowDC&) = delete;
    CWindowDC& operator=(const CWindowDC&) = delete;
    ~CWindowDC()
    {
        if (m_hDC != nullptr && ::IsWindow(m_hWnd))
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    HDC Get() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// A memory device context compatible with a window's, with a 24-bit bottom-up DIB section of a
// size selected into it.
class CSectionDC {
public:
    CSectionDC(HDC hCompatible, int nWidth, int nHeight) : m_hDC(::CreateCompatibleDC(hCompatible))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = nHeight;  // bottom-up
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        if (m_hDC != nullptr && nWidth > 0 && nHeight > 0)
            m_hSection = ::CreateDIBSection(hCompatible, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (m_hSection != nullptr)
            m_hOld = ::SelectObject(m_hDC, m_hSection);
    }
    CSectionDC(const CSectionDC&) = delete;
    CSectionDC& operator=(const CSectionDC&) = delete;
    ~CSectionDC()
    {
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hSection != nullptr)
            ::DeleteObject(m_hSection);
        if (m_hDC != nullptr)
            ::DeleteDC(m_hDC);
    }
    bool IsValid() const { return m_hSection != nullptr; }
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
    HBITMAP m_hSection = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// The rectangle of a client-sized picture on the device context as a 24-bit image of its size.
bool ReadPicture(HDC hDC, const CSize& client, const CRect& rect, CISImageEx& image)
{
    CISImageEx whole;
    if (whole.Allocate(client.cx, client.cy, 24) != ISIMG_OK ||
        !IS40_DCToRGB(hDC, 0, 0, static_cast<uint32_t>(client.cx), static_cast<uint32_t>(client.cy), whole.GetBits()))
        return false;
    return whole.Crop(rect) == ISIMG_OK && image.TakeOver(whole) == ISIMG_OK;
}

// The kinds a page drawn off screen shows: those that draw themselves without a window, and plug-in
// objects whose plug-in does so too.
bool IsDrawnOffScreen(const CKivoraBaseObject& object)
{
    switch (object.m_nKind) {
    case kKindButton:
    case kKindLabel:
    case kKindParagraph:
    case kKindImage:
    case kKindSlideShow:
        return true;
    case kKindPlugin:
        return static_cast<const CKivoraPluginObject&>(object).DrawsWithoutWindow();
    default:
        return false;
    }
}

}  // namespace

CSize CRuntimeView::GetClientSize() const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    return CSize(rectClient.Width(), rectClient.Height());
}

CRect CRuntimeView::GetTransitionRect() const
{
    CRect rectVisible;
    GetVisiblePageRect(&rectVisible);
    const CSize client = GetClientSize();
    CRect rect;
    rect.IntersectRect(rectVisible, CRect(0, 0, client.cx, client.cy));
    return rect;
}

bool CRuntimeView::CaptureViewImage(CISImageEx* pImage)
{
    if (pImage == nullptr || !IsWindow())
        return false;
    const CRect rect = GetTransitionRect();
    const CWindowDC windowDC(m_hWnd);
    return !rect.IsRectEmpty() && windowDC.Get() != nullptr &&
           ReadPicture(windowDC.Get(), GetClientSize(), rect, *pImage);
}

void CRuntimeView::RenderPageToImage(CISImageEx* pImage, int nPageIndex)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CKivoraMenuPage* pPage = pDoc != nullptr && pImage != nullptr ? pDoc->GetPage(nPageIndex) : nullptr;
    const CRect rect = GetTransitionRect();
    if (pPage == nullptr || !IsWindow() || rect.IsRectEmpty())
        return;
    const CSize client = GetClientSize();
    const CWindowDC windowDC(m_hWnd);
    if (windowDC.Get() == nullptr)
        return;
    CSectionDC memory(windowDC.Get(), client.cx, client.cy);
    if (!memory.IsValid())
        return;
    const HDC hMemory = memory.Get();
    ::SetMapMode(hMemory, ::GetMapMode(windowDC.Get()));
    SIZE extent{};
    if (::GetWindowExtEx(windowDC.Get(), &extent))
        ::SetWindowExtEx(hMemory, extent.cx, extent.cy, nullptr);
    if (::GetViewportExtEx(windowDC.Get(), &extent))
        ::SetViewportExtEx(hMemory, extent.cx, extent.cy, nullptr);
    ::SetWindowOrgEx(hMemory, 0, 0, nullptr);  // the client rectangle's top-left corner
    ::SetBkColor(hMemory, pDoc->GetProjectInfo().m_BackgroundColor);

    // The page is not current yet: it lends the view as its host for the drawing, so that its
    // objects find their files and the page size.
    CObjectHost* pOldHost = pPage->GetHost();
    pPage->SetHost(this);
    {
        CDC target(hMemory);
        CDIBSMemDC surface(&target, &m_palette);  // filled with the background colour
        pPage->DrawBackground(&surface, m_layout.nOffsetX, m_layout.nOffsetY, m_layout.PageRect());
        for (POSITION pos = pPage->m_ObjectList.GetHeadPosition(); pos != nullptr;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetNext(pos));
            if (IsDrawnOffScreen(*pObject))
                pObject->Draw(this, &surface, GetToolTip(), 0);
        }
    }  // the surface copies the picture into the section
    pPage->SetHost(pOldHost);
    ReadPicture(hMemory, client, rect, *pImage);
}

void CRuntimeView::DoPageTransition(const CISImageEx& image, const CString& strLibraryPath, const CString& strSettings)
{
    m_bTransitionRunning = true;
    const HWND hView = m_hWnd;
    {
        const CSize client = GetClientSize();
        const CWindowDC windowDC(hView);
        CSectionDC memory(windowDC.Get(), client.cx, client.cy);
        if (windowDC.Get() != nullptr && memory.IsValid()) {
            CDC target(memory.Get());
            image.Draw(&target, GetPageOffset(), nullptr);
            if (HMODULE hLibrary = ::LoadLibraryA(strLibraryPath)) {
                if (auto pfnTransition = reinterpret_cast<DoPageTransitionFunction>(reinterpret_cast<void*>(
                        ::GetProcAddress(hLibrary, "koPlg_Transition_DoPageTransition")))) {
                    // The library may write into its copy of the settings; what it writes is dropped.
                    const char* pszSettings = strSettings.GetString();
                    std::vector<char> settings(pszSettings, pszSettings + strSettings.GetLength());
                    settings.push_back('\0');
                    pfnTransition(windowDC.Get(), memory.Get(), m_layout.nWidth, m_layout.nHeight, m_layout.nOffsetX,
                                  m_layout.nOffsetY, hView, settings.data());
                }
                ::FreeLibrary(hLibrary);
            }
        }
    }
    // A library that ran messages may have seen the view destroyed (and deleted) meanwhile.
    if (::IsWindow(hView))
        m_bTransitionRunning = false;
}
