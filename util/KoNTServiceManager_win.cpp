// The service manager's operations over the service control manager.
#include <windows.h>

#include <cstring>

#include "platform/service/OXIteratorService.h"
#include "util/KoNTServiceManager.h"

namespace {

using Entry = COXIteratorService::Entry;

// Carries out the service manager's lookups and state changes over the iterator service. Each
// operation opens the service control manager, walks its entry list for the first entry whose
// service name or display name matches without regard to case, and opens that entry with only the
// access the step needs. A state change first reads the state with query access and skips the
// change when the service is already where it leads. Otherwise it reopens the entry with the
// operation's own access and acts. Create checks for an existing match through QueryState before
// it fills a configuration from the header's rules and opens a manager with the create right.
bool EqualNoCase(const std::string& name, const char* pszGiven)
{
    return pszGiven != nullptr && *pszGiven != '\0' && ::_stricmp(name.c_str(), pszGiven) == 0;
}

bool Matches(const Entry& entry, const char* pszDisplayName, const char* pszServiceName)
{
    // The service name is tried first. A null or empty given name never matches, so passing "" for
    // one name searches by the other alone.
    return EqualNoCase(entry.strServiceName, pszServiceName) || EqualNoCase(entry.strDisplayName, pszDisplayName);
}

const Entry* FindFirstMatch(const COXIteratorService& services, const char* pszDisplayName,
                            const char* pszServiceName)
{
    for (const Entry& entry : services.GetEntries()) {
        if (Matches(entry, pszDisplayName, pszServiceName))
            return &entry;
    }
    return nullptr;
}

// Opens the entry's service for reading its state and reads it.
bool OpenAndQuery(const COXIteratorService& services, const Entry& entry, COXService& service, DWORD& dwState)
{
    // The state is read only when the open succeeded, and false covers both failures, so callers
    // cannot tell an unopened service from an unreadable state.
    return services.OpenService(entry, SERVICE_QUERY_STATUS, service) && service.QueryState(dwState);
}

DWORD AccessFor(int nOperation)
{
    // Start is the default, so any operation number outside 0 to 3 is opened with start access,
    // and Act starts it.
    switch (nOperation) {
    case CKoNTServiceManager::kStop:
        return SERVICE_STOP;
    case CKoNTServiceManager::kPause:
    case CKoNTServiceManager::kContinue:
        return SERVICE_PAUSE_CONTINUE;
    case CKoNTServiceManager::kDelete:
        return DELETE;
    default:
        return SERVICE_START;
    }
}

// True when the service is already where the operation leads.
bool IsAlreadyThere(int nOperation, DWORD dwState)
{
    // Pending states count as arrived, so a second stop while stopping gives 0 without sending
    // another control. Delete falls to the default and is never skipped.
    switch (nOperation) {
    case CKoNTServiceManager::kStop:
        return dwState == SERVICE_STOPPED || dwState == SERVICE_STOP_PENDING;
    case CKoNTServiceManager::kPause:
        return dwState == SERVICE_PAUSED || dwState == SERVICE_PAUSE_PENDING;
    case CKoNTServiceManager::kContinue:
    case CKoNTServiceManager::kStart:
        return dwState == SERVICE_RUNNING || dwState == SERVICE_START_PENDING;
    default:
        return false;
    }
}

bool Act(COXService& service, int nOperation, const char* pszArguments)
{
    switch (nOperation) {
    case CKoNTServiceManager::kStop:
        return service.Control(SERVICE_CONTROL_STOP);
    case CKoNTServiceManager::kPause:
        return service.Control(SERVICE_CONTROL_PAUSE);
    case CKoNTServiceManager::kContinue:
        return service.Control(SERVICE_CONTROL_CONTINUE);
    case CKoNTServiceManager::kDelete:
        return service.Delete();
    default:
        return service.Start(CKoNTServiceManager::SplitStartArguments(pszArguments));
    }
}

}  // namespace

int CKoNTServiceManager::QueryState(const char* pszDisplayName, const char* pszServiceName, CString& strState)
{
    strState.Empty();
    COXIteratorService services;
    if (!services.Open())
        return kManagerNotOpened;
    int nResult = kDone;
    // Unlike ControlService, the search goes past a match whose state cannot be read. For example,
    // with two matches where the first is unreadable and the second is running, the result is
    // "RUNNING" and 0.
    for (const Entry& entry : services.GetEntries()) {
        if (!Matches(entry, pszDisplayName, pszServiceName))
            continue;
        COXService service;
        DWORD dwState = 0;
        if (OpenAndQuery(services, entry, service, dwState)) {
            strState = StateWord(dwState);
            return kDone;
        }
        nResult = kStateNotRead;
    }
    // Reached both when nothing matched (0) and when every match was unreadable (2), so the text
    // alone does not tell these cases apart.
    strState = "NOT_FOUND";
    return nResult;
}

