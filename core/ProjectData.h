// The project file "_proj.dat" as a whole: the header, the project information, the pages and the
// project dialogs, in their stored order. The player loads it and the project builder stores it,
// both through Serialize.
#pragma once

#include "core/ProjectHeader.h"
#include "objects/ProjectInfo.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/text.h"

class CArchive;
class CFile;

class CProjectData {
public:
    // The most pages a project holds (the player's page array has this many slots).
    static constexpr int kMaxPages = 2500;

    CProjectData();
    CProjectData(const CProjectData&) = delete;
    CProjectData& operator=(const CProjectData&) = delete;
    ~CProjectData();

    // Loads (replacing everything held) or stores the whole file. Loading damaged data raises
    // the archive exception and leaves the object empty; GetElementRead then names the element
    // that failed. A page count below 0 or above kMaxPages fails as damaged data, in both
    // directions.
    void Serialize(CArchive& ar);
    // Loads elements 1 to 10 only (the header and the project information), as the application's
    // pre-read does; failures as for Serialize.
    void LoadHead(CArchive& ar);
    // The element under way when Serialize stopped ("page 3 of 10", "the dialog list" ...).
    const CString& GetElementRead() const { return m_strElement; }
    // Loads the whole project from the file. On damaged data: false, with the message that names
    // where reading stopped ("Failed to read the project file at <element>: <reason>.").
    bool ReadFrom(CFile& file, CString& strFailure);

    // Deletes the pages and the dialogs.
    void Clear();

    CProjectHeader m_header;              // elements 1 to 9
    CKivoraProjectInfo m_projectInfo;     // element 10
    CObList m_pages;                      // owned CKivoraMenuPage, in page order (elements 11, 12)
    CObList m_dialogs;                    // owned CKivoraMenuDialog (element 13)
    int m_nTrailer = 0;                   // element 14: stored, not used

private:
    void SerializeHead(CArchive& ar);

    CString m_strElement;
};
