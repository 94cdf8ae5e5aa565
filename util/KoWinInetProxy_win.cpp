/*
 * Finds the proxy for a URL in the way the system's settings ask for. Either the per-connection
 * settings name a proxy script address, or automatic detection finds one; the script is downloaded
 * to a temporary file, loaded through jsproxy.dll, and asked about the URL and its host. The
 * answer followed by "; DIRECT" becomes the attempt list. If any step fails, or memory runs out,
 * the result is the URL itself. The system libraries are loaded at call time and their functions
 * are looked up by name, so a missing function means no script rather than an error.
 */
#include "util/KoWinInetFunctions.h"

#include <windows.h>
#include <wininet.h>

#include <cstring>
#include <new>

#include "util/KoTextFile.h"
#include "util/LoadedLibrary_win.h"

namespace {

// Size of the buffer for a detected address; addresses from either source are cut to one less than
// this.
constexpr DWORD kScriptAddressSize = 10024;
constexpr DWORD kDetectKinds = PROXY_AUTO_DETECT_TYPE_DHCP | PROXY_AUTO_DETECT_TYPE_DNS_A;

using QueryOptionFn = BOOL(WINAPI*)(HINTERNET, DWORD, LPVOID, LPDWORD);
using DetectAutoProxyUrlFn = BOOL(WINAPI*)(LPSTR, DWORD, DWORD);
using CrackUrlFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPURL_COMPONENTSA);
using DownloadToFileFn = HRESULT(WINAPI*)(void*, LPCSTR, LPCSTR, DWORD, LPVOID);
using InitializeFn = BOOL(WINAPI*)(DWORD, LPSTR, LPSTR, AutoProxyHelperFunctions*, LPAUTO_PROXY_SCRIPT_BUFFER);
using GetProxyInfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, LPSTR, DWORD, LPSTR*, LPDWORD);
using DeInitializeFn = BOOL(WINAPI*)(LPSTR, DWORD);

