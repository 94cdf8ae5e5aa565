// A small transition library for the tests and the demo. By default a cut: the new page is copied
// from the memory device context to the window at once. The build makes variants of it: a fade (a
// few blended steps), one whose display name needs more than 10000 bytes, and one without the
// settings export. Each load, name question and transition is appended as a line to the file that
// KIVORA_TEST_TRANSITION_LOG names (nothing is written without it):
//   load <tag>
//   name <tag> <buffer size given>
//   run <tag> <page width>x<page height> at <offset x>,<offset y> view <yes|no> settings [<text>]
//       window <rrggbb> memory <rrggbb>     (one line: the pixels 2,2 into the page on both)
#include <windows.h>

#include <cstring>
#include <string>

#include "KoPlgSDK.h"

#ifndef TEST_TRANSITION_NAME
#define TEST_TRANSITION_NAME "Cut"
#endif

namespace {

void Log(const std::string& line)
{
    char szPath[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("KIVORA_TEST_TRANSITION_LOG", szPath, sizeof szPath);
    if (n == 0 || n >= sizeof szPath)
        return;
    const HANDLE hFile = CreateFileA(szPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD nWritten = 0;
    WriteFile(hFile, text.data(), static_cast<DWORD>(text.size()), &nWritten, nullptr);
    CloseHandle(hFile);
}

std::string DisplayName()
{
#ifdef TEST_TRANSITION_LONG_NAME
    return TEST_TRANSITION_NAME + std::string(11000, 'x');
#else
    return TEST_TRANSITION_NAME;
#endif
}

std::string PixelText(HDC hDC, int x, int y)
{
    const COLORREF colour = GetPixel(hDC, x, y);
    if (colour == CLR_INVALID)
        return "none";
    char szText[8];
    wsprintfA(szText, "%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return szText;
}

void Show(HDC hWindow, HDC hMemory, int nWidth, int nHeight, int x, int y)
{
#ifdef TEST_TRANSITION_FADE
    constexpr int kSteps = 5;
    for (int nStep = 1; nStep < kSteps; ++nStep) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(255 * nStep / kSteps), 0};
        AlphaBlend(hWindow, x, y, nWidth, nHeight, hMemory, x, y, nWidth, nHeight, blend);
        GdiFlush();
        Sleep(15);
    }
#endif
    BitBlt(hWindow, x, y, nWidth, nHeight, hMemory, x, y, SRCCOPY);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD nReason, LPVOID)
{
    if (nReason == DLL_PROCESS_ATTACH)
        Log("load " TEST_TRANSITION_NAME);
    return TRUE;
}

KOPLG_EXPORT int __cdecl koPlg_Transition_DoPageTransition(HDC hWindow, HDC hMemory, int nWidth, int nHeight, int x,
                                                           int y, HWND hView, char* pszSettings)
{
    Log("run " TEST_TRANSITION_NAME " " + std::to_string(nWidth) + "x" + std::to_string(nHeight) + " at " +
        std::to_string(x) + "," + std::to_string(y) + " view " + (IsWindow(hView) ? "yes" : "no") + " settings [" +
        pszSettings + "] window " + PixelText(hWindow, x + 2, y + 2) + " memory " + PixelText(hMemory, x + 2, y + 2));
    // The buffer is the library's to change.
    if (pszSettings[0] != '\0')
        pszSettings[0] = '#';
    Show(hWindow, hMemory, nWidth, nHeight, x, y);
    return 0;
}

KOPLG_EXPORT int __cdecl koPlg_GetPluginName(char* pszBuffer, int* pnSize)
{
    Log("name " TEST_TRANSITION_NAME " " + std::to_string(*pnSize));
    const std::string name = DisplayName();
    const int nNeeded = static_cast<int>(name.size()) + 1;
    if (*pnSize < nNeeded) {
        *pnSize = nNeeded;
        return -1;
    }
    std::memcpy(pszBuffer, name.c_str(), name.size() + 1);
    return 0;
}

#ifndef TEST_TRANSITION_NO_SETTINGS_EXPORT
KOPLG_EXPORT void __cdecl koPlg_Transition_GetSettings()
{
}
#endif
