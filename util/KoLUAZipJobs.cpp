/*
 * Wraps two blocking zip-kit runs, extraction and adding, each built around a command struct that
 * the constructor fills once and the setters then patch field by field. Setters copy names and
 * passwords into fixed buffers; a value that does not fit records a kit error code, and the next
 * run returns that code without calling the kit. Each run joins the file patterns into one quoted
 * list, points the command at it only for the length of the call, and clears the pointer
 * afterwards. The kit's status callbacks reach the virtual OnProgress through ReportTo, and
 * extraction also collects the member names the kit refuses.
 */
#include "util/KoLUAZipJobs.h"

#include <algorithm>
#include <cstring>

namespace {

// The folder separators of the system, its own first.
#ifdef _WIN32
constexpr char kSeparators[] = "\\/";
#else
constexpr char kSeparators[] = "/";
#endif

// Copies the text into a buffer of `size` bytes; FALSE (buffer emptied) when it does not fit.
BOOL CopyToBuffer(char* pBuffer, size_t size, LPCTSTR lpszText)
{
    const char* pszText = lpszText ? lpszText : "";
    const size_t length = std::strlen(pszText);
    // The terminator needs a byte of its own, so a 260-byte buffer takes at most 259 characters; a
    // null text copies as empty.
    if (length >= size) {
        pBuffer[0] = '\0';
        return FALSE;
    }
    std::memcpy(pBuffer, pszText, length + 1);
    return TRUE;
}

CString QuotedList(const CStringList& specs)
{
    CString list;
    for (POSITION pos = specs.GetHeadPosition(); pos;)
        list += " \"" + specs.GetNext(pos) + "\"";
    list.Trim(' ');
    return list;
}

// The kit's status reports: selector 0 for the per-item report, 1 for the progress within an item.
// A hook answer of 0 cancels (the kit stops on a nonzero answer).
template <class JOB, int SELECTOR>
int32_t ReportTo(const char* item, int32_t percent, void* userData)
{
    // With no job to report to, 0 is returned, which lets the kit go on.
    if (!userData)
        return 0;
    const CString strItem(item ? item : "");
    // Inverts the hook's answer into the kit's convention: a hook answer of 0 becomes 1, which
    // stops the kit.
    return static_cast<JOB*>(userData)->OnProgress(strItem, percent, SELECTOR) == 0 ? 1 : 0;
}

} // namespace

CKoLUAUnzipFiles::CKoLUAUnzipFiles()
    : m_szZipFile(), m_szDestination(), m_bNoFolderNames(0), m_bRecurse(0), m_nOverwriteMode(1),
      m_fileSpecs(10), m_bPassword(0), m_szPassword(), m_nRefusedSetting(0)
{
    // Runs after the initializers, because it reads m_bRecurse and m_bPassword to fill the
    // command.
    FillCommand();
}

CKoLUAUnzipFiles::~CKoLUAUnzipFiles() = default;

void CKoLUAUnzipFiles::FillCommand()
{
    // Zeroing first leaves every flag that is not named below off, including the folder-name flag,
    // which matches m_bNoFolderNames being 0.
    std::memset(&m_cmd, 0, sizeof m_cmd);
    m_cmd.unzipStructSize = UNZIPCMD_STRUCT_SIZE;
    m_cmd.function = UNZIP_EXTRACT;
    m_cmd.lpszZIPFile = m_szZipFile;
    m_cmd.lpszDestination = m_szDestination;
    // Not quiet: the kit's notes tell which members it refused.
    m_cmd.quietFlag = 0;
    // Update and overwrite both set match the default overwrite mode 1.
    m_cmd.updateFlag = 1;
    m_cmd.overWriteFlag = 1;
    m_cmd.recurseFlag = m_bRecurse;
    m_cmd.lpMajorStatus = &ReportTo<CKoLUAUnzipFiles, 0>;
    m_cmd.lpMajorUserData = this;
    m_cmd.lpMinorStatus = &ReportTo<CKoLUAUnzipFiles, 1>;
    m_cmd.lpMinorUserData = this;
    m_cmd.lpMessageDisplay = &CKoLUAUnzipFiles::OnKitMessage;
    m_cmd.lpMessageDisplayData = this;
    if (m_bPassword) {
        m_cmd.decryptFlag = 1;
        m_cmd.lpszDecryptCode = m_szPassword;
    }
}

