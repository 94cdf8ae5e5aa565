// Windows services for scripts: finds an installed service by its service name or its display
// name, names its state, starts, stops, pauses, continues and deletes it, and creates services.
//
// A service matches when its service name equals the given service name, or else when its
// display name equals the given display name, both without regard to case (an empty given name
// matches nothing); the first match in the manager's list wins.
//
// Results of the state changes: 0 done or nothing to do, 1 the service control manager did not
// open, 2 the service's state could not be read, 3 no such service, 4 the system refused.
// The operations work on Windows; the rules below them are portable.
#pragma once

#include <string>
#include <vector>

#include "platform/classlib/text.h"

class CKoNTServiceManager {
public:
    enum Result : int {
        kDone = 0,
        kManagerNotOpened = 1,
        kStateNotRead = 2,
        kNotFound = 3,  // Create: a failure not listed below
        kRefused = 4,   // Create: access denied
        kCircularDependency = 5,
        kDuplicateName = 6,
        kInvalidHandle = 7,
        kInvalidName = 8,
        kInvalidParameter = 9,
        kInvalidAccount = 10,
        kServiceExists = 11,
    };
    enum Operation : int { kStop = 0, kPause = 1, kContinue = 2, kDelete = 3, kStart = 4 };

    // What Create is given, before the rules below are applied.
    struct NewService {
        CString strProgramPath;
        CString strServiceName;
        CString strDisplayName;
        int nServiceType = 0;
        bool bInteractive = false;
        int nStartType = 3;
        int nErrorControl = 1;
        CString strLoadOrderGroup;
        CString strDependencies;  // names separated by ";;"
        CString strAccount;
        CString strPassword;
    };

    virtual ~CKoNTServiceManager() = default;

    // Empties the state text, then fills it with the matching service's state word, "NOT_FOUND"
    // when none matches, or "" for a state without a word. 1 when the manager does not open; 2
    // when a match's state cannot be read (the search goes on with the next match).
    int QueryState(const char* pszDisplayName, const char* pszServiceName, CString& strState);

    // Each is skipped (0) when the service is already where it leads: stop when stopped or
    // stopping, pause when paused or pausing, continue and start when running or starting.
    // Deleting a service that does not exist gives 0.
    int Start(const char* pszDisplayName, const char* pszServiceName, const char* pszArguments);
    int Stop(const char* pszDisplayName, const char* pszServiceName);
    int Pause(const char* pszDisplayName, const char* pszServiceName);
    int Continue(const char* pszDisplayName, const char* pszServiceName);
    int Delete(const char* pszDisplayName, const char* pszServiceName);

    // After a stop: reads the matching service's state up to nSeconds times, one second apart,
    // until it is stopped (or cannot be read), then once more. False when that last read shows a
    // state other than stopped; true otherwise, also when no service matches.
    bool WaitUntilStopped(const char* pszDisplayName, const char* pszServiceName, int nSeconds);

    // Creates the service with full access; kServiceExists, and nothing changed, when a service
    // of that service name or display name exists. The tag that the system assigns in a
    // load-order group is stored in nTag.
    int Create(const NewService& service, unsigned long& nTag);

    // The rules, portable.
    // "STOPPED" ... "PAUSED" for the system's state codes 1 to 7; "" for any other.
    static const char* StateWord(unsigned long nState);
    // The start arguments: ";" trimmed from both ends, split at ";;", at most kMaxStartArguments.
    static constexpr int kMaxStartArguments = 50;
    static std::vector<std::string> SplitStartArguments(const char* pszArguments);
    // The system's dependency list ("a;;b" -> "a\0b\0\0"); empty for an empty text. False when
    // the text is not shorter than kMaxDependencyBytes.
    static constexpr int kMaxDependencyBytes = 2048;
    static bool MakeDependencyList(const char* pszDependencies, std::string& list);
    // The program path quoted when it holds a blank or a tab and does not start with a quote, so
    // that the system cannot take a shorter part of it for the program.
    static CString QuoteProgramPath(const char* pszPath);
    // "\" and "/" made "_", cut to 256 characters.
    static CString CleanServiceName(const char* pszName);
    // 1 shared process (0x20), 2 kernel driver (0x1), 3 file-system driver (0x2), else own
    // process (0x10); the interactive flag adds 0x100 to the process types.
    static unsigned long MapServiceType(int nType, bool bInteractive);
    // 0, 1, 2 and 4 kept, else 3.
    static unsigned long MapStartType(int nStartType);
    // 0, 2 and 3 kept, else 1.
    static unsigned long MapErrorControl(int nErrorControl);
    // The result for a system error of the creation.
    static int ClassifyCreateError(unsigned long nError);
    // True when the account is given and is not "LocalSystem" (any case).
    static bool UsesAccount(const char* pszAccount);

protected:
    int ControlService(const char* pszDisplayName, const char* pszServiceName, int nOperation,
                       const char* pszArguments);
};
