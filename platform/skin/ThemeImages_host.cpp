#include "platform/skin/ThemeImages.h"

bool COffice2007Images::SetHandle(const char* pszResourceName)
{
    // No program resources on the host: the name is kept, no colours are loaded.
    return LoadText(pszResourceName != nullptr ? pszResourceName : "", "");
}
