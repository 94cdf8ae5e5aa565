// A temporary folder tree for the file job tests (Windows): files with contents and attributes,
// made fresh per test (in the temporary folder unless a folder is named) and removed afterwards
// whatever their attributes.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/UnixLinks_win.h"

class CFileJobTree {
public:
    CFileJobTree()
    {
        char szTemp[MAX_PATH + 1] = {};
        GetTempPathA(MAX_PATH, szTemp);
        char szName[MAX_PATH + 1] = {};
        GetTempFileNameA(szTemp, "kvj", 0, szName);
        DeleteFileA(szName);
        CreateDirectoryA(szName, nullptr);
        m_strRoot = szName;
    }
    // A tree in a new folder of that path (on a test's throw-away drive, for instance).
    explicit CFileJobTree(const std::string& strRoot) : m_strRoot(strRoot)
    {
        CreateDirectoryA(strRoot.c_str(), nullptr);
    }
    CFileJobTree(const CFileJobTree&) = delete;
    CFileJobTree& operator=(const CFileJobTree&) = delete;
    ~CFileJobTree()
    {
        // A tree with links goes on the Unix side, where no removal follows a link.
        if (m_bLinked)
            unixlinks::RemoveUnixTree(m_strRoot);
        else
            RemoveTree(m_strRoot);
    }

    // The full path of a relative one ("" gives the root).
    std::string At(const std::string& strRelative) const
    {
        return strRelative.empty() ? m_strRoot : m_strRoot + "\\" + strRelative;
    }
    void Folder(const std::string& strRelative) const
    {
        std::string strPath = m_strRoot;
        for (size_t nStart = 0; nStart <= strRelative.size();) {
            size_t nEnd = strRelative.find('\\', nStart);
            if (nEnd == std::string::npos)
                nEnd = strRelative.size();
            strPath += "\\" + strRelative.substr(nStart, nEnd - nStart);
            CreateDirectoryA(strPath.c_str(), nullptr);
            nStart = nEnd + 1;
        }
    }
    void File(const std::string& strRelative, const std::string& strData, DWORD dwAttributes = 0) const
    {
        const size_t nSlash = strRelative.rfind('\\');
        if (nSlash != std::string::npos)
            Folder(strRelative.substr(0, nSlash));
        HANDLE hFile = CreateFileA(At(strRelative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD dwWritten = 0;
        WriteFile(hFile, strData.data(), static_cast<DWORD>(strData.size()), &dwWritten, nullptr);
        CloseHandle(hFile);
        if (dwAttributes != 0)
            SetFileAttributesA(At(strRelative).c_str(), dwAttributes);
    }
    // A link to a folder of the tree, made on Wine's Unix side (tests/support/UnixLinks_win.h);
    // false when none could be made. The tree is then removed on the Unix side, which takes the
    // link away, never through it.
    bool Link(const std::string& strRelative, const std::string& strTargetRelative)
    {
        m_bLinked = true;
        return unixlinks::MakeUnixLink(At(strRelative), At(strTargetRelative));
    }
    // The file's data; "<missing>" when it cannot be opened.
    std::string Read(const std::string& strRelative) const
    {
        HANDLE hFile = CreateFileA(At(strRelative).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return "<missing>";
        std::string strData;
        char buffer[4096];
        DWORD dwRead = 0;
        while (ReadFile(hFile, buffer, sizeof(buffer), &dwRead, nullptr) && dwRead > 0)
            strData.append(buffer, dwRead);
        CloseHandle(hFile);
        return strData;
    }
    bool Exists(const std::string& strRelative) const
    {
        return GetFileAttributesA(At(strRelative).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    DWORD Attributes(const std::string& strRelative) const { return GetFileAttributesA(At(strRelative).c_str()); }
    // The number of entries (files and folders) in a folder of the tree.
    int CountEntries(const std::string& strRelative) const
    {
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA((At(strRelative) + "\\*").c_str(), &data);
        int nCount = 0;
        if (hFind == INVALID_HANDLE_VALUE)
            return 0;
        do {
            const std::string strName = data.cFileName;
            nCount += strName != "." && strName != "..";
        } while (FindNextFileA(hFind, &data));
        FindClose(hFind);
        return nCount;
    }
    // Sets the last-write time to a day of the year 2000 plus the seconds.
    void SetWriteTime(const std::string& strRelative, int nSeconds) const
    {
        SYSTEMTIME st = {2000, 6, 0, 15, 12, 0, 0, 0};
        FILETIME ft;
        SystemTimeToFileTime(&st, &ft);
        ULARGE_INTEGER value{{ft.dwLowDateTime, ft.dwHighDateTime}};
        value.QuadPart += static_cast<ULONGLONG>(nSeconds) * 10000000ULL;
        ft.dwLowDateTime = value.LowPart;
        ft.dwHighDateTime = value.HighPart;
        HANDLE hFile = CreateFileA(At(strRelative).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        SetFileTime(hFile, nullptr, nullptr, &ft);
        CloseHandle(hFile);
    }

private:
    static void RemoveTree(const std::string& strPath)
    {
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA((strPath + "\\*").c_str(), &data);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                const std::string strName = data.cFileName;
                if (strName == "." || strName == "..")
                    continue;
                const std::string strChild = strPath + "\\" + strName;
                SetFileAttributesA(strChild.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(strChild);
                else
                    DeleteFileA(strChild.c_str());
            } while (FindNextFileA(hFind, &data));
            FindClose(hFind);
        }
        RemoveDirectoryA(strPath.c_str());
    }

    std::string m_strRoot;
    bool m_bLinked = false;
};
