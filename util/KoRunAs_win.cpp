// The start-with-logon call, looked up at run time, and the access-list merge.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <string>

#include "util/KoRunAs.h"
#include "util/LoadedLibrary_win.h"
#include "util/ProcessWait.h"

namespace {

using CreateProcessWithLogonWProc = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPCWSTR, LPWSTR, DWORD,
                                                   LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION);

// The text in UTF-16 from the ANSI code page; empty when the conversion gives nothing.
std::wstring AnsiToWide(const CString& str)
{
    if (str.IsEmpty())
        return std::wstring();
    // The first call only counts the UTF-16 units; the second fills a buffer of exactly that size.
    const int nUnits = ::MultiByteToWideChar(CP_ACP, 0, str, str.GetLength(), nullptr, 0);
    if (nUnits <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(nUnits), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, str, str.GetLength(), wide.data(), nUnits);
    return wide;
}

// Empty texts are passed as null.
const wchar_t* OrNull(const std::wstring& str)
{
    return str.empty() ? nullptr : str.c_str();
}

} // namespace

int CKoRunAs::RunWithLogon(KoRunAsRequest* pRequest, bool bWait, DWORD* pExitCode)
{
    if (pRequest == nullptr) {
        // A null request is reported as error -1 with its own text, so GetLastErrorInfo does not
        // look it up as a system code.
        m_nLastError = -1;
        m_strLastError = "A bad pointer has been used.";
        return 0;
    }
    // The application is quoted in front of the arguments: C:\p.exe with /x gives "C:\p.exe" /x.
    // With no arguments a trailing blank remains.
    CString strCommandLine = CString("\"") + pRequest->strApplication + "\" " + pRequest->strCommandLine;
    const std::wstring user = AnsiToWide(pRequest->strUserName), domain = AnsiToWide(pRequest->strDomain),
                       password = AnsiToWide(pRequest->strPassword),
                       application = AnsiToWide(pRequest->strApplication),
                       folder = AnsiToWide(pRequest->strCurrentFolder);
    // This text is not const and is passed by its buffer, because the wide start-with-logon call
    // may write into its command line.
    std::wstring commandLine = AnsiToWide(strCommandLine);
    const CLoadedLibrary advapi("Advapi32.dll");
    // When the call is not found, nResult stays 0 and the last error is left as it was.
    const auto pCreate = advapi.Find<CreateProcessWithLogonWProc>("CreateProcessWithLogonW");
    int nResult = 0;
    if (pCreate != nullptr) {
        nResult = pCreate(OrNull(user), OrNull(domain), OrNull(password), pRequest->dwLogonFlags,
                          OrNull(application), commandLine.empty() ? nullptr : commandLine.data(),
                          pRequest->dwCreationFlags, pRequest->pEnvironment, OrNull(folder), &pRequest->startup,
                          &pRequest->process);
        if (!nResult) {
            // The system code is read at once, before other calls can change it.
            m_nLastError = static_cast<int>(::GetLastError());
            m_strLastError.Empty();
            FormatErrorText();
        } else {
            // The wait needs the process handle, so it comes before both handles are closed.
            // Afterwards the request still holds the handle values, but they are no longer open.
            if (bWait)
                WaitForProcessWithMessages(pRequest->process.hProcess, pExitCode);
            ::CloseHandle(pRequest->process.hProcess);
            ::CloseHandle(pRequest->process.hThread);
        }
    }
    return nResult;
}

void CKoRunAs::GetLastErrorInfo(int* pCode, CString* pText)
{
    if (pCode == nullptr || pText == nullptr)
        return;
    if (m_strLastError.IsEmpty())
        FormatErrorText();
    *pCode = m_nLastError;
    *pText = m_strLastError;
}

void CKoRunAs::FormatErrorText()
{
    char* pszMessage = nullptr;
    const DWORD dwLength = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(m_nLastError), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<char*>(&pszMessage), 0, nullptr);
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the message and stores its address
    // in pszMessage. That is why the pointer-to-pointer cast and the LocalFree below are needed.
    if (dwLength == 0 || pszMessage == nullptr) {
        m_strLastError = "Unknown error.";
    } else {
        CString strText(pszMessage, static_cast<int>(dwLength));
        // System messages end in a line break, so only the text before the first carriage return
        // is kept.
        const int nReturn = strText.Find('\r');
        m_strLastError = nReturn >= 0 ? strText.Left(nReturn) : strText;
    }
    if (pszMessage != nullptr)
        ::LocalFree(pszMessage);
}

bool ToAccessMode(int nMode, ACCESS_MODE& mode)
{
    // In the ACCESS_MODE enumeration NOT_USED_ACCESS is 0 and SET_AUDIT_FAILURE is 6, so this
    // check accepts exactly 0 to 6.
    if (nMode < NOT_USED_ACCESS || nMode > SET_AUDIT_FAILURE)
        return false;
    mode = static_cast<ACCESS_MODE>(nMode);
    return true;
}

DWORD SetFileAccessForSid(const char* pszPath, const char* pszSid, DWORD dwPermissions, DWORD dwInheritance,
                          ACCESS_MODE mode, TRUSTEE_TYPE trusteeType)
{
    if (pszSid == nullptr || *pszSid == '\0')
        return ERROR_INVALID_SID;
    PSID pSid = nullptr;
    if (!::ConvertStringSidToSidA(pszSid, &pSid))
        return ::GetLastError();
    PACL pOldDacl = nullptr;
    PSECURITY_DESCRIPTOR pDescriptor = nullptr;
    // When the current list cannot be read, the old list is taken as null, so SetEntriesInAcl
    // builds a list holding only the new entry.
    if (::GetNamedSecurityInfoA(pszPath, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pOldDacl,
                                nullptr, &pDescriptor) != ERROR_SUCCESS)
        pOldDacl = nullptr;
    EXPLICIT_ACCESSA access = {};
    access.grfAccessPermissions = dwPermissions;
    access.grfAccessMode = mode;
    access.grfInheritance = dwInheritance;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = trusteeType;
    // With TRUSTEE_IS_SID the name field carries the SID pointer, not text.
    access.Trustee.ptstrName = static_cast<char*>(pSid);
    PACL pNewDacl = nullptr;
    DWORD dwResult = ::SetEntriesInAclA(1, &access, pOldDacl, &pNewDacl);
    if (dwResult == ERROR_SUCCESS)
        dwResult = ::SetNamedSecurityInfoA(const_cast<char*>(pszPath), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                           nullptr, nullptr, pNewDacl, nullptr);
    if (pNewDacl != nullptr)
        ::LocalFree(pNewDacl);
    // pOldDacl points into pDescriptor, so the descriptor is freed only after the merge.
    if (pDescriptor != nullptr)
        ::LocalFree(pDescriptor);
    ::LocalFree(pSid);
    return dwResult;
}
