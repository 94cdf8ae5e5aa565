/*
 * Keeps a log file that is never held open. Open prepares the file once and records whether it
 * could be opened. Write adds text to a pending buffer that Flush appends by reopening the file,
 * seeking to its end and closing it again. Write does nothing until logging is enabled, and Flush
 * writes nothing until Open has succeeded.
 */
#include "core/SetupLog.h"

#include <filesystem>
#include <system_error>

#include "platform/classlib/file.h"

namespace {

#ifdef _WIN32
// On Windows both separators end the folder part of the path.
constexpr const char* kSeparators = "\\/";
#else
constexpr const char* kSeparators = "/";
#endif

}  // namespace

bool CSetupLog::Open(const char* pszPath, bool bOverwrite, int& nError)
{
    nError = CFileException::none;
    m_strLogPath = pszPath;
    const std::string path = m_strLogPath.GetString();
    std::error_code ec;
    const size_t nSeparator = path.find_last_of(kSeparators);
    // A separator at position 0 is the root, which has no folder to create.
    if (nSeparator != std::string::npos && nSeparator > 0)
        std::filesystem::create_directories(path.substr(0, nSeparator), ec);  // a failure shows in the open
    if (std::filesystem::is_regular_file(path, ec))
        std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);

    CFile file;
    CFileException error;
    UINT nFlags = CFile::modeReadWrite | CFile::modeCreate | CFile::shareDenyNone;
    if (!bOverwrite)
        nFlags |= CFile::modeNoTruncate;
    m_bFileReady = file.Open(pszPath, nFlags, &error) != FALSE;
    if (!m_bFileReady) {
        nError = error.m_cause;
        return false;
    }
    // The handle is closed right away; the open served only to create or empty the file.
    file.Abort();
    return true;
}

void CSetupLog::Write(const char* pszText)
{
    if (!m_bLogEnabled)
        return;
    m_strPendingText += pszText;
    Flush();
}

bool CSetupLog::Flush()
{
    if (!m_bFileReady || m_strPendingText.IsEmpty())
        return true;
    CFile file;
    if (!file.Open(m_strLogPath, CFile::modeReadWrite | CFile::shareDenyNone))
        return false;
    try {
        file.SeekToEnd();
        file.Write(m_strPendingText.GetString(), static_cast<UINT>(m_strPendingText.GetLength()));
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;  // kept for the next flush
    }
    // The buffer is cleared only after a full write and close.
    m_strPendingText.Empty();
    return true;
}
