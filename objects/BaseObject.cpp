/*
 * Holds what every object kind shares: the common record fields, the event list, the kind lists of
 * the two painting passes, and the hit, repaint and anchoring tests. AfterLoad makes the loaded
 * rectangle the layout rectangle that AnchoredRect measures from. The layout page size comes only
 * from SetLayoutPageSize or the run-time RememberLayout. NeedsRepaint consumes the moved flag that
 * a page resize sets.
 */
#include "objects/BaseObject.h"

#include <algorithm>
#include <iterator>

#include "util/ListObjects.h"

IMPLEMENT_DYNAMIC(CKivoraBaseObject, CKoRecord)

CKivoraBaseObject::CKivoraBaseObject(int nKind, const KoDefaultEvent* pDefaultEvents, int nDefaultEvents)
    : m_nKind(nKind)
{
    if (!IsMadeForLoading())  // the loaded event list replaces them
        AddDefaultEvents(m_EventList, pDefaultEvents, nDefaultEvents);
}

CKivoraBaseObject::~CKivoraBaseObject()
{
    DeleteListObjects(m_EventList);
}

void CKivoraBaseObject::Exchange(CRecordVisitor& visitor)
{
    // The call order here is the record's field order, so reordering these calls breaks reading
    // existing data.
    visitor.Version();
    visitor.Int("Kind", m_nKind);
    visitor.Text("ObjectName", m_strObjectName);
    visitor.Rect("Rect", m_rect);
    visitor.Text("TooltipText", m_strTooltipText);
    visitor.Int("Cursor", m_nCursor);
    visitor.Int("Reserved1", m_nReserved1);
    visitor.Int("Visible", m_nVisible);
    visitor.Int("Reserved2", m_nReserved2);
    // The data holds Enabled before the reserved value that precedes it in the object.
    visitor.Int("Enabled", m_nEnabled);
    visitor.Int("Reserved3", m_nReserved3);
    visitor.Int("Reserved4", m_nReserved4);
    visitor.Int("Reserved5", m_nReserved5);
    visitor.Int("TabOrder", m_nTabOrder);
    visitor.Int("ResizeFlags", m_nResizeFlags);
    visitor.List("EventList", m_EventList, RUNTIME_CLASS(CKoEvent));
}

void CKivoraBaseObject::AfterLoad()
{
    // Without this the layout rectangle would keep the constructor's default, not the loaded
    // position.
    m_LayoutRect = m_rect;
}

CString CKivoraBaseObject::GetEventScript(const char* pszEventName) const
{
    const CKoEvent* pEvent = FindEvent(pszEventName);
    return pEvent ? pEvent->m_strScript : CString();
}

CKoEvent* CKivoraBaseObject::FindEvent(const char* pszEventName) const
{
    return ::FindEvent(m_EventList, pszEventName);
}

int EnabledDrawState(int nState)
{
    // States 3, 4 and 5 count as down: 4 gives 3, while 1 or 2 gives 0.
    return nState >= kStateDown ? kStateDown : kStateNormal;
}

int DisabledDrawState(int nState)
{
    // 4 gives 5, and 1 gives 2.
    return nState >= kStateDown ? kStateDownDisabled : kStateDisabled;
}

namespace {

const int kWindowless[] = {kKindImage, kKindLabel, kKindParagraph, kKindButton, kKindPlugin, kKindHotspot, kKindSlideShow};
const int kWindowed[] = {kKindVideo, kKindFlash, kKindWeb, kKindInput, kKindListBox, kKindComboBox, kKindProgress,
                         kKindTree, kKindRadioButton, kKindRichText, kKindCheckBox, kKindGrid, kKindQuickTime,
                         kKindxButton, kKindPDF};

}  // namespace

// The counts come from the arrays, so adding a kind to an array is enough.
const KindList g_WindowlessKinds{kWindowless, static_cast<int>(std::size(kWindowless))};
const KindList g_WindowedKinds{kWindowed, static_cast<int>(std::size(kWindowed))};

bool KindList::Contains(int nKind) const
{
    return std::find(pKinds, pKinds + nCount, nKind) != pKinds + nCount;
}

bool CKivoraBaseObject::IsHitAt(CPoint point) const
{
    return m_nVisible && m_nEnabled && m_rect.PtInRect(point);
}

bool CKivoraBaseObject::NeedsRepaint(const CRect& rectUpdate, const KindList& kinds)
{
    if (!kinds.Contains(m_nKind))
        return false;
    // The flag clears only in a pass whose list holds the kind, so the windowed pass never clears
    // a windowless object's flag.
    if (m_bMoved) {
        m_bMoved = false;
        return true;
    }
    CRect rectCommon;
    return rectCommon.IntersectRect(m_rect, rectUpdate);
}

CRect CKivoraBaseObject::AnchoredRect(int nPageWidth, int nPageHeight) const
{
    CRect rect = m_rect;
    if (m_nResizeFlags & kResizeLeft)
        rect.left = nPageWidth + m_LayoutRect.left - m_LayoutPageSize.cx;
    // Example: laid out on an 800-wide page with its right edge at 780, a right anchor on a
    // 1000-wide page gives 980, still 20 from the edge.
    if (m_nResizeFlags & kResizeRight)
        rect.right = nPageWidth + m_LayoutRect.right - m_LayoutPageSize.cx;
    if (m_nResizeFlags & kResizeTop)
        rect.top = nPageHeight + m_LayoutRect.top - m_LayoutPageSize.cy;
    if (m_nResizeFlags & kResizeBottom)
        rect.bottom = nPageHeight + m_LayoutRect.bottom - m_LayoutPageSize.cy;
    return rect;
}
