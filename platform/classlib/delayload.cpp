// The failure hook of the delay-loaded system libraries (delayload.h).
#include "platform/classlib/delayload.h"

#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"

// Declared with C linkage by the delay-load header; the C runtime's own (null) one is not linked.
PfnDliHook __pfnDliFailureHook2 = AfxDelayLoadFailed;

CString AfxDelayLoadFailureText(unsigned nNotify, const DelayLoadInfo& info)
{
    const char* pszDll = info.szDll != nullptr ? info.szDll : "?";
    CString strText;
    if (nNotify == dliFailLoadLib) {
        strText.Format("The system library %s could not be loaded (error %lu); the program cannot go on.", pszDll,
                       static_cast<unsigned long>(info.dwLastError));
    } else if (nNotify == dliFailGetProc) {
        CString strFunction;
        // A by-name import is reported by its name, and an ordinal import as '#' followed by the
        // number, e.g. ordinal 12 gives "#12".
        if (info.dlp.fImportByName)
            strFunction = info.dlp.szProcName != nullptr ? info.dlp.szProcName : "?";
        else
            strFunction.Format("#%lu", static_cast<unsigned long>(info.dlp.dwOrdinal));
        strText.Format("The system library %s has no function %s; the program cannot go on.", pszDll,
                       strFunction.GetString());
    }
    return strText;
}

FARPROC WINAPI AfxDelayLoadFailed(unsigned nNotify, PDelayLoadInfo pInfo)
{
    // A missing info block gets no message, and returning null leaves the failure to the
    // delay-load helper.
    if (pInfo == nullptr)
        return nullptr;
    const CString strText = AfxDelayLoadFailureText(nNotify, *pInfo);
    // Notices other than the two failures produce empty text and are passed back with null in the
    // same way.
    if (strText.IsEmpty())
        return nullptr;
    // Without a main window the box has no owner. MB_TASKMODAL still keeps the thread's top-level
    // windows from taking input while it shows. The exit code tells a missing module from a
    // missing function.
    CWnd* pMainWnd = AfxGetMainWnd();
    ::MessageBoxA(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr, strText, "Error",
                  MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ::TerminateProcess(::GetCurrentProcess(), nNotify == dliFailLoadLib ? ERROR_MOD_NOT_FOUND : ERROR_PROC_NOT_FOUND);
    return nullptr;
}
