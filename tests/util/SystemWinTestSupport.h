// Shared pieces of the Windows system tests: the folder of the test programs and a temporary
// folder that each test makes and removes.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

// The folder of the running test program, with a trailing backslash; the build puts the small
// helper programs beside it.
inline std::string TestProgramFolder()
{
    char szPath[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH - 1);
    std::string path(szPath);
    return path.substr(0, path.find_last_of('\\') + 1);
}

class TemporaryFolder {
public:
    explicit TemporaryFolder(const char* pszName)
    {
        char szTemp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, szTemp);
        m_path = std::string(szTemp) + pszName + "-" + std::to_string(::GetCurrentProcessId());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder's path joined with a name, in native form.
    std::string Path(const std::string& name = std::string()) const
    {
        return name.empty() ? m_path : m_path + "\\" + name;
    }

private:
    std::string m_path;
};
