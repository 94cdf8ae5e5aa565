#include "objects/BaseObject.h"

#include "util/ListObjects.h"

IMPLEMENT_DYNAMIC(CKivoraBaseObject, CKoRecord)

CKivoraBaseObject::CKivoraBaseObject(int nKind, const KoDefaultEvent* pDefaultEvents, int nDefaultEvents)
    : m_nKind(nKind)
{
    AddDefaultEvents(m_EventList, pDefaultEvents, nDefaultEvents);
}

CKivoraBaseObject::~CKivoraBaseObject()
{
    DeleteListObjects(m_EventList);
}

void CKivoraBaseObject::Exchange(CRecordVisitor& visitor)
{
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
