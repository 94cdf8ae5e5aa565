// The plug-in object in play: its plug-in object is made at its first use and from then on paints
// the object, gets the mouse and owns the object's window, if it has one.
#include "objects/PluginObject.h"

#include <vector>

#include "objects/KoDLLPluginManager_win.h"
#include "objects/KoPlgSlots_win.h"
#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/ObjectSound.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wintypes.h"
#include "platform/classlib/wnd.h"

namespace {

// The first size of the buffer the plug-in's property text is read into, and the largest size a
// plug-in may ask for.
constexpr int kPropertiesBufferSize = 300;
// An asked size of 1 << 24 (16,777,216 bytes) or more is refused, as is a negative one, so the
// largest accepted request is one byte less.
constexpr int kMaxPropertiesSize = 1 << 24;

// The window that hosts the object's container; null while it is not shown.
HWND HostHwnd(const CKivoraBaseObject& object)
{
    // Either link may be missing: no host, or a host without a window, gives null.
    CObjectHost* pHost = object.GetHost();
    CWnd* pWnd = pHost != nullptr ? pHost->GetHostWnd() : nullptr;
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

// The plug-in's window when it is a live one; null otherwise.
HWND LiveWindow(HWND hWnd)
{
    // A handle that no longer names a window counts as none, so callers never move or wrap a
    // window that has gone.
    return hWnd != nullptr && ::IsWindow(hWnd) ? hWnd : nullptr;
}

// Moves the window to the rectangle (client coordinates of its parent) when it is elsewhere.
void KeepWindowOnRect(HWND hWnd, const CRect& rect)
{
    // GetWindowRect gives screen coordinates; mapping both corners from the desktop to the parent
    // turns them into its client coordinates, which is what rect uses.
    RECT current{};
    ::GetWindowRect(hWnd, &current);
    if (HWND hParent = ::GetParent(hWnd))
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&current), 2);
    // Skipping the move when nothing differs keeps each paint from moving and repainting the
    // window again.
    if (current.left != rect.left || current.top != rect.top || current.right != rect.right ||
        current.bottom != rect.bottom)
        ::MoveWindow(hWnd, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

}  // namespace

// For a plug-ins folder F and a name N the path is F\N; an empty name gives the folder and a
// trailing backslash, which CreatePluginObject refuses before it gets here.
CString CKivoraPluginObject::GetPluginPath() const
{
    CObjectHost* pHost = GetHost();
    if (pHost == nullptr)
        return CString();
    return pHost->GetPlayer().GetPlugInsFolder() + "\\" + m_strPluginName;
}

bool CKivoraPluginObject::CreatePluginObject()
{
    // Giving back first means a repeated call never holds two plug-in objects, and any failure
    // below leaves the object with none.
    ReleasePluginObject();
    CObjectHost* pHost = GetHost();
    CKoDLLPluginManager* pManager = pHost != nullptr ? pHost->GetPlayer().GetPluginManager() : nullptr;
    if (pManager == nullptr || m_strPluginName.IsEmpty())
        return false;
    CKoDLLPlugin* pLibrary = pManager->LoadPlugin(GetPluginPath());
    if (pLibrary == nullptr)
        return false;
    CKoPlgObject* pPlgObject = pLibrary->CreateObject();
    if (pPlgObject == nullptr)
        return false;
    // Both are stored together because ReleasePluginObject needs the library the object came from
    // to delete it.
    m_pPlgObject = pPlgObject;
    m_pLibrary = pLibrary;

    // An event whose name the object already has is skipped, so a second creation adds no
    // duplicates; records the plug-in cannot give, or with an empty name, are skipped too.
    const int nEvents = pPlgObject->GetEventCount();
    for (int i = 0; i < nEvents; ++i) {
        // The record is zero-filled and both texts end within their fields, whatever the plug-in wrote.
        KoPlgEventRecord record{};
        if (!GetPlgObjectEvent(*pPlgObject, i, &record))
            continue;
        record.szEventName[sizeof record.szEventName - 1] = '\0';
        record.szArguments[sizeof record.szArguments - 1] = '\0';
        if (record.szEventName[0] != '\0' && FindEvent(record.szEventName) == nullptr)
            m_EventList.AddTail(new CKoEvent(record.szArguments, record.szEventName, ""));
    }
    pHost->GetPlayer().HandScriptStateTo(*pPlgObject);
    // The plug-in takes a text it may write to.
    std::vector<char> properties(m_strProperties.GetString(),
                                 m_strProperties.GetString() + m_strProperties.GetLength() + 1);
    // The copy includes the terminating zero (GetLength() + 1); whatever the plug-in writes into
    // it is dropped with the vector.
    pPlgObject->SetProperties(properties.data());
    return true;
}

bool CKivoraPluginObject::PreloadPlugin()
{
    CObjectHost* pHost = GetHost();
    CKoDLLPluginManager* pManager = pHost != nullptr ? pHost->GetPlayer().GetPluginManager() : nullptr;
    if (pManager == nullptr || m_strPluginName.IsEmpty())
        return false;
    // The library stays loaded by the manager after the short-lived object is deleted;
    // m_pPlgObject and m_pLibrary are not set.
    CKoDLLPlugin* pLibrary = pManager->LoadPlugin(GetPluginPath());
    CKoPlgObject* pPlgObject = pLibrary != nullptr ? pLibrary->CreateObject() : nullptr;
    if (pPlgObject == nullptr)
        return false;
    pHost->GetPlayer().HandScriptStateTo(*pPlgObject);
    pLibrary->DeleteObject(pPlgObject);
    return true;
}

void CKivoraPluginObject::ReleasePluginObject()
{
    if (m_pPlgObject == nullptr || m_pLibrary == nullptr)
        return;
    // The member is cleared before the library deletes the object, so code reached from inside
    // DeleteObject finds null, and a second call returns at once.
    CKoPlgObject* pPlgObject = m_pPlgObject;
    m_pPlgObject = nullptr;
    m_pLibrary->DeleteObject(pPlgObject);
    m_pLibrary = nullptr;
}

// A failed creation gives false and is tried again at the next call.
bool CKivoraPluginObject::WantsTooltip()
{
    if (m_pPlgObject == nullptr)
        CreatePluginObject();
    return m_pPlgObject != nullptr && AskPlgObject(*m_pPlgObject, KoPlgSlot::WantsTooltip);
}

bool CKivoraPluginObject::DrawsWithoutWindow() const
{
    // This never creates the plug-in object, so it stays false until something else has made one.
    return m_pPlgObject != nullptr && !AskPlgObject(*m_pPlgObject, KoPlgSlot::HasOwnWindow);
}

CString CKivoraPluginObject::ReadPluginProperties() const
{
    if (m_pPlgObject == nullptr)
        return CString();
    int nSize = kPropertiesBufferSize;
    // The buffer is one byte longer than nSize tells the plug-in, leaving room for the zero set at
    // the end.
    std::vector<char> buffer(static_cast<size_t>(nSize) + 1, '\0');
    // A result of -1 means the read failed, and nSize as written back is taken as the size to ask
    // for next.
    if (m_pPlgObject->GetProperties(buffer.data(), &nSize) == -1) {
        // One more try with the size the plug-in asked for (and room for the end).
        if (nSize < 0 || nSize >= kMaxPropertiesSize)
            return CString();
        // A plug-in asking for 1000 gets nSize 1001 and a buffer of 1002 bytes.
        nSize += 1;
        buffer.assign(static_cast<size_t>(nSize) + 1, '\0');
        if (m_pPlgObject->GetProperties(buffer.data(), &nSize) == -1)
            return CString();
    }
    // Forcing the last byte to zero ends the text inside the buffer whatever the plug-in wrote.
    buffer.back() = '\0';
    return CString(buffer.data());
}

void CKivoraPluginObject::Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int)
{
    // Creation is tried again on every paint until it succeeds; meanwhile the placeholder is
    // painted.
    if (m_pPlgObject == nullptr && !CreatePluginObject()) {
        PaintBrokenLink(pDC, m_rect, kKindPlugin, m_strPluginName);
        return;
    }
    const HWND hParent = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
    m_pPlgObject->Draw(pDC != nullptr ? pDC->m_hDC : nullptr, hParent, ToRECT(m_rect), m_nVisible, m_nEnabled);
    // The plug-in may have run a script that gave its object back.
    if (m_pPlgObject == nullptr)
        return;
    // A plug-in with its own window has that window kept on m_rect after each paint.
    if (AskPlgObject(*m_pPlgObject, KoPlgSlot::HasOwnWindow)) {
        if (HWND hWnd = LiveWindow(m_pPlgObject->GetWindowHandle()))
            KeepWindowOnRect(hWnd, m_rect);
    }
    // The tool rectangle is set only when the object has a tool tip ID (not -1) and the plug-in
    // wants tool tips.
    if (pToolTip != nullptr && m_nTooltipID != -1 && AskPlgObject(*m_pPlgObject, KoPlgSlot::WantsTooltip))
        SetObjectToolRect(pToolTip, pParent, *this, m_rect);
}

