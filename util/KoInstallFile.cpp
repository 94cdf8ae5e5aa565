// The install job's settings, hooks and decision rules; the file work is in KoInstallFile_win.cpp.
#include "util/KoInstallFile.h"

#include "util/VersionNumbers.h"

// Each progress report lets the copy go on; a derived class returns 0 to cancel, and the copier
// then fails the file, so Install reports kInstallCopyFailed.
int CKoInstallFile::OnProgress(const char*, const char*, std::uint64_t, std::uint64_t)
{
    return 1;
}

// The modes that leave the answer to the hook (5, and 6) therefore replace unless a derived class
// says otherwise.
int CKoInstallFile::OnAskOverwrite(const char*, const char*)
{
    return 1;
}

void CKoInstallFile::Reset()
{
    // Copy-assigns a freshly constructed CKoInstallFile over this object's CKoInstallFile part, so
    // paths, mode, flags, the abbreviation length of 100 and the English prompt texts return to
    // their defaults; members a derived class adds are not touched.
    static_cast<CKoInstallFile&>(*this) = CKoInstallFile();
}

void CKoInstallFile::SetFiles(const char* pszSource, const char* pszDestination, int nOverwriteMode,
                              BOOL bBackup, BOOL bSharedDll)
{
    m_strSource = pszSource;
    m_strDestination = pszDestination;
    m_nOverwriteMode = nOverwriteMode;
    m_bBackup = bBackup;
    m_bSharedDll = bSharedDll;
}

void CKoInstallFile::SetPromptTexts(const char* pszTitle, const char* pszQuestion,
                                    const char* pszExistingNotice, const char* pszNewerNotice)
{
    m_strPromptTitle = pszTitle;
    m_strPromptQuestion = pszQuestion;
    m_strExistingNotice = pszExistingNotice;
    m_strNewerNotice = pszNewerNotice;
}

CKoInstallFile::CComparison CKoInstallFile::Compare(const CFacts& facts)
{
    CComparison result;
    // Only a nonzero order settles the comparison; equal versions leave bVersionsUndecided true so
    // the next test may run.
    const auto decide = [&result](int nOrder) {
        if (nOrder != 0) {
            result.bSourceNewer = nOrder > 0;
            result.bVersionsUndecided = false;
        }
    };
    // Product versions are compared whenever the source has one, even if the destination's is
    // empty; file versions are tried only when both files have one.
    if (!facts.strSourceProductVersion.IsEmpty())
        decide(CompareVersionStrings(facts.strSourceProductVersion, facts.strDestinationProductVersion));
    if (result.bVersionsUndecided && !facts.strSourceFileVersion.IsEmpty() &&
        !facts.strDestinationFileVersion.IsEmpty())
        decide(CompareVersionStrings(facts.strSourceFileVersion, facts.strDestinationFileVersion));
    // Example: no versions, or equal ones, with the source written at 200 and the destination at
    // 100 gives bSourceNewer true while bVersionsUndecided stays true; equal times give false.
    if (result.bVersionsUndecided)
        result.bSourceNewer = facts.tSourceWrite > facts.tDestinationWrite;
    return result;
}

CKoInstallFile::EStep CKoInstallFile::StepFor(int nMode, const CComparison& comparison)
{
    switch (nMode) {
    case 0:
        // Mode 0 keeps the file only when a version comparison found the destination newer; mode 1
        // also keeps it when undecided versions leave an equal or older source date.
        return comparison.bSourceNewer || comparison.bVersionsUndecided ? EStep::Replace : EStep::Keep;
    case 1:
        return comparison.bSourceNewer ? EStep::Replace : EStep::Keep;
    case 2:
        return EStep::Replace;
    case 4:
        return EStep::AskUser;
    case 5:
        return comparison.bSourceNewer ? EStep::AskHook : EStep::NoticeThenAskHook;
    case 6:
        return EStep::AskHook;
    // Mode 3 and every value not listed keep the existing file.
    default:
        return EStep::Keep;
    }
}

CString CKoInstallFile::MakeBackupName(const CString& strFolder, const CString& strFileName,
                                       const std::function<bool(const CString&)>& exists)
{
    CString strBase = strFolder;
    if (!strBase.IsEmpty() && strBase[strBase.GetLength() - 1] != '\\')
        strBase += '\\';
    strBase += strFileName;
    CString strName = strBase + ".bak";
    // Example: with "app.dll.bak" and "app.dll.bak1" present, the loop stops at "app.dll.bak2".
    for (int n = 1; n <= 2000 && exists(strName); ++n)
        strName.Format("%s.bak%d", strBase.GetString(), n);
    return strName;
}
