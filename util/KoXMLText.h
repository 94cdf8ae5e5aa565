// Shared pieces of the XML document's files: record flags and the character tests.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/classlib/text.h"

// Element record flags (the low 16 bits hold the level).
constexpr std::uint32_t kXmlLevelMask = 0xFFFF;
constexpr std::uint32_t kXmlReleased = 0x20000;
constexpr std::uint32_t kXmlFirstChild = 0x80000;
constexpr std::uint32_t kXmlUnended = 0x100000;
constexpr std::uint32_t kXmlBadMarkup = 0x200000;
constexpr std::uint32_t kXmlIllFormed = 0x800000;

// Limits of the record fields and of the 32-bit offsets.
constexpr int kXmlMaxStartTag = 0x100000;
constexpr int kXmlMaxEndTag = 1024;
constexpr int kXmlMaxLevel = 0xFFFF;
constexpr int kXmlMaxText = 0x7FFFFFF0;

inline bool XmlIsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

inline int XmlSkipSpace(const char* p, int i, int nEnd)
{
    while (i < nEnd && XmlIsSpace(p[i]))
        ++i;
    return i;
}

// The token's bytes equal the start of the other text, which ends there or continues with a
// blank, "=", "/", "[" or "]".
inline bool XmlTokenMatchesName(const char* pToken, int nToken, const char* pOther, int nOther)
{
    if (nToken <= 0 || nToken > nOther || std::memcmp(pToken, pOther, static_cast<std::size_t>(nToken)) != 0)
        return false;
    if (nToken == nOther)
        return true;
    const char ch = pOther[nToken];
    return ch == ' ' || ch == '=' || ch == '/' || ch == '[' || ch == ']';
}


// One attribute found in a tag: its name token, its value token (quotes included) and the
// places an edit needs.
struct XmlAttribToken {
    bool bHasValue = false;
    int nNameStart = 0;
    int nNameEnd = 0;
    int nValueStart = 0;
    int nValueEnd = 0;
    // After the token before the attribute's name (the start of the white space before it).
    int nRemoveFrom = 0;
    // After the tag's last token, where a new attribute goes (set when the attribute is missing).
    int nAppendAt = 0;
};

// Reads the tag in p[nFrom, nEnd) (nFrom right after its "<"; the first token is the tag name) as
// tokens and finds the attribute named pName (matched as a token), or, when pName is null, the
// attribute number nIndex counted from 0.
bool XmlFindAttribToken(const char* p, int nFrom, int nEnd, const char* pName, int nNameLength, int nIndex,
                        XmlAttribToken& tok);
// The decoded value of a found attribute; its own name when it has no value.
CString XmlAttribValue(const char* p, const XmlAttribToken& tok);