// A new name in the temporary folder; the file is deleted when this goes.
class CTemporaryFile {
public:
    // On any failure the path stays empty and IsValid returns false. With 0 as the unique number,
    // GetTempFileNameA creates the file itself, which is why the destructor deletes it.
    CTemporaryFile()
    {
        char szFolder[MAX_PATH + 1] = {};
        const DWORD nLength = GetTempPathA(MAX_PATH, szFolder);
        if (nLength == 0 || nLength > MAX_PATH || GetTempFileNameA(szFolder, "KoWIN", 0, m_szPath) == 0)
            m_szPath[0] = '\0';
    }
    ~CTemporaryFile()
    {
        if (m_szPath[0] != '\0') {
            // Clears attributes such as read-only first, so that the deletion is not refused
            // because of them.
            SetFileAttributesA(m_szPath, FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(m_szPath);
        }
    }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    bool IsValid() const { return m_szPath[0] != '\0'; }
    char* Path() { return m_szPath; }

private:
    char m_szPath[MAX_PATH + 1] = {};
};

// The address of the proxy script that the system's settings name, or by discovery; empty when
// there is none.
CString FindScriptAddress(const CLoadedLibrary& wininet)
{
    const auto queryOption = wininet.Find<QueryOptionFn>("InternetQueryOptionA");
    if (queryOption == nullptr)
        return CString();
    INTERNET_PER_CONN_OPTIONA options[5] = {};
    options[0].dwOption = INTERNET_PER_CONN_AUTOCONFIG_URL;
    options[1].dwOption = INTERNET_PER_CONN_AUTODISCOVERY_FLAGS;
    options[2].dwOption = INTERNET_PER_CONN_FLAGS;
    options[3].dwOption = INTERNET_PER_CONN_PROXY_BYPASS;
    options[4].dwOption = INTERNET_PER_CONN_PROXY_SERVER;
    INTERNET_PER_CONN_OPTION_LISTA list = {};
    list.dwSize = sizeof(list);
    list.dwOptionCount = 5;
    list.pOptions = options;
    DWORD nSize = sizeof(list);
    // With a null handle, the query reads the default settings rather than those of a session.
    if (!queryOption(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, &nSize))
        return CString();

    CString strAddress;
    const DWORD nFlags = options[2].Value.dwValue;
    // An explicit script address takes precedence over discovery. If neither flag is set, the
    // address stays empty and no script is asked.
    if ((nFlags & PROXY_TYPE_AUTO_PROXY_URL) != 0) {
        if (options[0].Value.pszValue != nullptr)
            strAddress.Append(options[0].Value.pszValue,
                              static_cast<int>(strnlen(options[0].Value.pszValue, kScriptAddressSize - 1)));
    } else if ((nFlags & PROXY_TYPE_AUTO_DETECT) != 0) {
        const auto detect = wininet.Find<DetectAutoProxyUrlFn>("DetectAutoProxyUrl");
        char szAddress[kScriptAddressSize] = {};
        if (detect != nullptr && detect(szAddress, kScriptAddressSize, kDetectKinds))
            strAddress.Append(szAddress, static_cast<int>(strnlen(szAddress, kScriptAddressSize - 1)));
    }
    // The string options come back as system allocations that the caller must free with
    // GlobalFree.
    for (const int nText : {0, 3, 4}) {
        if (options[nText].Value.pszValue != nullptr)
            GlobalFree(options[nText].Value.pszValue);
    }
    return strAddress;
}

// The host part of the URL; empty when it cannot be split.
CString HostOf(const CLoadedLibrary& wininet, const CString& strURL)
{
    const auto crack = wininet.Find<CrackUrlFn>("InternetCrackUrlA");
    char szHost[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = szHost;
    parts.dwHostNameLength = sizeof(szHost);
    // A URL that cannot be split gives an empty host, and AskProxyScript then falls back to the
    // URL.
    if (crack == nullptr || !crack(strURL, 0, 0, &parts))
        return CString();
    return szHost;
}

// What the script fetched into the file answers for the URL; empty when it cannot answer.
CString AskScript(char* pszScriptFile, const CString& strURL, CString strHost)
{
    const CLoadedLibrary jsproxy("jsproxy.dll");
    const auto initialize = jsproxy.Find<InitializeFn>("InternetInitializeAutoProxyDll");
    const auto getProxyInfo = jsproxy.Find<GetProxyInfoFn>("InternetGetProxyInfo");
    const auto deinitialize = jsproxy.Find<DeInitializeFn>("InternetDeInitializeAutoProxyDll");
    if (initialize == nullptr || getProxyInfo == nullptr || deinitialize == nullptr)
        return CString();

    CKoTextFile script;
    if (script.Load(pszScriptFile) != CKoTextFile::loadOK)
        return CString();
    CString strScript = script.GetText();
    AUTO_PROXY_SCRIPT_BUFFER buffer = {};
    buffer.dwStructSize = sizeof(buffer);
    buffer.lpszScriptBuffer = strScript.GetBuffer();
    // The script text is also passed to the initializer in memory, and its terminator is counted
    // in the size.
    buffer.dwScriptBufferSize = static_cast<DWORD>(strScript.GetLength()) + 1;
    CString strAnswer;
    // Deinitialization runs only after a successful initialization.
    if (initialize(0, pszScriptFile, nullptr, nullptr, &buffer)) {
        char* pszAnswer = nullptr;
        DWORD nAnswerLength = 0;
        // The answer is a system allocation that is freed with GlobalFree. Its length may include
        // the terminator, so strnlen stops at the first null.
        const BOOL bAnswered = getProxyInfo(strURL, static_cast<DWORD>(strURL.GetLength()), strHost.GetBuffer(),
                                            static_cast<DWORD>(strHost.GetLength()), &pszAnswer, &nAnswerLength);
        if (bAnswered && pszAnswer != nullptr)
            strAnswer.Append(pszAnswer, static_cast<int>(strnlen(pszAnswer, nAnswerLength)));
        if (pszAnswer != nullptr)
            GlobalFree(pszAnswer);
        deinitialize(nullptr, 0);
    }
    return strAnswer;
}

}  // namespace

CString CKoWinInetFunctions::DetectProxy(const CString& strURL)
{
    try {
        CString strAddress;
        {
            // This library is released at the end of the block, before the script is fetched;
            // AskProxyScript then loads it again.
            const CLoadedLibrary wininet("wininet.dll");
            strAddress = FindScriptAddress(wininet);
        }
        // An empty address means there is no script, so the URL itself is the only attempt.
        return strAddress.IsEmpty() ? strURL : AskProxyScript(strAddress, strURL);
    } catch (const std::bad_alloc&) {
        return strURL;
    }
}

CString CKoWinInetFunctions::AskProxyScript(const CString& strScriptAddress, const CString& strURL)
{
    try {
        const CLoadedLibrary wininet("wininet.dll");
        const CString strHost = HostOf(wininet, strURL);
        const CLoadedLibrary urlmon("urlmon.dll");
        const auto download = urlmon.Find<DownloadToFileFn>("URLDownloadToFileA");
        CTemporaryFile scriptFile;
        // The download needs a host, the download function and a temporary file. If any of them is
        // missing or the download fails, the result falls back to the URL.
        if (strHost.IsEmpty() || download == nullptr || !scriptFile.IsValid() ||
            download(nullptr, strScriptAddress, scriptFile.Path(), 0, nullptr) != S_OK)
            return strURL;
        const CString strAnswer = AskScript(scriptFile.Path(), strURL, strHost);
        if (strAnswer.IsEmpty())
            return strURL;
        CString strList;
        // DIRECT is appended so that a direct connection is tried after the script's proxies; for
        // example, "PROXY p:80" becomes "PROXY p:80; DIRECT".
        strList.Format("%s; DIRECT", strAnswer.GetString());
        return strList;
    } catch (const std::bad_alloc&) {
        return strURL;
    }
}
