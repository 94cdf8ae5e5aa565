// Makes the test prefix look as if System Restore were set up (its settings key exists) for the
// lifetime of the object, so that the restore client stand-in is used; removes the key again when
// it made it.
#pragma once

#include <windows.h>

#include "util/KoSystemRestore.h"

class SystemRestoreSetUp {
public:
    SystemRestoreSetUp()
    {
        HKEY hKey;
        DWORD dwDisposition = 0;
        if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSystemRestoreKey, 0, nullptr, 0, KEY_READ, nullptr, &hKey,
                              &dwDisposition) == ERROR_SUCCESS) {
            ::RegCloseKey(hKey);
            m_bCreated = dwDisposition == REG_CREATED_NEW_KEY;
        }
    }
    ~SystemRestoreSetUp()
    {
        if (m_bCreated)
            ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kSystemRestoreKey);
    }
    SystemRestoreSetUp(const SystemRestoreSetUp&) = delete;
    SystemRestoreSetUp& operator=(const SystemRestoreSetUp&) = delete;

private:
    bool m_bCreated = false;
};
