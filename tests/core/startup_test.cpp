// The start-up pieces that need no window: the data-file search, the command-line lookup, the
// rich edit loader and the installer folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "core/RichEditDLLHandler.h"
#include "core/RuntimeApp.h"

namespace {

// A fresh folder of the test's own, removed with everything in it at the end.
class TempFolder {
public:
    // GetTempFileNameA with 0 creates an empty file with a unique name; deleting it and making a
    // folder of that name gives a folder no other run shares.
    TempFolder()
    {
        char base[MAX_PATH];
        ::GetTempPathA(MAX_PATH, base);
        char name[MAX_PATH];
        ::GetTempFileNameA(base, "kvs", 0, name);  // a unique name, made a folder below
        ::DeleteFileA(name);
        ::CreateDirectoryA(name, nullptr);
        m_path = name;
    }
    // Removes the folder and everything in it.
    ~TempFolder() { RemoveTree(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }

    // A file (or, with a trailing "\", a folder) at a path relative to the folder.
    void Make(const std::string& relative) const
    {
        std::string path = m_path;
        // Each backslash ends a folder name, and every folder along the path is created in turn;
        // for one that already exists CreateDirectoryA fails, which is ignored.
        for (size_t start = 0;;) {
            const size_t slash = relative.find('\\', start);
            if (slash == std::string::npos)
                break;
            path = m_path + "\\" + relative.substr(0, slash);
            ::CreateDirectoryA(path.c_str(), nullptr);
            start = slash + 1;
        }
        // A trailing backslash means the last part is a folder, so no file is made:
        // "Kivora\player.cdd\" makes Kivora and then a folder named player.cdd inside it.
        if (relative.back() == '\\')
            return;
        HANDLE hFile = ::CreateFileA((m_path + "\\" + relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        // ASSERT_NE in a void function returns from Make, not from the test.
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        ::CloseHandle(hFile);
    }

private:
    // Depth first: files are deleted and subfolders emptied before RemoveDirectoryA, which needs
    // an empty folder; "." and ".." are skipped so the walk never climbs out.
    static void RemoveTree(const std::string& path)
    {
        WIN32_FIND_DATAA data;
        HANDLE hFind = ::FindFirstFileA((path + "\\*").c_str(), &data);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = data.cFileName;
                if (name == "." || name == "..")
                    continue;
                const std::string child = path + "\\" + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(child);
                else
                    ::DeleteFileA(child.c_str());
            } while (::FindNextFileA(hFind, &data));
            ::FindClose(hFind);
        }
        ::RemoveDirectoryA(path.c_str());
    }

    std::string m_path;
};

// The data file is the program name with .cdd in place of .exe, looked for first in a Kivora
// subfolder and then beside the program.
TEST(DataFileSearch, KivoraFolderFirstThenBesideTheProgram)
{
    struct Case {
        const char* program;
        std::vector<std::string> made;
        const char* expected;  // relative to the folder; empty: not found
    };
    // "my.game.exe" shows only the last extension is replaced, and Setup.exe looks for Setup.cdd
    // while ignoring player.cdd.
    const Case cases[] = {
        {"player.exe", {"Kivora\\player.cdd", "player.cdd"}, "Kivora\\player.cdd"},
        {"player.exe", {"player.cdd"}, "player.cdd"},
        {"player.exe", {"Kivora\\player.cdd"}, "Kivora\\player.cdd"},
        {"player.exe", {}, ""},
        {"player.exe", {"Kivora\\other.cdd", "other.cdd"}, ""},
        {"Setup.exe", {"Setup.cdd", "player.cdd"}, "Setup.cdd"},
        {"my.game.exe", {"my.game.cdd"}, "my.game.cdd"},
        // A folder of that name is no data file.
        {"player.exe", {"Kivora\\player.cdd\\", "player.cdd"}, "player.cdd"},
        {"player.exe", {"player.cdd\\"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " -> " + c.expected);
        // A fresh folder per case, so files from one case never reach the next.
        TempFolder folder;
        for (const std::string& made : c.made)
            folder.Make(made);
        // The program file itself is never created; only its path is passed in.
        const CString found = CRuntimeApp::FindDataFile((folder.Path() + "\\" + c.program).c_str());
        // An empty expected text means the search must answer an empty string.
        const std::string expected = *c.expected ? folder.Path() + "\\" + c.expected : std::string();
        EXPECT_STREQ(found, expected.c_str());
    }
}

TEST(CommandLine, FindsTheFirstArgumentContainingTheKeyInAnyCase)
{
    const char* const argv[] = {"C:\\Games\\Player.exe", "/X:100", "/y:20", "foo/xbar", "SFXSOURCE=D:\\setup.exe"};
    const int argc = 5;
    struct Case {
        const char* key;
        const char* expected;
    };
    // The key is matched case-insensitively as a substring and the first argument that contains it
    // wins, so "x:1" finds "/X:100"; argv[0] is searched too, and no match answers "".
    const Case cases[] = {
        {"/x", "/X:100"},
        {"/Y", "/y:20"},
        {"x:1", "/X:100"},
        {"XBAR", "foo/xbar"},
        {"sfxsource", "SFXSOURCE=D:\\setup.exe"},
        {"player", "C:\\Games\\Player.exe"},  // the program path takes part
        {"/z", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_STREQ(FindCommandLineArgument(c.key, argc, argv), c.expected);
    }
    const char* const argvOnlyProgram[] = {"C:\\Games\\Player.exe"};
    EXPECT_STREQ(FindCommandLineArgument("/x", 1, argvOnlyProgram), "");
}

TEST(RichEditLoader, LoadsTheNewestLibraryAndFreesIt)
{
    // The expected code: the first library of the list that this system can load.
    const struct {
        const char* name;
        int version;
    } libraries[] = {{"Msftedit.dll", CRichEditDLLHandler::kMsftEdit},
                     {"RICHED20.DLL", CRichEditDLLHandler::kRichEdit20},
                     {"RICHED32.DLL", CRichEditDLLHandler::kRichEdit32}};
    // Tries the same three libraries in the same order as the handler, so expected is the first
    // one this system can load.
    int expected = CRichEditDLLHandler::kNone;
    for (const auto& library : libraries) {
        // Freed at once so the probe leaves no extra reference behind.
        if (HMODULE hModule = ::LoadLibraryA(library.name)) {
            ::FreeLibrary(hModule);
            expected = library.version;
            break;
        }
    }
    ASSERT_NE(expected, CRichEditDLLHandler::kNone) << "this system has no rich edit library";

    CRichEditDLLHandler handler;
    // Free answers true with nothing loaded, and again after the library is freed.
    EXPECT_TRUE(handler.Free());  // nothing loaded yet
    ASSERT_TRUE(handler.Load());
    EXPECT_EQ(handler.GetVersion(), expected);
    EXPECT_NE(handler.GetModule(), nullptr);
    ASSERT_TRUE(handler.Load());  // loading again frees the first
    EXPECT_EQ(handler.GetVersion(), expected);
    EXPECT_TRUE(handler.Free());
    EXPECT_EQ(handler.GetVersion(), CRichEditDLLHandler::kNone);
    EXPECT_EQ(handler.GetModule(), nullptr);
    EXPECT_TRUE(handler.Free());

    // The player's way: loaded by the first rich text control that asks, then kept.
    EXPECT_EQ(handler.LoadOnFirstUse(), expected);
    const HMODULE hLoaded = handler.GetModule();
    ASSERT_NE(hLoaded, nullptr);
    EXPECT_EQ(handler.LoadOnFirstUse(), expected);
    EXPECT_EQ(handler.GetModule(), hLoaded);
    EXPECT_TRUE(handler.Free());
}

TEST(InstallerFolder, NamesAFolderThatHoldsTheInstallerLibrary)
{
    // The folder has no trailing backslash, the library path is the folder plus "\msi.dll", and
    // that file must exist on this system.
    const CString folder = GetInstallerFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_NE(folder[folder.GetLength() - 1], '\\');
    const CString path = GetMsiDllPath();
    EXPECT_STREQ(path, folder + "\\msi.dll");
    const DWORD attributes = ::GetFileAttributesA(path);
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path.GetString();
}

}  // namespace
