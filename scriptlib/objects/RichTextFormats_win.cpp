// Character and paragraph formats between script tables and the rich edit records.
#include "scriptlib/objects/RichTextFormats_win.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <lua.hpp>

#include "scriptlib/objects/ObjectPropertyValues.h"

namespace {

// A boolean key: one effect flag under its mask flag.
struct EffectKey {
    // The Lua key, looked up by exact name.
    const char* pszKey;
    DWORD dwEffect;
    // The mask flag that marks the effect as valid in dwMask.
    DWORD dwMask;
};

// SubScript and SuperScript share CFM_SUBSCRIPT, so a consistent report needs both mask bits. For
// example, {SuperScript = true} sets the mask CFM_SUBSCRIPT with effect CFE_SUPERSCRIPT. AutoColor
// and AutoBackColor use the colour masks.
constexpr EffectKey kEffectKeys[] = {
    {"AllCaps", CFE_ALLCAPS, CFM_ALLCAPS},       {"AutoBackColor", CFE_AUTOBACKCOLOR, CFM_BACKCOLOR},
    {"AutoColor", CFE_AUTOCOLOR, CFM_COLOR},     {"Bold", CFE_BOLD, CFM_BOLD},
    {"Disabled", CFE_DISABLED, CFM_DISABLED},    {"Emboss", CFE_EMBOSS, CFM_EMBOSS},
    {"Hidden", CFE_HIDDEN, CFM_HIDDEN},          {"Imprint", CFE_IMPRINT, CFM_IMPRINT},
    {"Italic", CFE_ITALIC, CFM_ITALIC},          {"Link", CFE_LINK, CFM_LINK},
    {"Outline", CFE_OUTLINE, CFM_OUTLINE},       {"Protected", CFE_PROTECTED, CFM_PROTECTED},
    {"Revised", CFE_REVISED, CFM_REVISED},       {"Shadow", CFE_SHADOW, CFM_SHADOW},
    {"SmallCaps", CFE_SMALLCAPS, CFM_SMALLCAPS}, {"StrikeOut", CFE_STRIKEOUT, CFM_STRIKEOUT},
    {"SubScript", CFE_SUBSCRIPT, CFM_SUBSCRIPT}, {"SuperScript", CFE_SUPERSCRIPT, CFM_SUBSCRIPT},
    {"Underline", CFE_UNDERLINE, CFM_UNDERLINE},
};

// A number key: one record member under its mask flag. The value crosses as a number; a given
// value keeps the low 32 bits and is then cut to the member's width.
template <class Record>
struct NumberKey {
    const char* pszKey;
    DWORD dwMask;
    bool bExtended;  // in the extended part of the record
    // The getter widens the member to a double for Lua. The setter narrows the DWORD to the
    // member's type, so Weight = 70000 stores 4464 in the WORD.
    double (*get)(const Record&);
    void (*set)(Record&, DWORD);
};

using CharKey = NumberKey<CHARFORMAT2A>;
using ParaKey = NumberKey<PARAFORMAT2>;

// Expands to a captureless getter lambda and setter lambda, which convert to the function pointers
// of NumberKey.
#define KO_MEMBER(Record, member, Type)                                                          \
    [](const Record& r) { return static_cast<double>(r.member); },                               \
        [](Record& r, DWORD v) { r.member = static_cast<Type>(v); }

const CharKey kCharKeys[] = {
    {"Height", CFM_SIZE, false, KO_MEMBER(CHARFORMAT2A, yHeight, LONG)},
    {"YOffset", CFM_OFFSET, false, KO_MEMBER(CHARFORMAT2A, yOffset, LONG)},
    {"TextColor", CFM_COLOR, false, KO_MEMBER(CHARFORMAT2A, crTextColor, COLORREF)},
    {"CharacterSet", CFM_CHARSET, false, KO_MEMBER(CHARFORMAT2A, bCharSet, BYTE)},
    {"PitchAndFamily", CFM_CHARSET, false, KO_MEMBER(CHARFORMAT2A, bPitchAndFamily, BYTE)},
    {"Weight", CFM_WEIGHT, true, KO_MEMBER(CHARFORMAT2A, wWeight, WORD)},
    {"Spacing", CFM_SPACING, true, KO_MEMBER(CHARFORMAT2A, sSpacing, SHORT)},
    {"BackColor", CFM_BACKCOLOR, true, KO_MEMBER(CHARFORMAT2A, crBackColor, COLORREF)},
    {"LCID", CFM_LCID, true, KO_MEMBER(CHARFORMAT2A, lcid, LCID)},
    {"Kerning", CFM_KERNING, true, KO_MEMBER(CHARFORMAT2A, wKerning, WORD)},
    {"Style", CFM_STYLE, true, KO_MEMBER(CHARFORMAT2A, sStyle, SHORT)},
    {"UnderlineType", CFM_UNDERLINETYPE, true, KO_MEMBER(CHARFORMAT2A, bUnderlineType, BYTE)},
    {"Animation", CFM_ANIMATION, true, KO_MEMBER(CHARFORMAT2A, bAnimation, BYTE)},
    {"RevAuthor", CFM_REVAUTHOR, true, KO_MEMBER(CHARFORMAT2A, bRevAuthor, BYTE)},
};

const ParaKey kParaKeys[] = {
    {"StartIndent", PFM_STARTINDENT, false, KO_MEMBER(PARAFORMAT2, dxStartIndent, LONG)},
    {"RightIndent", PFM_RIGHTINDENT, false, KO_MEMBER(PARAFORMAT2, dxRightIndent, LONG)},
    {"Offset", PFM_OFFSET, false, KO_MEMBER(PARAFORMAT2, dxOffset, LONG)},
    {"Alignment", PFM_ALIGNMENT, false, KO_MEMBER(PARAFORMAT2, wAlignment, WORD)},
    {"SpaceBefore", PFM_SPACEBEFORE, true, KO_MEMBER(PARAFORMAT2, dySpaceBefore, LONG)},
    {"SpaceAfter", PFM_SPACEAFTER, true, KO_MEMBER(PARAFORMAT2, dySpaceAfter, LONG)},
    {"LineSpacing", PFM_LINESPACING, true, KO_MEMBER(PARAFORMAT2, dyLineSpacing, LONG)},
    {"LineSpacingRule", PFM_LINESPACING, true, KO_MEMBER(PARAFORMAT2, bLineSpacingRule, BYTE)},
    {"BorderSpace", PFM_BORDER, true, KO_MEMBER(PARAFORMAT2, wBorderSpace, WORD)},
    {"BorderWidth", PFM_BORDER, true, KO_MEMBER(PARAFORMAT2, wBorderWidth, WORD)},
    {"Borders", PFM_BORDER, true, KO_MEMBER(PARAFORMAT2, wBorders, WORD)},
};

#undef KO_MEMBER

bool Reported(DWORD dwMask, DWORD dwFlag, bool bConsistentOnly)
{
    // Unless only consistent values are wanted, every key is reported. Otherwise every bit of the
    // flag must be in the mask, so a mask with two bits counts only when both bits are set.
    return !bConsistentOnly || (dwMask & dwFlag) == dwFlag;
}

// The field of the table as a number, its low 32 bits; false when it is no number.
bool ReadMemberValue(lua_State* L, int nIndex, DWORD& dwValue)
{
    return ReadColourValue(L, nIndex, dwValue);
}

template <class Record, size_t N>
void PushNumberKeys(lua_State* L, const Record& format, DWORD dwMask, const NumberKey<Record> (&keys)[N],
                    bool bConsistentOnly, bool bExtended)
{
    for (const NumberKey<Record>& key : keys) {
        // Extended keys are skipped for a base-size record, because their members lie beyond the
        // base part.
        if ((!key.bExtended || bExtended) && Reported(dwMask, key.dwMask, bConsistentOnly))
            SetTableNumber(L, key.pszKey, key.get(format));
    }
}

template <class Record, size_t N>
void ReadNumberKeys(lua_State* L, int nTable, Record& format, DWORD& dwMask, const NumberKey<Record> (&keys)[N],
                    bool bExtended)
{
    for (const NumberKey<Record>& key : keys) {
        if (key.bExtended && !bExtended)
            continue;
        PushField(L, nTable, key.pszKey);
        DWORD dwValue = 0;
        // A missing or non-number field leaves the member and the mask untouched; Height = 240,
        // for example, stores 240 and adds CFM_SIZE.
        if (ReadMemberValue(L, -1, dwValue)) {
            key.set(format, dwValue);
            dwMask |= key.dwMask;
        }
        // Popping the field keeps the stack as it was, so nTable stays valid for the next key.
        lua_pop(L, 1);
    }
}

}  // namespace

