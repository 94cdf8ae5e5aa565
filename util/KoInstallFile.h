// The single-file install job: decides by versions, dates and an overwrite mode whether an
// existing file may be replaced (asking the user or a hook where the mode says so), leaves files
// under Windows File Protection alone, can keep a numbered ".bak" copy of the replaced file and
// can count the file in the shared-DLL reference counts.
//
// The existing file is never removed before its replacement is complete: the new data is written
// beside it and renamed onto it (see CKoLUACopyFiles), so a failed or cancelled install leaves the
// old file in place.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/classlib/text.h"

class CKoInstallFile {
public:
    // Results of Install.
    enum {
        kInstallKept = -1,  // not installed by decision (rules, user, hook or file protection)
        kInstallOk = 0,
        kInstallNoSource = 1,
        kInstallNoFolder = 2,
        kInstallNoSourceFolder = 3,
        kInstallCannotReplace = 4,
        kInstallCopyFailed = 5,
        kInstallBackupFailed = 6,
    };

    // What the versions and dates of the two files say.
    struct CFacts {
        CString strSourceProductVersion;
        CString strDestinationProductVersion;
        CString strSourceFileVersion;
        CString strDestinationFileVersion;
        std::int64_t tSourceWrite = 0;  // last-write times in seconds
        std::int64_t tDestinationWrite = 0;
    };
    struct CComparison {
        bool bSourceNewer = false;
        bool bVersionsUndecided = true;
    };
    // What the overwrite mode makes of a comparison.
    enum class EStep { Replace, Keep, AskUser, NoticeThenAskHook, AskHook };

    CKoInstallFile() = default;
    virtual ~CKoInstallFile() = default;

    // Progress of the copy: nonzero goes on, 0 cancels. The default goes on.
    virtual int OnProgress(const char* pszSource, const char* pszDestination, std::uint64_t nDone,
                           std::uint64_t nTotal);
    // Nonzero replaces the existing destination. The default replaces.
    virtual int OnAskOverwrite(const char* pszSource, const char* pszDestination);

    // Every setting back to its value after construction.
    void Reset();
    void SetFiles(const char* pszSource, const char* pszDestination, int nOverwriteMode, BOOL bBackup,
                  BOOL bSharedDll);
    void SetPromptTexts(const char* pszTitle, const char* pszQuestion, const char* pszExistingNotice,
                        const char* pszNewerNotice);

    // Windows: performs the install and returns one of the results above.
    int Install();

    // Windows: Windows File Protection guards the path.
    static bool IsFileProtected(const char* pszPath);
    // Windows: one more reference to the path in the shared-DLL counts; true when the key opened.
    static bool IncrementSharedDllCount(const char* pszPath);

    // The decision's two marks from the versions, or the dates when the versions decide nothing.
    static CComparison Compare(const CFacts& facts);
    static EStep StepFor(int nMode, const CComparison& comparison);
    // "<name>.bak" in the folder, or ".bak1" ... ".bak2000" while the name is taken (2000 is
    // returned taken or not).
    static CString MakeBackupName(const CString& strFolder, const CString& strFileName,
                                  const std::function<bool(const CString&)>& exists);

    CString m_strSource;
    CString m_strDestination;
    int m_nOverwriteMode = 0;
    BOOL m_bBackup = FALSE;
    BOOL m_bSharedDll = FALSE;
    int m_nAbbreviateLength = 100;
    CString m_strPromptTitle = "Notice";
    CString m_strPromptQuestion = "Do you want to overwrite the following file?";
    CString m_strExistingNotice = "The application would like to install a file, however a file with the same "
                                  "name already exists on your system.";
    CString m_strNewerNotice = "The application would like to install a file, however a NEWER file with the "
                               "same name already exists on your system.";

private:
    bool DecideReplace();
    // The Yes/No question box owned by the main window (notice, question, destination); true for Yes.
    bool AskUser(const CString& strNotice);
};
