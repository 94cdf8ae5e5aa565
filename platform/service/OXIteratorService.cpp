/*
 * Lists the services known to the service control manager. Open connects with the requested access
 * plus the connect and enumerate rights, then ReadEntries fills m_entries with the service name
 * and display name of each Win32 service and driver. OpenService uses the manager handle to open
 * one listed entry into a COXService. Calling Open again replaces both the handle and the list.
 */
#include "platform/service/OXIteratorService.h"

COXIteratorService::~COXIteratorService()
{
    if (m_hManager != nullptr)
        ::CloseServiceHandle(m_hManager);
}

bool COXIteratorService::Open(DWORD dwAccess)
{
    if (m_hManager != nullptr)
        ::CloseServiceHandle(m_hManager);
    m_hManager = ::OpenSCManagerA(nullptr, nullptr, dwAccess | SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE);
    if (m_hManager == nullptr)
        return false;
    ReadEntries();
    return true;
}

void COXIteratorService::ReadEntries()
{
    m_entries.clear();
    // dwResume carries the enumeration position from one call to the next. Each round therefore
    // continues where the last one stopped.
    DWORD dwResume = 0;
    std::vector<BYTE> buffer(64 * 1024);
    for (;;) {
        DWORD dwNeeded = 0;
        DWORD dwCount = 0;
        const BOOL bDone = ::EnumServicesStatusA(m_hManager, SERVICE_WIN32 | SERVICE_DRIVER, SERVICE_STATE_ALL,
                                                 reinterpret_cast<ENUM_SERVICE_STATUSA*>(buffer.data()),
                                                 static_cast<DWORD>(buffer.size()), &dwNeeded, &dwCount, &dwResume);
        // Any error other than ERROR_MORE_DATA ends the walk, keeping the entries read so far.
        if (!bDone && ::GetLastError() != ERROR_MORE_DATA)
            return;
        const auto* pStatus = reinterpret_cast<const ENUM_SERVICE_STATUSA*>(buffer.data());
        for (DWORD i = 0; i < dwCount; ++i) {
            m_entries.push_back({pStatus[i].lpServiceName ? pStatus[i].lpServiceName : "",
                                 pStatus[i].lpDisplayName ? pStatus[i].lpDisplayName : ""});
        }
        // When more data remains and some entries fitted, the loop goes round again from dwResume
        // with the same buffer.
        if (bDone)
            return;
        // Not even one entry fitted: make room for the size the system asks.
        if (dwCount == 0) {
            // If the system asks for no more room than the buffer already has, a retry could not
            // make progress, so the walk stops.
            if (dwNeeded <= buffer.size())
                return;
            buffer.resize(dwNeeded);
        }
    }
}

bool COXIteratorService::OpenService(const Entry& entry, DWORD dwAccess, COXService& service) const
{
    return service.Open(m_hManager, entry.strServiceName.c_str(), dwAccess);
}