void CKivoraPluginObject::ReleaseWindow()
{
    // A missing plug-in object is made first, only for its window to be released.
    if (m_pPlgObject == nullptr && !CreatePluginObject())
        return;
    m_pPlgObject->ReleaseWindow();
}

void CKivoraPluginObject::OnMouseOver(int x, int y)
{
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    // Unlike the picture kinds, a disabled object ignores the hover, and the cursor and highlight
    // sound follow only when the plug-in asks for them.
    if (!m_nEnabled)
        return;
    if (m_pPlgObject != nullptr && AskPlgObjectPassingInt(*m_pPlgObject, KoPlgSlot::WantsCursor))
        SetObjectCursor(m_nCursor);
    if (m_nDrawState == kStateDown || m_nDrawState == kStateHighlighted)
        return;
    m_nDrawState = kStateHighlighted;
    if (m_pPlgObject != nullptr && AskPlgObjectPassingInt(*m_pPlgObject, KoPlgSlot::WantsSounds))
        PlayObjectSound(*this, m_nHighlightSound, m_strHighlightSoundFile, false);
    // The plug-in hears of the hover only on the change to highlighted, not on each move.
    if (m_pPlgObject != nullptr)
        m_pPlgObject->OnMouseEnter(HostHwnd(*this), x, y, ToRECT(m_rect));
}

