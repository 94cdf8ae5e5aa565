#include "util/KoTextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/classlib/file.h"
#include "util/ReplaceFile.h"

namespace {

constexpr unsigned int kPieceSize = 8192;

bool IsPathTooLong(const char* pszPath)
{
    return std::strlen(pszPath) >= static_cast<size_t>(CKoTextFile::kMaxPathLength);
}

// Reads the open file up to its first zero byte; false when it grew past the limit meanwhile.
bool ReadAll(CFile& file, CString& strText)
{
    char buffer[kPieceSize];
    for (;;) {
        const UINT nRead = file.Read(buffer, kPieceSize);
        if (nRead == 0)
            return true;
        if (static_cast<unsigned long long>(strText.GetLength()) + nRead > CKoTextFile::kMaxFileSize)
            return false;
        const void* pZero = std::memchr(buffer, 0, nRead);
        if (pZero != nullptr) {
            strText.Append(buffer, static_cast<int>(static_cast<const char*>(pZero) - buffer));
            return true;
        }
        strText.Append(buffer, static_cast<int>(nRead));
    }
}

}  // namespace

CKoTextFile::CKoTextFile() : m_lines(nullptr, ",", TRUE, FALSE) {}

int CKoTextFile::Load(const char* pszPath)
{
    m_strText.Empty();
    if (IsPathTooLong(pszPath))
        return loadCannotOpen;
    CString strText;
    int nResult = loadOK;
    try {
        CFile file;
        CFileException error;
        if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
            const bool bMissing = error.m_cause == CFileException::fileNotFound ||
                                  error.m_cause == CFileException::badPath;
            return bMissing ? loadMissing : loadCannotOpen;
        }
        if (file.GetLength() > kMaxFileSize || !ReadAll(file, strText))
            nResult = loadTooLarge;
        file.Close();
    } catch (const CFileException&) {
        return loadCannotOpen;
    }
    if (nResult != loadOK)
        return nResult;
    m_strPath = pszPath;
    SetText(strText);
    return loadOK;
}

int CKoTextFile::Save(const char* pszPath)
{
    const CString strPath = (pszPath == nullptr || *pszPath == '\0') ? m_strPath : CString(pszPath);
    if (strPath.IsEmpty() || IsPathTooLong(strPath))
        return 1;
    CKoFileBeside beside(strPath);
    if (!beside.IsMade())
        return 1;
    bool bWritten = false;
    try {
        CFile file;
        if (file.Open(beside.GetPath(), CFile::modeWrite | CFile::shareExclusive)) {
            file.Write(m_strText.GetString(), static_cast<UINT>(m_strText.GetLength()));
            file.Close();
            bWritten = true;
        }
    } catch (const CFileException&) {
        bWritten = false;
    }
    return bWritten && beside.Commit() ? 0 : 1;
}

int CKoTextFile::Append(const char* pszPath, const CString& strText)
{
    if (pszPath == nullptr || *pszPath == '\0' || IsPathTooLong(pszPath))
        return 1;
    // A file that is not there is made new, and only such a file is removed again when the
    // append fails: no empty file is left behind, and nobody else's file goes.
    const bool bCreated = CreateNewFile(pszPath);
    CFile file;
    ULONGLONG nOldLength = 0;
    bool bOpen = false;
    try {
        if (file.Open(pszPath, CFile::modeWrite | CFile::shareDenyWrite)) {
            nOldLength = file.SeekToEnd();
            bOpen = true;
        }
    } catch (const CFileException&) {
        file.Abort();
        bOpen = false;
    }
    if (!bOpen) {
        if (bCreated)
            std::remove(pszPath);
        return 1;
    }
    try {
        file.Write(strText.GetString(), static_cast<UINT>(strText.GetLength()));
        file.Flush();  // a failure shows here, while the file can still be cut back
        file.Close();
        return 0;
    } catch (const CFileException&) {
    }
    // Part of the text may be in the file: cut it back to its old length, or remove the file
    // this append made.
    try {
        file.SetLength(nOldLength);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
    }
    if (bCreated)
        std::remove(pszPath);
    return 1;
}

int CKoTextFile::TrimTrailingLineBreaks(const char* pszPath)
{
    if (pszPath == nullptr || *pszPath == '\0' || IsPathTooLong(pszPath))
        return 1;
    try {
        CFile file;
        if (!file.Open(pszPath, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                                    CFile::shareDenyWrite))
            return 1;
        // Walk back over the line breaks, a piece at a time, to the last other byte.
        ULONGLONG nEnd = file.GetLength();
        char buffer[kPieceSize];
        while (nEnd > 0) {
            const UINT nPiece = static_cast<UINT>(std::min<ULONGLONG>(nEnd, kPieceSize));
            file.Seek(static_cast<LONGLONG>(nEnd - nPiece), CFile::begin);
            if (file.Read(buffer, nPiece) != nPiece)
                return 1;
            UINT nKept = nPiece;
            while (nKept > 0 && (buffer[nKept - 1] == '\r' || buffer[nKept - 1] == '\n'))
                --nKept;
            nEnd -= nPiece - nKept;
            if (nKept > 0)
                break;
        }
        if (nEnd < file.GetLength())
            file.SetLength(nEnd);
        file.Close();
    } catch (const CFileException&) {
        return 1;
    }
    return 0;
}

void CKoTextFile::SetText(const CString& strText)
{
    m_strText = strText;
    if (!m_strText.IsEmpty())
        m_lines.SetString(m_strText, "\r\n", TRUE);
}