BOOL CKoLUAUnzipFiles::SetZipFile(LPCTSTR lpszZipFile)
{
    if (CopyToBuffer(m_szZipFile, sizeof m_szZipFile, lpszZipFile))
        return TRUE;
    m_nRefusedSetting = ZK_BAD_NAME;
    return FALSE;
}

BOOL CKoLUAUnzipFiles::SetDestination(LPCTSTR lpszDestination)
{
    CString strDestination(lpszDestination ? lpszDestination : "");
    // Every trailing separator is stripped and one is added back, so "C:\out\\/" becomes
    // "C:\out\"; an empty destination becomes a lone separator.
    strDestination.TrimRight(kSeparators);
    strDestination += kSeparators[0];
    if (CopyToBuffer(m_szDestination, sizeof m_szDestination, strDestination))
        return TRUE;
    m_nRefusedSetting = ZK_BAD_NAME;
    return FALSE;
}

void CKoLUAUnzipFiles::SetRecurse(BOOL bRecurse)
{
    m_bRecurse = bRecurse ? 1 : 0;
    m_cmd.recurseFlag = m_bRecurse;
}

void CKoLUAUnzipFiles::SetUseFolderNames(BOOL bUseFolderNames)
{
    m_bNoFolderNames = bUseFolderNames ? 0 : 1;
    m_cmd.noDirectoryNamesFlag = m_bNoFolderNames;
}

void CKoLUAUnzipFiles::SetOverwriteMode(int nMode)
{
    m_nOverwriteMode = nMode;
    m_cmd.freshenFlag = 0;
    // Mode 1 sets update and overwrite, mode 2 sets overwrite only, and any other mode clears
    // both; freshen is always cleared.
    m_cmd.updateFlag = nMode == 1 ? 1 : 0;
    m_cmd.overWriteFlag = nMode == 1 || nMode == 2 ? 1 : 0;
}

void CKoLUAUnzipFiles::AddFileSpec(LPCTSTR lpszSpec)
{
    m_fileSpecs.AddTail(CString(lpszSpec ? lpszSpec : ""));
}

BOOL CKoLUAUnzipFiles::SetPassword(LPCTSTR lpszPassword)
{
    // Decryption is switched on before the copy, so a refused password still leaves it on; the
    // refusal code then stops the run before the kit is called.
    m_bPassword = 1;
    m_cmd.decryptFlag = 1;
    m_cmd.lpszDecryptCode = m_szPassword;
    if (CopyToBuffer(m_szPassword, sizeof m_szPassword, lpszPassword))
        return TRUE;
    m_nRefusedSetting = ZK_BAD_PASSWORD;
    return FALSE;
}

CString CKoLUAUnzipFiles::BuildFileList() const
{
    return QuotedList(m_fileSpecs);
}

int CKoLUAUnzipFiles::Extract()
{
    // Cleared first, so the list holds only this run's refusals; it also stays empty when a
    // refused setting ends the run early.
    m_refused.RemoveAll();
    if (m_nRefusedSetting != 0)
        return m_nRefusedSetting;
    const CString strList = BuildFileList();
    // strList lives until the function returns, so the pointer stays valid for the whole ZkUnzip
    // call and is cleared before the string goes away.
    m_cmd.lpszFilespec = strList;
    const int nResult = ZkUnzip(&m_cmd);
    m_cmd.lpszFilespec = nullptr;
    return nResult;
}

int CKoLUAUnzipFiles::OnProgress(LPCTSTR, int, int)
{
    return 1;
}

int32_t CKoLUAUnzipFiles::OnKitMessage(int32_t, const char*, const char* item, int32_t code,
                                       uint32_t, uint32_t, void* userData)
{
    // Only messages with the bad-name code are collected; the answer 0 is returned for every
    // message.
    if (userData && code == ZK_BAD_NAME)
        static_cast<CKoLUAUnzipFiles*>(userData)->m_refused.AddTail(CString(item ? item : ""));
    return 0;
}

