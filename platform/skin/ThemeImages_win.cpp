/*
 * Finds the named TEXTFILE resource in the program's own module and hands its text to LoadText.
 */
#include <windows.h>

#include "platform/skin/ThemeImages.h"

bool COffice2007Images::SetHandle(const char* pszResourceName)
{
    const std::string strName = pszResourceName != nullptr ? pszResourceName : "";
    HMODULE hModule = ::GetModuleHandleA(nullptr);
    HRSRC hResource = ::FindResourceA(hModule, strName.c_str(), "TEXTFILE");
    HGLOBAL hData = hResource != nullptr ? ::LoadResource(hModule, hResource) : nullptr;
    const char* pText = hData != nullptr ? static_cast<const char*>(::LockResource(hData)) : nullptr;
    // A missing resource still goes through LoadText, so the name is kept and the set holds no
    // colours.
    if (pText == nullptr)
        return LoadText(strName, "");
    return LoadText(strName, std::string(pText, ::SizeofResource(hModule, hResource)));
}
