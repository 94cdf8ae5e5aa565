// Classification of a version answer into the flags and the name.
#include "util/KoOSVersionInfo.h"

// Turns a version answer into one set flag, the version fields and a name with the version
// appended; for example, NT 5.1 gives m_bWindowsXP and "Windows XP v5.1". A null answer sets only
// the Windows 95 flag and keeps the member defaults, name "Unknown OS" and platform 1, with no
// suffix. Unlike OSProductName, 5.2 is named without the product type, every 6.x is Vista, and a
// 9x build keeps only its low 16 bits. A version that falls through every branch keeps "Unknown
// OS" but still gets the suffix, as in "Unknown OS v10.0".
CKoOSVersionInfo::CKoOSVersionInfo(const KoOSVersionAnswer* pAnswer)
{
    Classify(pAnswer);
}

void CKoOSVersionInfo::Classify(const KoOSVersionAnswer* pAnswer)
{
    if (pAnswer == nullptr) {
        m_bWindows95 = 1;
        return;
    }
    m_nPlatform = pAnswer->nPlatform;
    m_nMajorVersion = pAnswer->nMajor;
    m_nMinorVersion = pAnswer->nMinor;
    const int nMajor = pAnswer->nMajor, nMinor = pAnswer->nMinor;
    if (m_nPlatform == 1) {
        m_nBuild = static_cast<int>(pAnswer->nBuild & 0xFFFF);
        if (nMajor < 4 || (nMajor == 4 && nMinor == 0)) {
            m_bWindows95 = 1;
            m_strName = "Windows 95";
        } else if (nMinor > 10) {
            m_bWindowsME = 1;
            m_strName = "Windows ME";
        } else {
            m_bWindows98 = 1;
            m_strName = "Windows 98";
        }
    } else if (m_nPlatform == 2) {
        m_nBuild = static_cast<int>(pAnswer->nBuild);
        if (nMajor == 3) {
            m_bWindowsNT3 = 1;
            m_strName = "Windows NT 3";
        } else if (nMajor == 4) {
            m_bWindowsNT4 = 1;
            m_strName = "Windows NT 4";
        } else if (nMajor == 5 && nMinor == 0) {
            m_bWindows2000 = 1;
            m_strName = "Windows 2000";
        } else if (nMajor == 5 && nMinor == 2) {
            m_bWindowsServer2003 = 1;
            m_strName = "Windows Server,XP x64";
        } else if (nMajor == 5) {
            m_bWindowsXP = 1;
            m_strName = "Windows XP";
        } else if (nMajor == 6) {
            m_bWindowsVista = 1;
            m_strName = "Windows Vista";
        }
    }
    const CString strBase = m_strName;
    m_strName.Format("%s v%d.%d", strBase.GetString(), nMajor, nMinor);
}
