// The Flash object's part in play: the player control, created from the settings when the page is
// painted and the movie file exists, the placeholder when it cannot be shown, and the movie's
// notices, which run the object's events with their texts as data.
#include "objects/FlashObject.h"

#include <windows.h>

#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/ShockwaveFlash_win.h"
#include "platform/activex/dispexception.h"
#include "platform/classlib/wintypes.h"
#include "util/EventPrefix.h"
#include "util/KoBrokenLinkPainter.h"
#include "util/UniqueWindowIDMgr.h"

namespace {

// The placeholder's reasons.
constexpr int kReasonNotInstalled = 0;
constexpr int kReasonFileMissing = 1;

bool IsExistingFile(const CString& strPath)
{
    if (strPath.IsEmpty())
        return false;
    const DWORD dwAttributes = ::GetFileAttributesA(strPath.GetString());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The window's rectangle in its parent's client coordinates.
CRect RectInParent(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return FromRECT(rc);
}

void PlaceAt(CShockwaveFlash& control, const CRect& rect)
{
    if (RectInParent(control.GetSafeHwnd()) != rect)
        control.MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

// One start-up call; a refusal leaves that setting to the control and the others still go.
template <class Call>
void TryCall(Call call)
{
    try {
        call();
    } catch (const COleDispatchException&) {
    }
}

// Counts a movie event while it is delivered.
class EventDepth {
public:
    explicit EventDepth(int& nDepth) : m_nDepth(nDepth) { ++m_nDepth; }
    ~EventDepth() { --m_nDepth; }
    EventDepth(const EventDepth&) = delete;
    EventDepth& operator=(const EventDepth&) = delete;

private:
    int& m_nDepth;
};

}  // namespace

void CKivoraFlashObject::Draw(CWnd*, CDC* pDC, CToolTipCtrl*, int)
{
    DeleteRetiredControls(false);
    if (CShockwaveFlash* pControl = GetLiveControl()) {
        PlaceAt(*pControl, m_rect);
        return;
    }
    ReleaseWindow();  // a control whose window went is of no use
    if (GetHost() == nullptr)
        return;
    const CString strPath = GetResolvedFile();
    int nReason = kReasonFileMissing;
    if (IsExistingFile(strPath)) {
        if (CreateControl(strPath))
            return;
        nReason = kReasonNotInstalled;  // the next paint tries again
    }
    if (m_nVisible && pDC != nullptr) {
        CKoBrokenLinkPainter painter;
        painter.m_nReason = nReason;
        painter.SetObject(&m_rect, kKindFlash, strPath);
        painter.Paint(pDC);
    }
}

bool CKivoraFlashObject::CreateControl(const CString& strPath)
{
    CObjectHost* pHost = GetHost();
    CUniqueWindowIDMgr* pPool = GetControlIDPool();
    if (pHost == nullptr || pPool == nullptr)
        return false;
    const int nID = pPool->AllocateID();
    if (nID < 0)
        return false;  // every ID in use: no window without one
    const DWORD dwStyle = WS_CHILD | (m_nVisible ? WS_VISIBLE : 0) | (m_nEnabled ? 0 : WS_DISABLED);
    auto* pControl = new CShockwaveFlash;
    if (!pControl->Create("FlashWindow", dwStyle, ToRECT(m_rect), pHost->GetHostWnd(), static_cast<UINT>(nID))) {
        delete pControl;
        pPool->ReleaseID(nID);
        return false;
    }
    m_pControl = pControl;
    m_nControlID = nID;
    StartControl(strPath);
    return true;
}

void CKivoraFlashObject::StartControl(const CString& strPath)
{
    // A call can make the movie fire an event whose script releases the control: each call looks
    // for the control again.
    const auto apply = [this](auto call) {
        if (m_pControl != nullptr)
            TryCall([&] { call(*m_pControl); });
    };
    if (const char* pszQuality = FlashQualityText(m_nQuality))
        apply([&](CShockwaveFlash& c) { c.SetQuality2(pszQuality); });
    apply([&](CShockwaveFlash& c) { c.SetScaleMode(m_nScalingMode); });
    apply([&](CShockwaveFlash& c) { c.SetAlignMode(FlashAlignMode(m_nAlignment)); });
    apply([&](CShockwaveFlash& c) {
        c.SetBackgroundColor(FlashBackgroundColor(m_nOverrideBackground != 0, m_crBGOverrideColor));
    });
    apply([&](CShockwaveFlash& c) { c.SetMenu(m_nMenu != 0); });
    apply([&](CShockwaveFlash& c) { c.SetDeviceFont(m_nDeviceFont != 0); });
    apply([&](CShockwaveFlash& c) { c.SetMovie(strPath); });
    apply([&](CShockwaveFlash& c) { c.SetLoop(m_nLoop != 0); });
    if ((!m_nAutoStart && !m_nPlayRequest) || m_nStopRequest) {
        m_nStopRequest = 0;
        apply([](CShockwaveFlash& c) { c.Stop(); });
    } else {
        m_nPlayRequest = 0;
        apply([](CShockwaveFlash& c) { c.Play(); });
    }
}

void CKivoraFlashObject::ReleaseWindow()
{
    CShockwaveFlash* pControl = m_pControl;
    const int nID = m_nControlID;
    m_pControl = nullptr;
    m_nControlID = -1;
    if (pControl != nullptr && m_nEventDepth > 0 && pControl->IsWindow()) {
        // A script of the movie's event replaced or released the control, which is still inside
        // its event call.
        pControl->DestroyLater();
        m_retiredControls.push_back({pControl, nID});
    } else if (pControl != nullptr) {
        if (CUniqueWindowIDMgr* pPool = GetControlIDPool())
            pPool->ReleaseID(nID);
        if (pControl->IsWindow())
            pControl->DestroyWindow();
        delete pControl;
    }
    DeleteRetiredControls(false);
}

void CKivoraFlashObject::DeleteRetiredControls(bool bAll)
{
    CUniqueWindowIDMgr* pPool = GetControlIDPool();
    for (auto it = m_retiredControls.begin(); it != m_retiredControls.end();) {
        if (!bAll && it->pControl->IsWindow()) {
            ++it;
            continue;
        }
        if (pPool != nullptr)
            pPool->ReleaseID(it->nID);
        if (it->pControl->IsWindow())
            it->pControl->DestroyWindow();
        delete it->pControl;
        it = m_retiredControls.erase(it);
    }
}

CWnd* CKivoraFlashObject::GetWnd(bool bMustExist)
{
    return bMustExist ? GetLiveControl() : m_pControl;
}

void CKivoraFlashObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    if (m_rect != rectBefore) {
        if (CShockwaveFlash* pControl = GetLiveControl())
            PlaceAt(*pControl, m_rect);
    }
}

CShockwaveFlash* CKivoraFlashObject::GetLiveControl() const
{
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}

CString CKivoraFlashObject::GetResolvedFile() const
{
    CObjectHost* pHost = GetHost();
    return pHost != nullptr ? pHost->GetPlayer().ResolveRelativePath(m_strFlashFile) : m_strFlashFile;
}

void CKivoraFlashObject::LoadMovie(const CString& strPath, bool bPlay, bool bLoop)
{
    m_strFlashFile = strPath;
    m_nLoop = bLoop ? 1 : 0;
    if (m_pControl != nullptr && !m_pControl->IsWindow())
        return;  // its window went: the page is being left
    const bool bHadControl = m_pControl != nullptr;
    ReleaseWindow();
    if (GetContainer() != nullptr)
        GetContainer()->RedrawRect(m_rect);  // the paint makes the new control
    if (!bHadControl)
        return;  // a first control starts by AutoStart
    if (CShockwaveFlash* pControl = GetLiveControl()) {
        if (bPlay)
            pControl->Play();
        else
            pControl->Stop();
        return;
    }
    m_nPlayRequest = bPlay ? 1 : 0;
    m_nStopRequest = bPlay ? 0 : 1;
}

void CKivoraFlashObject::ApplyMovie()
{
    CShockwaveFlash* pControl = GetLiveControl();
    if (pControl == nullptr)
        return;
    pControl->SetMovie(GetResolvedFile());
    pControl->SetLoop(m_nLoop != 0);
    if (m_nAutoStart)
        pControl->Play();
    else
        pControl->Stop();
}

void CKivoraFlashObject::ApplyBackground()
{
    if (CShockwaveFlash* pControl = GetLiveControl())
        pControl->SetBackgroundColor(FlashBackgroundColor(m_nOverrideBackground != 0, m_crBGOverrideColor));
}

void CKivoraFlashObject::OnFSCommand(const CString& strCommand, const CString& strArgs)
{
    const EventDepth depth(m_nEventDepth);
    m_strLastFSCommand = strCommand;
    m_strLastFSArgs = strArgs;
    FireEvent("On FSCommand", CEventPrefix("local this=\"%s\";local e_FSCommand=\"%s\";local e_FSArgs=\"%s\";",
                                           {m_strObjectName, strCommand, strArgs}));
}

void CKivoraFlashObject::OnFlashCall(const CString& strRequest)
{
    const EventDepth depth(m_nEventDepth);
    FireEvent("On FlashCall", CEventPrefix("local this=\"%s\";local e_FlashCall=\"%s\";", {m_strObjectName, strRequest}));
}
