// The running Windows version, classified once at construction.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"

// What the system's version query answers.
struct KoOSVersionAnswer {
    int nPlatform;  // 1 the Windows 9x family, 2 NT
    int nMajor;
    int nMinor;
    uint32_t nBuild;
};

#ifdef _WIN32
// Asks the system's basic version query; false when it fails.
bool QueryOSVersion(KoOSVersionAnswer& answer);
#endif

class CKoOSVersionInfo {
public:
    // Asks the system (Windows only).
    CKoOSVersionInfo();
    // Classifies an answer; null stands for a failed query.
    explicit CKoOSVersionInfo(const KoOSVersionAnswer* pAnswer);
    virtual ~CKoOSVersionInfo() = default;

    int m_bWindows95 = 0;
    int m_bWindows98 = 0;
    int m_bWindowsME = 0;
    int m_bWindowsNT3 = 0;
    int m_bWindowsNT4 = 0;
    int m_bWindows2000 = 0;
    int m_bWindowsXP = 0;
    int m_bWindowsServer2003 = 0;  // version 5.2, also XP x64
    int m_bWindowsVista = 0;       // any version 6.x
    int m_nPlatform = 1;
    int m_nMajorVersion = 0;
    int m_nMinorVersion = 0;
    int m_nBuild = 0;
    CString m_strName = "Unknown OS";

private:
    void Classify(const KoOSVersionAnswer* pAnswer);
};