int CKoNTServiceManager::ControlService(const char* pszDisplayName, const char* pszServiceName, int nOperation,
                                        const char* pszArguments)
{
    COXIteratorService services;
    if (!services.Open())
        return kManagerNotOpened;
    const Entry* pEntry = FindFirstMatch(services, pszDisplayName, pszServiceName);
    // A missing service counts as already deleted.
    if (pEntry == nullptr)
        return nOperation == kDelete ? kDone : kNotFound;
    COXService service;
    DWORD dwState = 0;
    // Only the first match is tried here; there is no fallback to later matches.
    if (!OpenAndQuery(services, *pEntry, service, dwState))
        return kStateNotRead;
    if (IsAlreadyThere(nOperation, dwState))
        return kDone;
    // A second handle is needed because the first carries query access only. A failed open and a
    // failed action both become kRefused.
    COXService control;
    if (!services.OpenService(*pEntry, AccessFor(nOperation), control) || !Act(control, nOperation, pszArguments))
        return kRefused;
    return kDone;
}

int CKoNTServiceManager::Start(const char* pszDisplayName, const char* pszServiceName, const char* pszArguments)
{
    return ControlService(pszDisplayName, pszServiceName, kStart, pszArguments);
}

int CKoNTServiceManager::Stop(const char* pszDisplayName, const char* pszServiceName)
{
    return ControlService(pszDisplayName, pszServiceName, kStop, "");
}

int CKoNTServiceManager::Pause(const char* pszDisplayName, const char* pszServiceName)
{
    return ControlService(pszDisplayName, pszServiceName, kPause, "");
}

int CKoNTServiceManager::Continue(const char* pszDisplayName, const char* pszServiceName)
{
    return ControlService(pszDisplayName, pszServiceName, kContinue, "");
}

int CKoNTServiceManager::Delete(const char* pszDisplayName, const char* pszServiceName)
{
    return ControlService(pszDisplayName, pszServiceName, kDelete, "");
}

bool CKoNTServiceManager::WaitUntilStopped(const char* pszDisplayName, const char* pszServiceName, int nSeconds)
{
    COXIteratorService services;
    // A manager that does not open, or a service that is missing or unreadable, counts as stopped,
    // so the caller does not wait on it.
    if (!services.Open())
        return true;
    const Entry* pEntry = FindFirstMatch(services, pszDisplayName, pszServiceName);
    COXService service;
    DWORD dwState = 0;
    if (pEntry == nullptr || !OpenAndQuery(services, *pEntry, service, dwState))
        return true;
    // With nSeconds 3 and a service that stops after 1.5 seconds, the reads at 0 s and 1 s show
    // running and sleep, and the read at 2 s breaks. With nSeconds 0 or less, only the final read
    // happens.
    for (int i = 0; i < nSeconds; ++i) {
        if (!service.QueryState(dwState) || dwState == SERVICE_STOPPED)
            break;
        ::Sleep(1000);
    }
    return !service.QueryState(dwState) || dwState == SERVICE_STOPPED;
}

int CKoNTServiceManager::Create(const NewService& newService, unsigned long& nTag)
{
    COXServiceConfig config;
    // The names are cleaned and cut before the existence check, so the check looks for the names
    // that will actually be created.
    config.strServiceName = CleanServiceName(newService.strServiceName);
    config.strDisplayName = newService.strDisplayName.Left(256);
    CString strState;
    // Errors 1 and 2 end Create before anything changes; an existing match whose state cannot be
    // read also ends here with 2.
    const int nFound = QueryState(config.strDisplayName.c_str(), config.strServiceName.c_str(), strState);
    if (nFound != kDone)
        return nFound;
    // Any match counts, even one whose state has no word ("").
    if (strState != "NOT_FOUND")
        return kServiceExists;
    if (!MakeDependencyList(newService.strDependencies, config.dependencies))
        return kInvalidParameter;
    config.strBinaryPath = QuoteProgramPath(newService.strProgramPath);
    config.dwServiceType = MapServiceType(newService.nServiceType, newService.bInteractive);
    config.dwStartType = MapStartType(newService.nStartType);
    config.dwErrorControl = MapErrorControl(newService.nErrorControl);
    config.strLoadOrderGroup = newService.strLoadOrderGroup;
    // For an empty account or "LocalSystem", the account and password stay unset, so a given
    // password is ignored.
    if (UsesAccount(newService.strAccount)) {
        config.strAccount = newService.strAccount;
        config.strPassword = newService.strPassword;
    }
    COXIteratorService manager;
    if (!manager.Open(SC_MANAGER_CREATE_SERVICE))
        return kManagerNotOpened;
    COXService service;
    // nTag goes in as the starting value and is written back only on success; on failure the
    // caller's value stays.
    DWORD dwTag = nTag;
    if (!service.Create(manager.GetManager(), config, &dwTag))
        return ClassifyCreateError(service.GetLastError());
    nTag = dwTag;
    return kDone;
}
