// The system library's utility classes over the real system: restore points through the tests'
// restore client stand-in (kv_system_probe.dll) and a missing library, the restart's privilege
// step (the restart request itself is replaced) and the rights facts.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/util/SystemRestoreSetUp.h"
#include "tests/util/SystemWinTestSupport.h"
#include "util/KoProcessList.h"
#include "util/KoSystemRestart.h"
#include "util/KoSystemRestore.h"
#include "util/KoUserRights.h"

namespace {

using LastRequestFn = void (*)(DWORD*, DWORD*, INT64*, char*);

// The probe DLL, held loaded for the test so that it keeps the last request between the class's
// own loads.
class ProbeLibrary {
public:
    // m_path is declared before m_hModule, so it is set before LoadLibraryA reads it in this
    // initializer list.
    ProbeLibrary() : m_path(TestProgramFolder() + "kv_system_probe.dll"), m_hModule(::LoadLibraryA(m_path.c_str())) {}
    ~ProbeLibrary()
    {
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
        // The probe reads these variables from this process. Clearing them gives the next test the
        // probe's defaults again.
        for (const char* pszName : {"KV_PROBE_RESTORE_STATUS", "KV_PROBE_RESTORE_SET", "KV_PROBE_REMOVE"})
            ::SetEnvironmentVariableA(pszName, nullptr);
    }
    ProbeLibrary(const ProbeLibrary&) = delete;
    ProbeLibrary& operator=(const ProbeLibrary&) = delete;

    const std::string& Path() const { return m_path; }
    // strnlen bounds the text to the 64-byte buffer, so a description that fills the buffer
    // without a terminator still reads correctly.
    std::string LastDescription(INT64* pSequence = nullptr) const
    {
        const auto pfnLast = reinterpret_cast<LastRequestFn>(
            reinterpret_cast<void*>(::GetProcAddress(m_hModule, "ProbeLastRestoreRequest")));
        DWORD dwEvent = 0, dwType = 0;
        INT64 nSequence = 0;
        char szDescription[64] = {};
        pfnLast(&dwEvent, &dwType, &nSequence, szDescription);
        if (pSequence != nullptr)
            *pSequence = nSequence;
        return std::string(szDescription, strnlen(szDescription, sizeof szDescription));
    }
    bool IsLoaded() const { return m_hModule != nullptr; }

private:
    std::string m_path;
    HMODULE m_hModule;
};

TEST(SystemRestoreWin, RequestsReachTheServiceAndItsStatusComesBack)
{
    // Declared first, so the settings key outlives both the probe and the restore object.
    const SystemRestoreSetUp setUp;
    ProbeLibrary probe;
    ASSERT_TRUE(probe.IsLoaded());
    CKoSystemRestore restore(probe.Path().c_str());
    EXPECT_TRUE(restore.IsAvailable());

    const std::string longText(70, 'd');
    // The 73-character description is longer than what the record keeps.
    EXPECT_TRUE(restore.SetRestorePoint(100, 0, 41, (std::string("abc") + longText).c_str()));
    INT64 nSequence = 0;
    EXPECT_EQ(probe.LastDescription(&nSequence), "abc" + std::string(59, 'd'));  // 62 characters kept
    EXPECT_EQ(nSequence, 41);
    EXPECT_EQ(restore.m_nStatus, 0);
    EXPECT_EQ(restore.m_nSequenceNumber, 42);

    ::SetEnvironmentVariableA("KV_PROBE_RESTORE_STATUS", "70");  // 112, the disk is full
    EXPECT_FALSE(restore.SetRestorePoint(100, 0, 7, "full"));
    EXPECT_EQ(restore.m_nStatus, 112);
    ::SetEnvironmentVariableA("KV_PROBE_RESTORE_STATUS", "0");
    ::SetEnvironmentVariableA("KV_PROBE_RESTORE_SET", "0");
    // A set entry answering 0 fails the call even though the status record reports no error.
    EXPECT_FALSE(restore.SetRestorePoint(100, 0, 7, "refused without a number"));
    EXPECT_EQ(restore.m_nStatus, 0);

    EXPECT_EQ(restore.RemoveRestorePoint(3), 0);
    ::SetEnvironmentVariableA("KV_PROBE_REMOVE", "424");  // 1060
    EXPECT_EQ(restore.RemoveRestorePoint(3), 1060);
}

// Wine carries a restore client whose remove entry cannot be called; System Restore is not set up.
TEST(SystemRestoreWin, WithoutSystemRestoreTheLibraryIsNotUsed)
{
    ProbeLibrary probe;
    // Without the settings key, even the working probe is not used: setting a point fails and
    // removing one returns 0.
    for (const char* pszLibrary : {"srclient.dll", probe.Path().c_str()}) {
        CKoSystemRestore restore(pszLibrary);
        EXPECT_FALSE(restore.IsAvailable()) << pszLibrary;
        EXPECT_FALSE(restore.SetRestorePoint(100, 0, 1, "nothing")) << pszLibrary;
        EXPECT_EQ(restore.RemoveRestorePoint(1), 0) << pszLibrary;
    }
}

TEST(SystemRestoreWin, AMissingLibraryLeavesEverythingAsItWas)
{
    const SystemRestoreSetUp setUp;
    CKoSystemRestore restore("kv-no-such-restore-client.dll");
    // Non-zero values set beforehand show that the failed call writes neither field.
    restore.m_nStatus = 5;
    restore.m_nSequenceNumber = 9;
    EXPECT_FALSE(restore.IsAvailable());
    EXPECT_FALSE(restore.SetRestorePoint(100, 0, 1, "nothing"));
    EXPECT_EQ(restore.m_nStatus, 5);
    EXPECT_EQ(restore.m_nSequenceNumber, 9);
    EXPECT_EQ(restore.RemoveRestorePoint(1), 0);
}

// Returns false if the token cannot be opened. bEnabled starts FALSE, so a check that writes
// nothing also reads as disabled.
bool ShutdownPrivilegeEnabled()
{
    HANDLE hToken = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken))
        return false;
    LUID luid;
    ::LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &luid);
    PRIVILEGE_SET set = {};
    set.PrivilegeCount = 1;
    set.Privilege[0].Luid = luid;
    BOOL bEnabled = FALSE;
    ::PrivilegeCheck(hToken, &set, &bEnabled);
    ::CloseHandle(hToken);
    return bEnabled != FALSE;
}