CKoLUAZipFiles::CKoLUAZipFiles()
    : m_fileSpecs(10), m_szZipFile(), m_bPassword(0), m_szPassword(), m_bIncludeFolderNames(0),
      m_nCompressionLevel(5), m_nRefusedSetting(0)
{
    FillCommand();
}

CKoLUAZipFiles::~CKoLUAZipFiles() = default;

void CKoLUAZipFiles::FillCommand()
{
    std::memset(&m_cmd, 0, sizeof m_cmd);
    m_cmd.zipStructSize = ZIPCMD_STRUCT_SIZE;
    m_cmd.function = ZIP_ADD;
    m_cmd.lpszZIPFile = m_szZipFile;
    // Compression starts at level 5, and with folder names and folder entries both off, which
    // matches m_bIncludeFolderNames being 0.
    m_cmd.compFactor = m_nCompressionLevel;
    m_cmd.noDirectoryNamesFlag = 1;
    m_cmd.noDirectoryEntriesFlag = 1;
    m_cmd.lpMajorStatus = &ReportTo<CKoLUAZipFiles, 0>;
    m_cmd.lpMajorUserData = this;
    m_cmd.lpMinorStatus = &ReportTo<CKoLUAZipFiles, 1>;
    m_cmd.lpMinorUserData = this;
    if (m_bPassword) {
        m_cmd.encryptFlag = 1;
        m_cmd.lpszEncryptCode = m_szPassword;
    }
}

BOOL CKoLUAZipFiles::SetZipFile(LPCTSTR lpszZipFile)
{
    if (CopyToBuffer(m_szZipFile, sizeof m_szZipFile, lpszZipFile))
        return TRUE;
    m_nRefusedSetting = ZK_BAD_NAME;
    return FALSE;
}

BOOL CKoLUAZipFiles::SetPassword(LPCTSTR lpszPassword)
{
    m_bPassword = 1;
    m_cmd.encryptFlag = 1;
    m_cmd.lpszEncryptCode = m_szPassword;
    if (CopyToBuffer(m_szPassword, sizeof m_szPassword, lpszPassword))
        return TRUE;
    m_nRefusedSetting = ZK_BAD_PASSWORD;
    return FALSE;
}

void CKoLUAZipFiles::SetIncludeFolderNames(BOOL bInclude)
{
    m_bIncludeFolderNames = bInclude ? 1 : 0;
    // Folder entries follow the folder-name setting, so both are either stored or left out
    // together.
    m_cmd.noDirectoryNamesFlag = m_bIncludeFolderNames ? 0 : 1;
    m_cmd.noDirectoryEntriesFlag = m_cmd.noDirectoryNamesFlag;
    if (m_bIncludeFolderNames)
        m_cmd.wZipSubOptions |= ZIP_SUB_RELATIVE_FOLDERS;
}

void CKoLUAZipFiles::SetRecurse(BOOL bRecurse)
{
    m_cmd.recurseFlag = bRecurse ? 1 : 0;
}

void CKoLUAZipFiles::AddFileSpec(LPCTSTR lpszSpec)
{
    m_fileSpecs.AddTail(CString(lpszSpec ? lpszSpec : ""));
}

void CKoLUAZipFiles::ClearFileSpecs()
{
    m_fileSpecs.RemoveAll();
}

void CKoLUAZipFiles::SetCompressionLevel(int nLevel)
{
    // Out-of-range levels are pulled to the nearest bound: 12 becomes 9, and -3 becomes 0.
    m_nCompressionLevel = std::clamp(nLevel, 0, 9);
    m_cmd.compFactor = m_nCompressionLevel;
}

CString CKoLUAZipFiles::BuildFileList() const
{
    return QuotedList(m_fileSpecs);
}

int CKoLUAZipFiles::Add()
{
    if (m_nRefusedSetting != 0)
        return m_nRefusedSetting;
    const CString strList = BuildFileList();
    // As in Extract, the list is pointed to only while the kit runs.
    m_cmd.lpszItemList = strList;
    const int nResult = ZkZip(&m_cmd);
    m_cmd.lpszItemList = nullptr;
    return nResult;
}

int CKoLUAZipFiles::OnProgress(LPCTSTR, int, int)
{
    return 1;
}
