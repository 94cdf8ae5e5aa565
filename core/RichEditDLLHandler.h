// CRichEditDLLHandler: loads the newest rich edit control library the system has and tells the
// rich text objects which one it is (their control's window class depends on it). The player loads
// it when the first rich text control is made: no page before needs it.
#pragma once

#include <windows.h>

class CRichEditDLLHandler {
public:
    // Version codes of the loaded library.
    enum : int { kNone = 0, kRichEdit32 = 1, kRichEdit20 = 2, kMsftEdit = 4 };

    CRichEditDLLHandler() = default;
    ~CRichEditDLLHandler();  // frees a library still loaded
    CRichEditDLLHandler(const CRichEditDLLHandler&) = delete;
    CRichEditDLLHandler& operator=(const CRichEditDLLHandler&) = delete;

    // Frees any loaded library, then loads "Msftedit.dll" (4), else "RICHED20.DLL" (2), else
    // "RICHED32.DLL" (1); false when none loads.
    bool Load();
    // True when nothing was loaded or the library was freed.
    bool Free();

    int GetVersion() const { return m_nVersion; }
    // The version of the library loaded, loading one first while none is (a failed load is tried
    // again at the next call).
    int LoadOnFirstUse();
    HMODULE GetModule() const { return m_hModule; }

private:
    HMODULE m_hModule = nullptr;
    int m_nVersion = kNone;
};

// The process's one holder.
extern CRichEditDLLHandler g_RichEditDLLHandler;
