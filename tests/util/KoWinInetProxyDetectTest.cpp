// The system's proxy detection: without a proxy script, and with one named in the user's internet
// settings and evaluated by the system.

#include "util/KoWinInetFunctions.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

// GetTempPathA gives the folder with a trailing backslash, so callers append file names directly;
// the zeroed buffer stays empty if the call fails.
std::string TempFolder()
{
    char szFolder[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, szFolder);
    return szFolder;
}

// The detection's temporary files in the temporary folder (the system keeps three letters of the
// prefix "KoWIN").
int CountScriptFiles()
{
    WIN32_FIND_DATAA found;
    const HANDLE hFind = FindFirstFileA((TempFolder() + "KoW*.tmp").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    int nCount = 0;
    // The first match came with FindFirstFileA, so the loop counts it before asking for each
    // further one.
    do
        ++nCount;
    while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    return nCount;
}

// Writes a proxy script into the temporary folder and gives its address; deletes it at the end.
class CScriptFile {
public:
    // If the file can't be opened nothing is written, and the destructor's delete then finds no
    // file.
    CScriptFile(const char* pszName, const char* pszText) : m_strPath(TempFolder() + pszName)
    {
        FILE* pFile = std::fopen(m_strPath.c_str(), "wb");
        if (pFile != nullptr) {
            std::fputs(pszText, pFile);
            std::fclose(pFile);
        }
    }
    ~CScriptFile() { DeleteFileA(m_strPath.c_str()); }
    CScriptFile(const CScriptFile&) = delete;
    CScriptFile& operator=(const CScriptFile&) = delete;

    CString Address() const
    {
        CString strAddress = ("file:///" + m_strPath).c_str();
        strAddress.Replace('\\', '/');
        return strAddress;
    }

private:
    std::string m_strPath;
};

// The test prefix names no proxy script and finds none by discovery.
TEST(KoProxyDetect, WithoutScriptTheListIsTheUrl)
{
    // Counting before and after checks that detection leaves no temporary file behind.
    const int nFilesBefore = CountScriptFiles();
    // Without a script the URL itself comes back whole, ";" and all, even when it is not a URL.
    for (const char* pszURL : {"http://example.org/f.zip", "http://example.org/a;b?x=1;y=2", "not an url"})
        EXPECT_STREQ(CKoWinInetFunctions::DetectProxy(pszURL), pszURL);
    EXPECT_EQ(CountScriptFiles(), nFilesBefore);
}

TEST(KoProxyDetect, AsksTheScriptAndDeletesItsCopy)
{
    // The script sends example.org to two HTTP proxies, hosts under .socks.test to SOCKS and all
    // others direct.
    const CScriptFile script("proxy_detect_test.pac",
                             "function FindProxyForURL(url, host) {\r\n"
                             "  if (host == \"example.org\") return \"PROXY p1:8080; PROXY p2:3128\";\r\n"
                             "  if (dnsDomainIs(host, \".socks.test\")) return \"SOCKS s1:1080\";\r\n"
                             "  return \"DIRECT\";\r\n"
                             "}\r\n");
    // The unclosed body makes this script fail to evaluate.
    const CScriptFile broken("proxy_detect_broken.pac", "function FindProxyForURL(url, host) { return ; ");
    // The count is taken after both scripts are written; their ".pac" names don't match the
    // "KoW*.tmp" pattern anyway.
    const int nFilesBefore = CountScriptFiles();

    const CString strURL = "http://example.org/f.zip";
    const CString strList = CKoWinInetFunctions::AskProxyScript(script.Address(), strURL);
    // "; DIRECT" follows the script's answer, also when that answer is already DIRECT, as the
    // first case below shows.
    EXPECT_STREQ(strList, "PROXY p1:8080; PROXY p2:3128; DIRECT");
    CString strAttempts;
    for (const CString& strItem : CKoWinInetFunctions::SplitAttemptList(strList, strURL)) {
        CKoWinInetFunctions::ProxyAttempt attempt;
        EXPECT_TRUE(CKoWinInetFunctions::ApplyProxyEntry(strItem, strURL, "", 80, attempt)) << strItem.GetString();
        strAttempts += "[" + attempt.strURL + " via " + attempt.strProxy + "]";
    }
    EXPECT_STREQ(strAttempts, "[http://example.org/f.zip via http://p1:8080][http://example.org/f.zip via "
                              "http://p2:3128][http://example.org/f.zip via ]");

    const struct {
        CString strAddress;
        const char* pszURL;
        const char* pszList;
    } cases[] = {
        {script.Address(), "http://other.example.net/", "DIRECT; DIRECT"},
        {script.Address(), "https://www.socks.test:8443/a;b", "SOCKS s1:1080; DIRECT"},
        {broken.Address(), "http://example.org/f.zip", "http://example.org/f.zip"},
        {script.Address() + ".missing", "http://example.org/f.zip", "http://example.org/f.zip"},
        {script.Address(), "not an url", "not an url"},
    };
    // A script that fails, a script that can't be found and a text that is not a URL each give the
    // URL back as the one-item list.
    for (const auto& c : cases)
        EXPECT_STREQ(CKoWinInetFunctions::AskProxyScript(c.strAddress, c.pszURL), c.pszList) << c.pszURL;
    EXPECT_EQ(CountScriptFiles(), nFilesBefore);
}

}  // namespace
