/*
 * Wraps one service handle of the service control manager. Create and Open each release any handle
 * held, then keep the new one. The other calls act on that handle, and Close, also run by the
 * destructor, releases it. Every system result passes through Succeeded, which records the error
 * number only on failure, so a later success leaves the last refusal's number in place.
 */
#include "platform/service/OXService.h"

namespace {

// The ANSI text in UTF-16, embedded NULs included.
std::wstring Wide(const std::string& text)
{
    // The length is passed explicitly rather than as -1, so NULs inside the text are converted
    // too. A dependency list's separating and closing NULs survive, and c_str adds one more at the
    // end.
    const int nBytes = static_cast<int>(text.size());
    const int nUnits = nBytes > 0 ? ::MultiByteToWideChar(CP_ACP, 0, text.data(), nBytes, nullptr, 0) : 0;
    std::wstring wide(static_cast<size_t>(nUnits), L'\0');
    if (nUnits > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), nBytes, wide.data(), nUnits);
    return wide;
}

// The text, or null when it is empty or not wanted.
const wchar_t* TextOrNull(const std::wstring& text, bool bWanted = true)
{
    return bWanted && !text.empty() ? text.c_str() : nullptr;
}

}  // namespace

COXService::~COXService()
{
    Close();
}

void COXService::Close()
{
    if (m_hService != nullptr)
        ::CloseServiceHandle(m_hService);
    m_hService = nullptr;
}

bool COXService::Succeeded(BOOL bResult)
{
    if (bResult)
        return true;
    // The error is read at once because any later system call may change it.
    m_dwLastError = ::GetLastError();
    return false;
}

// The wide form: Wine's ANSI form keeps only the first name of a dependency list.
bool COXService::Create(SC_HANDLE hManager, const COXServiceConfig& config, DWORD* pdwTag)
{
    Close();
    const bool bGroup = !config.strLoadOrderGroup.empty();
    const bool bAccount = !config.strAccount.empty();
    const std::wstring name = Wide(config.strServiceName);
    const std::wstring display = Wide(config.strDisplayName);
    const std::wstring path = Wide(config.strBinaryPath);
    const std::wstring group = Wide(config.strLoadOrderGroup);
    const std::wstring dependencies = Wide(config.dependencies);
    const std::wstring account = Wide(config.strAccount);
    const std::wstring password = Wide(config.strPassword);
    // The tag pointer is passed only with a load-order group, and the password only with an
    // account. An empty group, dependency list or account is passed as null.
    m_hService = ::CreateServiceW(hManager, name.c_str(), display.c_str(), SERVICE_ALL_ACCESS, config.dwServiceType,
                                  config.dwStartType, config.dwErrorControl, path.c_str(), TextOrNull(group),
                                  bGroup ? pdwTag : nullptr, TextOrNull(dependencies), TextOrNull(account),
                                  bAccount ? password.c_str() : nullptr);
    return Succeeded(m_hService != nullptr);
}

bool COXService::Open(SC_HANDLE hManager, const char* pszServiceName, DWORD dwAccess)
{
    Close();
    m_hService = ::OpenServiceA(hManager, pszServiceName, dwAccess);
    return Succeeded(m_hService != nullptr);
}

bool COXService::QueryState(DWORD& dwState)
{
    SERVICE_STATUS status = {};
    if (!Succeeded(::QueryServiceStatus(m_hService, &status)))
        return false;
    dwState = status.dwCurrentState;
    return true;
}

bool COXService::Control(DWORD dwControl)
{
    SERVICE_STATUS status = {};
    return Succeeded(::ControlService(m_hService, dwControl, &status));
}

bool COXService::Start(const std::vector<std::string>& arguments)
{
    // The pointers point into the caller's strings, which stay alive for the whole call. An empty
    // list passes a count of 0 and a null array.
    std::vector<const char*> pointers;
    pointers.reserve(arguments.size());
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    return Succeeded(::StartServiceA(m_hService, static_cast<DWORD>(pointers.size()),
                                     pointers.empty() ? nullptr : pointers.data()));
}

bool COXService::Delete()
{
    // The handle is not closed here, so the system's removal also waits for this object's Close.
    return Succeeded(::DeleteService(m_hService));
}
