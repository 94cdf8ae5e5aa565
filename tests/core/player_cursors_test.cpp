// The player carries the cursors that objects choose by their Cursor code, with their hot spots.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(PlayerCursors, EveryCursorResourceLoadsWithItsHotSpot)
{
    // Loaded as a data file, the player executable exposes its resources without running any of
    // its code; the macro holds the file to open.
    HMODULE hPlayer = ::LoadLibraryExA(KIVORA_PLAYER_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(hPlayer, nullptr) << KIVORA_PLAYER_EXE;
    const struct {
        int nResource;
        DWORD xHot, yHot;
    } cursors[] = {
        {148, 1, 1},   {150, 12, 1},  {151, 11, 11}, {156, 16, 16}, {159, 16, 16},
        {162, 2, 29},  {163, 16, 16}, {164, 16, 16}, {165, 16, 16}, {166, 16, 16},
    };
    for (const auto& cursor : cursors) {
        // A size of 0,0 with LR_DEFAULTSIZE loads each cursor at the system default size; its hot
        // spot is then read back through GetIconInfo.
        auto hCursor = static_cast<HCURSOR>(
            ::LoadImageA(hPlayer, MAKEINTRESOURCEA(cursor.nResource), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
        ASSERT_NE(hCursor, nullptr) << cursor.nResource;
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(hCursor, &info)) << cursor.nResource;
        // fIcon being false confirms the resource is a cursor, which carries a hot spot, rather
        // than an icon.
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, cursor.xHot) << cursor.nResource;
        EXPECT_EQ(info.yHotspot, cursor.yHot) << cursor.nResource;
        // GetIconInfo hands back bitmaps the caller must delete, so each one is freed before the
        // cursor itself is destroyed.
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        ::DestroyCursor(hCursor);
    }
    ::FreeLibrary(hPlayer);
}

}  // namespace
