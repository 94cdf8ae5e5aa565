// Replacing a saved XML file on the POSIX file functions (host build).
#include <cstdio>

#include "util/KoXMLText.h"

bool XmlReplaceFile(const char* pszFrom, const char* pszTo)
{
    return std::rename(pszFrom, pszTo) == 0;
}
