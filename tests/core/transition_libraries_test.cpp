// The transition libraries the build makes (tests/plugins): which ones the list accepts, the
// display names they give (one needs a second, larger buffer), and the scan of a plug-ins folder
// with sub-folders.
#include "core/TransitionDLLManager.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The libraries are built into "test-plugins" beside the test program.
CString Library(const char* pszName)
{
    char szExe[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    CString strDir(szExe, static_cast<int>(n));
    return strDir.Left(strDir.ReverseFind('\\')) + "\\test-plugins\\" + pszName;
}

// A plug-ins folder of the test's own below the temporary folder, removed at the end.
class PluginsFolder {
public:
    PluginsFolder()
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        m_strPath.Format("%skv_transitions_%lu", szTemp, ::GetCurrentProcessId());
        ::CreateDirectoryA(m_strPath, nullptr);
    }
    ~PluginsFolder()
    {
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
            if (!::DeleteFileA(*it))
                ::RemoveDirectoryA(*it);
        }
        ::RemoveDirectoryA(m_strPath);
    }
    PluginsFolder(const PluginsFolder&) = delete;
    PluginsFolder& operator=(const PluginsFolder&) = delete;

    const CString& Path() const { return m_strPath; }
    CString AddFolder(const char* pszName) { return Add(pszName, [](const CString& s) { ::CreateDirectoryA(s, nullptr); }); }
    CString AddCopy(const char* pszName, const CString& strSource)
    {
        return Add(pszName, [&](const CString& s) { ::CopyFileA(strSource, s, FALSE); });
    }
    CString AddText(const char* pszName, const char* pszText)
    {
        return Add(pszName, [&](const CString& s) {
            const HANDLE hFile = ::CreateFileA(s, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD nWritten = 0;
            ::WriteFile(hFile, pszText, static_cast<DWORD>(std::strlen(pszText)), &nWritten, nullptr);
            ::CloseHandle(hFile);
        });
    }

private:
    template <class Make>
    CString Add(const char* pszName, Make make)
    {
        m_created.push_back(m_strPath + "\\" + pszName);
        make(m_created.back());
        return m_created.back();
    }

    CString m_strPath;
    std::vector<CString> m_created;
};

const std::string kLongName = "Long" + std::string(11000, 'x');

TEST(TransitionLibraries, AcceptsLibrariesWithAllThreeExportsAndReadsTheirNames)
{
    PluginsFolder folder;
    const CString strText = folder.AddText("NotALibrary.tns", "not a library");
    const struct {
        CString strPath;
        bool bAccepted;
        std::string name;
    } cases[] = {
        {Library("TestCut.tns"), true, "Cut"},
        {Library("TestFade.tns"), true, "Fade"},
        {Library("TestLongName.tns"), true, kLongName},  // read with the second buffer
        {Library("TestIncomplete.tns"), false, "Incomplete"},  // lacks the settings export
        {Library("Absent.tns"), false, ""},
        {strText, false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTransitionDLL(c.strPath), c.bAccepted) << c.strPath.GetString();
        EXPECT_EQ(std::string(GetTransitionDisplayName(c.strPath)), c.name) << c.strPath.GetString();
    }
}

TEST(TransitionLibraries, ScanListsSubFoldersAndLeavesOutWhatIsNoTransition)
{
    PluginsFolder folder;
    folder.AddCopy("Cut.tns", Library("TestCut.tns"));
    folder.AddCopy("Cut.dll", Library("TestCut.tns"));  // not a ".tns"
    folder.AddCopy("Incomplete.tns", Library("TestIncomplete.tns"));
    folder.AddText("Broken.tns", "not a library");
    folder.AddFolder("Sub");
    const CString strTwin = folder.AddCopy("Sub\\Twin.tns", Library("TestCut.tns"));
    folder.AddFolder("Sub\\Deeper");
    const CString strFade = folder.AddCopy("Sub\\Deeper\\Fade.tns", Library("TestFade.tns"));

    CKoTransitionDLLManager list;
    list.Add("stale.tns", "Stale");
    list.ScanFolder(folder.Path() + "\\\\");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.FindByName("Stale"), nullptr);
    EXPECT_EQ(list.FindByName("Incomplete"), nullptr);
    const CKoTransitionDLLInfo* pFade = list.FindByName("Fade");
    ASSERT_NE(pFade, nullptr);
    EXPECT_STREQ(pFade->GetPath(), strFade);
    // Two libraries of one name: the first found wins, and the search lists sub-folders first.
    const CKoTransitionDLLInfo* pCut = list.FindByName("Cut");
    ASSERT_NE(pCut, nullptr);
    EXPECT_STREQ(pCut->GetPath(), strTwin);

    list.ScanFolder(folder.Path() + "\\Absent");
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