UINT CharFormatSize(bool bExtended)
{
    // CHARFORMAT2A begins with the CHARFORMATA layout, so the base size covers only the members
    // whose keys are not marked extended.
    return bExtended ? sizeof(CHARFORMAT2A) : sizeof(CHARFORMATA);
}

UINT ParaFormatSize(bool bExtended)
{
    return bExtended ? sizeof(PARAFORMAT2) : sizeof(PARAFORMAT);
}

void PushCharFormat(lua_State* L, const CHARFORMAT2A& format, bool bConsistentOnly, bool bExtended)
{
    lua_newtable(L);
    for (const EffectKey& key : kEffectKeys) {
        // A reported effect becomes a boolean even when its effect bit is clear.
        if (Reported(format.dwMask, key.dwMask, bConsistentOnly))
            SetTableBoolean(L, key.pszKey, (format.dwEffects & key.dwEffect) != 0);
    }
    PushNumberKeys(L, format, format.dwMask, kCharKeys, bConsistentOnly, bExtended);
    if (Reported(format.dwMask, CFM_FACE, bConsistentOnly)) {
        const char* pszFace = format.szFaceName;
        // strnlen is bounded by the array, so a name with no terminator still stops at the end of
        // the field.
        lua_pushlstring(L, pszFace, strnlen(pszFace, std::size(format.szFaceName)));
        lua_setfield(L, -2, "FaceName");
    }
}

