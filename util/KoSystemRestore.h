// Restore points through the system's restore client library, loaded for each call and freed after
// it, so that the player runs where the library is missing (Windows only). The library is used only
// where System Restore is set up (its settings key exists): a system without it may still carry the
// library, with entries that cannot be called.
#pragma once

#include <cstdint>

// The restore-point request and the service's status record, laid out as the service reads and
// writes them (packed; the description holds at most 62 characters and the terminating zero).
#pragma pack(push, 1)
struct KoRestorePointRecord {
    std::uint32_t nEventType;
    std::uint32_t nRestorePointType;
    std::int64_t nSequenceNumber;
    char szDescription[64];
};
struct KoRestoreStatusRecord {
    std::uint32_t nStatus;
    std::int64_t nSequenceNumber;
};
#pragma pack(pop)

class CKoSystemRestore {
public:
    // The restore client library's file name; another name serves tests of a missing library.
    explicit CKoSystemRestore(const char* pszLibrary = "srclient.dll") : m_pszLibrary(pszLibrary) {}
    virtual ~CKoSystemRestore() = default;

    // True when System Restore is set up and the library loads and offers its set-restore-point
    // entry.
    bool IsAvailable() const;
    // Sets a restore point (the description cut to 62 characters). False when the library is not
    // available (the status fields keep their values) or the service reports a failure; after a
    // call, the status fields hold what the service handed back.
    bool SetRestorePoint(int nEventType, int nRestorePointType, std::int64_t nSequenceNumber,
                         const char* pszDescription);
    // The Windows error number the service's remove entry answers; 0 when System Restore is not set
    // up or the library or the entry is missing.
    int RemoveRestorePoint(int nSequenceNumber) const;

    // The service's status of the last call: its Windows error number and sequence number.
    int m_nStatus = 0;
    std::int64_t m_nSequenceNumber = 0;

    // The longest description the restore-point record holds.
    static constexpr int kMaxDescription = 62;

private:
    const char* m_pszLibrary;
};

// System Restore's settings key below the local machine.
inline constexpr const char* kSystemRestoreKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\SystemRestore";
