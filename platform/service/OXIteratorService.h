// The installed services: opens the service control manager, lists every service (drivers too)
// in the order the manager gives them, and opens one of them for control.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/service/OXService.h"

class COXIteratorService {
public:
    struct Entry {
        std::string strServiceName;
        std::string strDisplayName;
    };

    COXIteratorService() = default;
    ~COXIteratorService();
    COXIteratorService(const COXIteratorService&) = delete;
    COXIteratorService& operator=(const COXIteratorService&) = delete;

    // Opens the manager with the access asked for (listing is always asked) and reads the list;
    // false when the manager does not open. A list that cannot be read leaves no entries.
    bool Open(DWORD dwAccess = SC_MANAGER_CONNECT);
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // The manager's handle, for creating services; null before Open.
    SC_HANDLE GetManager() const { return m_hManager; }
    // Opens the entry's service with the access asked for.
    bool OpenService(const Entry& entry, DWORD dwAccess, COXService& service) const;

private:
    void ReadEntries();

    SC_HANDLE m_hManager = nullptr;
    std::vector<Entry> m_entries;
};