void ReadCharFormat(lua_State* L, int nTable, CHARFORMAT2A& format, bool bExtended)
{
    // A false value sets the mask but leaves the effect bit as it was, since bits are only ever
    // ORed in. On a record whose effects start at zero, false means off.
    for (const EffectKey& key : kEffectKeys) {
        PushField(L, nTable, key.pszKey);
        bool bOn = false;
        if (ReadBooleanValue(L, -1, bOn)) {
            format.dwMask |= key.dwMask;
            if (bOn)
                format.dwEffects |= key.dwEffect;
        }
        lua_pop(L, 1);
    }
    ReadNumberKeys(L, nTable, format, format.dwMask, kCharKeys, bExtended);
    PushField(L, nTable, "FaceName");
    CString strFace;
    if (ReadTextValue(L, -1, strFace)) {
        // The field holds the name and its terminator: a longer name is cut.
        const size_t nCopy = std::min(static_cast<size_t>(strFace.GetLength()), std::size(format.szFaceName) - 1);
        std::memcpy(format.szFaceName, strFace.GetString(), nCopy);
        format.szFaceName[nCopy] = '\0';
        format.dwMask |= CFM_FACE;
    }
    lua_pop(L, 1);
}

void PushParaFormat(lua_State* L, const PARAFORMAT2& format, bool bConsistentOnly, bool bExtended)
{
    lua_newtable(L);
    if (Reported(format.dwMask, PFM_NUMBERING, bConsistentOnly))
        SetTableBoolean(L, "Bulleted", format.wNumbering != 0);
    PushNumberKeys(L, format, format.dwMask, kParaKeys, bConsistentOnly, bExtended);
    if (Reported(format.dwMask, PFM_TABSTOPS, bConsistentOnly)) {
        lua_newtable(L);
        // The count is clamped to 0 to MAX_TAB_STOPS, so an out-of-range cTabCount cannot make the
        // loop read past rgxTabs.
        const int nCount = std::clamp<int>(format.cTabCount, 0, MAX_TAB_STOPS);
        for (int i = 0; i < nCount; ++i) {
            lua_pushnumber(L, static_cast<double>(format.rgxTabs[i]));
            lua_rawseti(L, -2, i + 1);
        }
        lua_setfield(L, -2, "Tabs");
    }
}

void ReadParaFormat(lua_State* L, int nTable, PARAFORMAT2& format, bool bExtended)
{
    PushField(L, nTable, "Bulleted");
    bool bBulleted = false;
    if (ReadBooleanValue(L, -1, bBulleted)) {
        format.dwMask |= PFM_NUMBERING;
        // false writes 0, which turns numbering off.
        format.wNumbering = bBulleted ? PFN_BULLET : 0;
    }
    lua_pop(L, 1);
    ReadNumberKeys(L, nTable, format, format.dwMask, kParaKeys, bExtended);
    PushField(L, nTable, "Tabs");
    if (lua_istable(L, -1)) {
        // The absolute index of the tab table stays valid while lua_rawgeti pushes each entry
        // above it.
        const int nTabs = lua_gettop(L);
        SHORT nCount = 0;
        // Entries are read from 1 up to the first non-number, at most MAX_TAB_STOPS of them; {720,
        // 1440, "x", 2160} gives two tabs.
        while (nCount < MAX_TAB_STOPS) {
            lua_rawgeti(L, nTabs, nCount + 1);
            DWORD dwValue = 0;
            const bool bNumber = ReadMemberValue(L, -1, dwValue);
            lua_pop(L, 1);
            if (!bNumber)
                break;
            format.rgxTabs[nCount++] = static_cast<LONG>(dwValue);
        }
        // An empty table still sets PFM_TABSTOPS, with a count of 0.
        format.cTabCount = nCount;
        format.dwMask |= PFM_TABSTOPS;
    }
    // The Tabs field is popped whether or not it was a table.
    lua_pop(L, 1);
}
