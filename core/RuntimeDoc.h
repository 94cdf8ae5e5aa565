// CRuntimeDoc: the player's one document, the loaded project and its run-time state. Reached
// everywhere through g_pRuntimeDoc while it exists.
#pragma once

#include <array>
#include <vector>

#include "core/MissingTechnology.h"
#include "core/ProjectData.h"
#include "platform/classlib/document.h"

class CKivoraMenuDialog;
class CKivoraMenuPage;
class CMemFile;

class CRuntimeDoc : public CDocument {
    DECLARE_DYNCREATE(CRuntimeDoc)

public:
    CRuntimeDoc();
    ~CRuntimeDoc() override;

    // Opens the project of the application's data file. A project that cannot be opened fails
    // the start (after the message that says why).
    BOOL OnNewDocument() override;
    // Reads "_proj.dat" and then "_detect.dat" of the data file at the path. FALSE after a
    // message box saying what failed.
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // Reads the project file held in the memory file into the document. FALSE after a message
    // box naming the part that is damaged.
    BOOL ReadProjectData(CMemFile& file);

    // 1, 2 and 3 are kept; any other value is normal play.
    void SetRunMode(int nRunMode);
    int GetRunMode() const { return m_nRunMode; }
    bool IsPagePreview() const { return m_nRunMode == 2 || m_nRunMode == 3; }
    bool IsAnyPreviewMode() const { return m_nRunMode >= 1 && m_nRunMode <= 3; }

    const CString& GetArchivePath() const { return m_strArchivePath; }
    CKivoraProjectInfo& GetProjectInfo() { return m_project.m_projectInfo; }
    int GetPageCount() const { return m_nPageCount; }
    // The page in slot i; null for an empty or out-of-range slot.
    CKivoraMenuPage* GetPage(int nIndex) const;
    const CObList& GetDialogs() const { return m_project.m_dialogs; }
    // The first dialog definition whose name equals the text exactly; null when none does.
    CKivoraMenuDialog* FindDialog(const char* pszName) const;
    const CString& GetStartupScript() const { return m_strStartupScript; }
    const CString& GetProjectFolderName() const { return m_strProjectFolder; }
    int GetDebugWindowFlag() const { return m_nDebugWindow; }
    const CMissingTechnologyList& GetMissingTechnology() const { return m_missingTechnology; }

protected:
    // Shows a failure of the open; tests watch it here.
    virtual void ShowOpenMessage(LPCSTR lpszText);

private:
    BOOL ReadDetectList(std::vector<BYTE>& data);

    CString m_strArchivePath;
    CProjectData m_project;  // owns the project information, the pages and the dialogs
    std::array<CKivoraMenuPage*, CProjectData::kMaxPages> m_pages{};
    int m_nPageCount = 0;
    int m_nRunMode = 0;
    int m_nDebugWindow = 0;
    CString m_strStartupScript;
    CString m_strProjectFolder;
    CMissingTechnologyList m_missingTechnology;
};

extern CRuntimeDoc* g_pRuntimeDoc;
