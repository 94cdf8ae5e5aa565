// Text against a wildcard pattern, as list searches use it: "*" any run of characters, "?" one
// character, "[...]" one character of a set or range; letters compare in upper case, except the
// characters of a set, which are taken as written (only upper-case sets match letters).
#pragma once

#include "platform/classlib/text.h"

bool WildcardMatch(const char* pszText, const char* pszPattern);
// The ListBox's and ComboBox's item searches (FindItem) match the pattern through it.
bool MatchesWildcard(const CString& strText, const CString& strPattern);