// The machine's restart with the request itself replaced: the version query and the privilege
// step are the real ones.
class RestartWithoutRequest : public CKoWindowsRestart {
public:
    RestartWithoutRequest() : CKoWindowsRestart(nullptr, "text", "caption") {}
    int nRequests = 0;

protected:
    // The first request is refused and the second granted, so Restart goes once through the retry
    // question, which always says yes.
    bool RequestRestart() override { return ++nRequests == 2; }
    bool AskRetry() override { return true; }
};

TEST(SystemRestartWin, EnablesTheShutdownPrivilegeBeforeTheRequest)
{
    RestartWithoutRequest restart;
    EXPECT_EQ(restart.Restart(), CKoSystemRestart::kRequested);
    EXPECT_EQ(restart.nRequests, 2);
    // Read after Restart, from the process token, which keeps the privilege once it has been
    // enabled.
    EXPECT_TRUE(ShutdownPrivilegeEnabled());
}

// The public answers must equal the pure decisions applied to the facts read from this system.
TEST(UserRightsWin, AnswersFollowTheFacts)
{
    const KoUserRightsFacts facts = QueryUserRightsFacts();
    EXPECT_TRUE(facts.bVersionKnown);
    EXPECT_EQ(facts.nPlatform, 2);
    EXPECT_EQ(IsUserAdministrator(), DecideUserAdministrator(facts));
    EXPECT_EQ(IsUserAdministratorLimited(), DecideUserAdministratorLimited(facts));
    EXPECT_FALSE(IsUserAdministrator() && IsUserAdministratorLimited());
}

TEST(ProcessListWin, HoldsTheOwnProcessWithItsModulePath)
{
    std::vector<std::uint32_t> ids;
    ASSERT_EQ(TakeProcessSnapshot(ids), ProcessSnapshotResult::kTaken);
    EXPECT_NE(std::find(ids.begin(), ids.end(), ::GetCurrentProcessId()), ids.end());
    CString strPath;
    ASSERT_TRUE(GetProcessImagePath(::GetCurrentProcessId(), strPath));
    char szModule[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    EXPECT_STREQ(strPath, szModule);
    // An id not expected to name any process must report that it could not be opened.
    EXPECT_EQ(TerminateProcessById(0xFFFFFFF0u), TerminateResult::kNotOpened);
}

}  // namespace
