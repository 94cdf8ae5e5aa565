// The plug-in object's yes/no slots and the two slots with an argument in dispute, called on objects
// of the test plug-in built from this player's interface (no argument, bool answers) and of its
// variant built from the other description (an int argument, BOOL answers): each answer is read
// from its low byte, the int arrives as 0, and the calls, many times over, leave the stack right
// (on 32-bit x86 a slot that removes an int nobody passed, or leaves one that was passed, would
// move the stack pointer at every call).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "objects/KoPlgSlots_win.h"

namespace {

std::string PluginFolder()
{
    char szExe[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    const std::string exe(szExe, n);
    return exe.substr(0, exe.rfind('\\')) + "\\test-plugins\\";
}

std::string ReadAndClearLog(const char* pszName)
{
    const std::string path = PluginFolder() + pszName + ".log";
    std::string text;
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream stream;
        stream << file.rdbuf();
        text = stream.str();
    }
    ::DeleteFileA(path.c_str());
    return text;
}

TEST(PluginSlots, ReadTheLowByteAndKeepTheStackForEitherDescription)
{
    const struct {
        const char* pszLibrary;
        const char* pszSlotLog;  // what slots 13 and 14 log at each call; null: no log is read
    } cases[] = {
        // Its log is left to the plug-in object tests (tests/core), which may run meanwhile.
        {"TestObject", nullptr},
        {"TestObjectIntSlots", "cursor 1 0\nsounds 1 0\n"},
    };
    for (const auto& c : cases) {
        HMODULE hLibrary = ::LoadLibraryA((PluginFolder() + c.pszLibrary + ".dll").c_str());
        ASSERT_NE(hLibrary, nullptr) << c.pszLibrary;
        auto pfnCreate = reinterpret_cast<decltype(&koPlg_Object_CreateObject)>(
            reinterpret_cast<void*>(::GetProcAddress(hLibrary, "koPlg_Object_CreateObject")));
        auto pfnDelete = reinterpret_cast<decltype(&koPlg_Object_DeleteObject)>(
            reinterpret_cast<void*>(::GetProcAddress(hLibrary, "koPlg_Object_DeleteObject")));
        ASSERT_TRUE(pfnCreate != nullptr && pfnDelete != nullptr) << c.pszLibrary;
        if (c.pszSlotLog != nullptr)
            ReadAndClearLog(c.pszLibrary);
        CKoPlgObject* pObject = pfnCreate();
        ASSERT_NE(pObject, nullptr) << c.pszLibrary;

        volatile int nGuard = 0x5A5A;
        std::string expectedLog = "create 1\n";
        for (int nRound = 0; nRound < 50; ++nRound) {
            // The variant answers no as 0x100 and yes as 0x101.
            EXPECT_FALSE(AskPlgObject(*pObject, KoPlgSlot::HasOwnWindow)) << c.pszLibrary;
            EXPECT_TRUE(AskPlgObject(*pObject, KoPlgSlot::WantsTooltip)) << c.pszLibrary;
            EXPECT_FALSE(AskPlgObject(*pObject, KoPlgSlot::ExposesWindow)) << c.pszLibrary;
            EXPECT_TRUE(AskPlgObjectPassingInt(*pObject, KoPlgSlot::WantsCursor)) << c.pszLibrary;
            EXPECT_TRUE(AskPlgObjectPassingInt(*pObject, KoPlgSlot::WantsSounds)) << c.pszLibrary;
            if (c.pszSlotLog != nullptr)
                expectedLog += c.pszSlotLog;
            KoPlgEventRecord record{};
            EXPECT_TRUE(GetPlgObjectEvent(*pObject, 0, &record)) << c.pszLibrary;
            EXPECT_STREQ(record.szEventName, "On Poke") << c.pszLibrary;
            EXPECT_FALSE(GetPlgObjectEvent(*pObject, 2, &record)) << c.pszLibrary;
        }
        EXPECT_EQ(nGuard, 0x5A5A) << c.pszLibrary;
        pfnDelete(pObject);
        if (c.pszSlotLog != nullptr) {
            EXPECT_EQ(ReadAndClearLog(c.pszLibrary), expectedLog + "delete 1\n") << c.pszLibrary;
        }
        ::FreeLibrary(hLibrary);
    }
}

}  // namespace
