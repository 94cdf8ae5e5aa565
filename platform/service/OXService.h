// One service of the service control manager: created, or opened by the service iterator, and
// then queried, controlled, started or deleted. Each call that the system refuses gives false and
// keeps the system's error number.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What a new service is made of. Empty texts are passed as none.
struct COXServiceConfig {
    std::string strBinaryPath;
    std::string strServiceName;
    std::string strDisplayName;
    DWORD dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    DWORD dwStartType = SERVICE_DEMAND_START;
    DWORD dwErrorControl = SERVICE_ERROR_NORMAL;
    std::string strLoadOrderGroup;  // given: the system assigns a tag in the group
    std::string dependencies;       // the system's list (names each ending in NUL, then NUL)
    std::string strAccount;         // empty: the local system account
    std::string strPassword;
};

class COXService {
public:
    COXService() = default;
    ~COXService();
    COXService(const COXService&) = delete;
    COXService& operator=(const COXService&) = delete;

    // Creates the service with full access in the manager's database and keeps it open; the tag
    // the system assigns is stored when a load-order group is given.
    bool Create(SC_HANDLE hManager, const COXServiceConfig& config, DWORD* pdwTag);
    // Opens the installed service of that name with the access asked for.
    bool Open(SC_HANDLE hManager, const char* pszServiceName, DWORD dwAccess);
    bool IsOpen() const { return m_hService != nullptr; }
    void Close();

    // The current state (SERVICE_STOPPED ... SERVICE_PAUSED).
    bool QueryState(DWORD& dwState);
    // Sends a control code (stop, pause, continue).
    bool Control(DWORD dwControl);
    // Starts the service with the arguments (none when the list is empty).
    bool Start(const std::vector<std::string>& arguments);
    // Marks the service for deletion; the system removes it once every handle is closed.
    bool Delete();

    // The system's error number of the last refused call, 0 before any.
    DWORD GetLastError() const { return m_dwLastError; }

private:
    bool Succeeded(BOOL bResult);

    SC_HANDLE m_hService = nullptr;
    DWORD m_dwLastError = 0;
};
