#include "objects/PDFObject.h"

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraPDFObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

// The PDF object has no default events.
CKivoraPDFObject::CKivoraPDFObject()
    : CKivoraBaseObject(kKindPDF, nullptr, 0)
{
    m_rect = CRect(0, 0, 400, 300);
    m_LayoutRect = m_rect;
}

void CKivoraPDFObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("File", m_strFile);
    visitor.Bool("ShowScrollbars", m_bShowScrollbars);
    visitor.Bool("ShowToolbar", m_bShowToolbar);
    visitor.Bool("ShowBorder", m_bShowBorder);
    visitor.Text("Layout", m_strLayout);
    visitor.Text("Page", m_strPage);
    visitor.Text("View", m_strView);
    visitor.Int("ViewOffset", m_nViewOffset);
}
