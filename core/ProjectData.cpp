/*
 * Loads and stores the whole project file through one Serialize, which reads or writes in one
 * fixed order: the header and the project information through SerializeHead, then a page count and
 * the pages, the dialog list and a trailing integer. Before each step, m_strElement is set to that
 * step's name, so a failure leaves it naming where reading or writing stopped. The catch blocks
 * refine that name and rethrow. A failed load also clears the pages and dialogs. ReadFrom turns a
 * failed load into a message, and LoadHead reads only the head.
 */
#include "core/ProjectData.h"

#include "core/ProjectClasses.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "util/ListObjects.h"

CProjectData::CProjectData()
{
    // The classes are registered at construction so that the archive can make pages and dialogs by
    // name before any load.
    RegisterProjectClasses();
}

CProjectData::~CProjectData()
{
    Clear();
}

void CProjectData::Clear()
{
    DeleteListObjects(m_pages);
    DeleteListObjects(m_dialogs);
}

void CProjectData::SerializeHead(CArchive& ar)
{
    m_strElement = "the header";
    try {
        m_header.Serialize(ar);
    } catch (...) {
        // The header's own element name refines the report, as in "the header's run mode"; the
        // bare rethrow keeps the original exception.
        m_strElement.Format("the header's %s", m_header.GetElementRead());
        throw;
    }
    m_strElement = "the project information";
    CArchiveRecordVisitor visitor(ar);
    visitor.Record("ProjectInfo", m_projectInfo);
}

void CProjectData::LoadHead(CArchive& ar)
{
    // Only a loading archive is accepted; a storing one raises writeOnly before anything is
    // written.
    if (!ar.IsLoading())
        throw CArchiveException(CArchiveException::writeOnly, nullptr, "the project file's head");
    SerializeHead(ar);
    // Reached only on success, so GetElementRead is empty unless a failure left a name.
    m_strElement.Empty();
}

void CProjectData::Serialize(CArchive& ar)
{
    CArchiveRecordVisitor visitor(ar);
    // The page under way is named only when reading or writing stops there.
    int nPage = 0;
    int nPages = static_cast<int>(m_pages.GetCount());
    try {
        SerializeHead(ar);

        m_strElement = "the page count";
        if (ar.IsStoring()) {
            if (nPages > kMaxPages)
                throw CArchiveException(CArchiveException::genericException, nullptr, "more than 2500 pages");
            ar << nPages;
            for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
                // Counted before each page, so a failure inside the third page reports "page 3 of
                // N".
                ++nPage;
                static_cast<CKivoraMenuPage*>(m_pages.GetNext(pos))->Serialize(ar);
            }
        } else {
            // Loaded pages replace what was held instead of being appended to it.
            Clear();
            ar >> nPages;
            // Checked before any page is made; a read count of 2501 fails as "a page count of 2501
            // (0 to 2500)".
            if (nPages < 0 || nPages > kMaxPages) {
                CString strDetail;
                strDetail.Format("a page count of %d (0 to %d)", nPages, kMaxPages);
                throw CArchiveException(CArchiveException::genericException, nullptr, strDetail);
            }
            for (nPage = 1; nPage <= nPages; ++nPage) {
                auto* pPage = CKoRecord::NewForLoading<CKivoraMenuPage>();
                // The page joins the list before it reads, so a page that fails halfway is still
                // owned and deleted by the Clear in the catch.
                m_pages.AddTail(pPage);
                pPage->Serialize(ar);
            }
        }
        // Reset so that a later failure is not reported as a page.
        nPage = 0;

        m_strElement = "the dialog list";
        visitor.List("Dialogs", m_dialogs, RUNTIME_CLASS(CKivoraMenuDialog));

        m_strElement = "the last integer";
        if (ar.IsStoring())
            ar << m_nTrailer;
        else
            ar >> m_nTrailer;
    } catch (...) {
        if (nPage > 0)
            m_strElement.Format("page %d of %d", nPage, nPages);
        // Only a failed load empties the object; a failed store leaves the data as it was.
        if (ar.IsLoading())
            Clear();
        throw;
    }
    m_strElement.Empty();
}

bool CProjectData::ReadFrom(CFile& file, CString& strFailure)
{
    try {
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        // m_strElement still holds the failing element, because Serialize empties it only on
        // success.
        strFailure.Format("Failed to read the project file at %s: %s.", m_strElement.GetString(),
                          e.GetErrorMessage().GetString());
        return false;
    }
    return true;
}
