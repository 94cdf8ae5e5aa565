#include "core/RuntimeDoc.h"

#include <vector>

#include "core/ProjectArchive.h"
#include "core/RuntimeApp.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/file.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/winapp.h"
#include "util/ListObjects.h"

IMPLEMENT_DYNCREATE(CRuntimeDoc, CDocument)

CRuntimeDoc* g_pRuntimeDoc = nullptr;

CRuntimeDoc::CRuntimeDoc()
{
    g_pRuntimeDoc = this;
}

CRuntimeDoc::~CRuntimeDoc()
{
    if (g_pRuntimeDoc == this)
        g_pRuntimeDoc = nullptr;
}

BOOL CRuntimeDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    auto* pApp = static_cast<CRuntimeApp*>(AfxGetApp());
    // A project that cannot be opened ends the start here; the application then stops once.
    return pApp != nullptr && OnOpenDocument(pApp->GetArchivePath());
}

void CRuntimeDoc::ShowOpenMessage(LPCSTR lpszText)
{
    AfxMessageBox(lpszText);
}

BOOL CRuntimeDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    m_strArchivePath = lpszPathName;

    std::vector<BYTE> data;
    switch (ReadArchiveMember(m_strArchivePath, kProjectMember, data)) {
    case ArchiveMemberResult::kRead:
        break;
    case ArchiveMemberResult::kNoDirectory:
        ShowOpenMessage("Failed to get archive directory listing.");
        return FALSE;
    case ArchiveMemberResult::kMissing:
        ShowOpenMessage("Failed to find project file in archive.");
        return FALSE;
    case ArchiveMemberResult::kNotExtracted:
        ShowOpenMessage("Failed to extract project file to memory.");
        return FALSE;
    }
    BOOL bResult;
    {
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        bResult = ReadProjectData(file);
    }
    if (!bResult)
        return FALSE;

    switch (ReadArchiveMember(m_strArchivePath, kDetectMember, data)) {
    case ArchiveMemberResult::kRead:
        bResult = ReadDetectList(data);
        break;
    case ArchiveMemberResult::kNoDirectory:
        break;  // the list is skipped without a message
    case ArchiveMemberResult::kMissing:
        ShowOpenMessage("Failed to find detect file in archive.");
        bResult = FALSE;
        break;
    case ArchiveMemberResult::kNotExtracted:
        ShowOpenMessage("Failed to extract detect file to memory.");
        bResult = FALSE;
        break;
    }
    return bResult;
}

BOOL CRuntimeDoc::ReadProjectData(CMemFile& file)
{
    m_pages.fill(nullptr);
    m_nPageCount = 0;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        m_project.Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        CString strMessage;
        strMessage.Format("Failed to read the project file at %s: %s.", m_project.GetElementRead().GetString(),
                          e.GetErrorMessage().GetString());
        ShowOpenMessage(strMessage);
        return FALSE;
    }

    const CProjectHeader& header = m_project.m_header;
    m_strStartupScript = header.m_strStartupScript;
    SetRunMode(header.m_nRunMode);
    m_strProjectFolder = header.m_strProjectFolder;
    m_nDebugWindow = header.m_nDebugWindow;
    for (POSITION pos = m_project.m_pages.GetHeadPosition(); pos;)
        m_pages[static_cast<size_t>(m_nPageCount++)] = static_cast<CKivoraMenuPage*>(m_project.m_pages.GetNext(pos));
    return TRUE;
}

BOOL CRuntimeDoc::ReadDetectList(std::vector<BYTE>& data)
{
    try {
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&file, CArchive::load, 4096);
        m_missingTechnology.Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        DeleteListObjects(m_missingTechnology.m_items);
        CString strMessage;
        strMessage.Format("Failed to read the detect file: %s.", e.GetErrorMessage().GetString());
        ShowOpenMessage(strMessage);
        return FALSE;
    }
    return TRUE;
}

void CRuntimeDoc::SetRunMode(int nRunMode)
{
    m_nRunMode = CProjectHeader::NormalizeRunMode(nRunMode);
}

CKivoraMenuPage* CRuntimeDoc::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nPageCount ? m_pages[static_cast<size_t>(nIndex)] : nullptr;
}

CKivoraMenuDialog* CRuntimeDoc::FindDialog(const char* pszName) const
{
    for (POSITION pos = m_project.m_dialogs.GetHeadPosition(); pos;) {
        auto* pDialog = static_cast<CKivoraMenuDialog*>(m_project.m_dialogs.GetNext(pos));
        if (pDialog->m_strPageName == pszName)
            return pDialog;
    }
    return nullptr;
}