void CKivoraPluginObject::OnMouseOut(int x, int y)
{
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    // Only a change out of highlighted or down reaches the plug-in; a disabled object keeps its
    // state.
    if (!m_nEnabled || m_nDrawState == kStateNormal)
        return;
    m_nDrawState = kStateNormal;
    if (m_pPlgObject != nullptr)
        m_pPlgObject->OnMouseLeave(HostHwnd(*this), x, y, ToRECT(m_rect));
}

void CKivoraPluginObject::OnLButtonDown(int, int)
{
    // The left press only plays the click sound; it neither changes the draw state nor reaches the
    // plug-in, unlike the release and the right button.
    if (m_pPlgObject != nullptr && AskPlgObjectPassingInt(*m_pPlgObject, KoPlgSlot::WantsSounds))
        PlayObjectSound(*this, m_nClickSound, m_strClickSoundFile, true);
}

void CKivoraPluginObject::OnLButtonUp(int x, int y)
{
    if (m_pPlgObject != nullptr)
        m_pPlgObject->OnLButtonUp(HostHwnd(*this), x, y, ToRECT(m_rect));
}

void CKivoraPluginObject::OnRButtonDown(int x, int y)
{
    if (m_pPlgObject != nullptr)
        m_pPlgObject->OnRButtonDown(HostHwnd(*this), x, y, ToRECT(m_rect));
}

void CKivoraPluginObject::OnRButtonUp(int x, int y)
{
    if (m_pPlgObject != nullptr)
        m_pPlgObject->OnRButtonUp(HostHwnd(*this), x, y, ToRECT(m_rect));
}

CWnd* CKivoraPluginObject::GetWnd(bool)
{
    // The argument is ignored and nothing is created here; without a plug-in object there is no
    // window.
    if (m_pPlgObject == nullptr || !AskPlgObject(*m_pPlgObject, KoPlgSlot::ExposesWindow))
        return nullptr;
    HWND hWnd = LiveWindow(m_pPlgObject->GetWindowHandle());
    return hWnd != nullptr ? CWnd::FromHandle(hWnd) : nullptr;
}

void CKivoraPluginObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    // The base class may move m_rect; only when it did, and the plug-in has its own window, does
    // the window follow, moved without first comparing its current place.
    if (m_rect == rectBefore || m_pPlgObject == nullptr || !AskPlgObject(*m_pPlgObject, KoPlgSlot::HasOwnWindow))
        return;
    if (HWND hWnd = LiveWindow(m_pPlgObject->GetWindowHandle()))
        ::MoveWindow(hWnd, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), TRUE);
}
