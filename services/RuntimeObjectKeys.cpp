// The value rules and the shared keys of a run-time object's property table.
#include "services/RuntimeObjectKeys.h"

#include <lua.hpp>

#include <cstring>

#include "core/ScriptBinding.h"
#include "objects/BaseObject.h"
#include "objects/ObjectGeometry.h"
#include "util/KoFont.h"

// A negative index is made absolute, because Walk and Visit push entries and a relative index
// would then point elsewhere; with 3 values on the stack, -1 becomes 3.
CRuntimeKeyReader::CRuntimeKeyReader(lua_State* L, int nTable, const RuntimeKeyContext& context,
                                     CKivoraBaseObject& object, unsigned nCommonKeys)
    : m_L(L), m_nTable(nTable < 0 ? lua_gettop(L) + nTable + 1 : nTable), m_context(context), m_object(object),
      m_nCommonKeys(nCommonKeys)
{
}

void CRuntimeKeyReader::SetStateColours(DWORD& crNormal, DWORD& crHighlight, DWORD& crDown, DWORD& crDisabled)
{
    // Common pairs slot i with the i-th name of its colour key list and tests only slot 0 to see
    // whether colours were given, which holds because all four are set together here.
    m_pColours[0] = &crNormal;
    m_pColours[1] = &crHighlight;
    m_pColours[2] = &crDown;
    m_pColours[3] = &crDisabled;
}

void CRuntimeKeyReader::SetSounds(int& nHighlightSound, CString& strHighlightFile, int& nClickSound,
                                  CString& strClickFile)
{
    // The fields must outlive the reader. Common and ApplySoundFiles test only the highlight-sound
    // pointer to tell whether sounds were given.
    m_pHighlightSound = &nHighlightSound;
    m_pHighlightFile = &strHighlightFile;
    m_pClickSound = &nClickSound;
    m_pClickFile = &strClickFile;
}

void CRuntimeKeyReader::Walk(const std::function<bool()>& handle)
{
    lua_pushnil(m_L);
    while (lua_next(m_L, m_nTable) != 0) {
        // Only string keys can match; converting another key in place would upset the walk.
        if (lua_type(m_L, -2) == LUA_TSTRING) {
            m_pszKey = lua_tostring(m_L, -2);
            // The value is on top, above the key that lua_next needs for its next step; the
            // readers use this index.
            m_nValue = lua_gettop(m_L);
            if (!handle())
                Common();
        }
        // Only the value is popped; the key stays for lua_next.
        lua_pop(m_L, 1);
    }
    // The key's text belonged to a popped stack entry; resetting it keeps Is from comparing with
    // it after the walk.
    m_pszKey = "";
}

void CRuntimeKeyReader::Visit(std::initializer_list<const char*> keys, const std::function<bool()>& handle)
{
    for (const char* pszKey : keys) {
        lua_pushstring(m_L, pszKey);
        // The lookup is raw and follows the listed order, unlike Walk's traversal order. A nil
        // value means the key is absent and handle is not called.
        lua_rawget(m_L, m_nTable);
        if (!lua_isnil(m_L, -1)) {
            m_pszKey = pszKey;
            m_nValue = lua_gettop(m_L);
            if (!handle())
                Common();
        }
        lua_pop(m_L, 1);
    }
    m_pszKey = "";
}

void CRuntimeKeyReader::ApplySoundFiles() const
{
    // Runs only when SetSounds was called. The pending files are settled after every key, so a
    // file key may come before or after its sound choice in the walk.
    if (m_pHighlightSound != nullptr)
        m_soundFiles.Apply(*m_pHighlightSound, *m_pHighlightFile, *m_pClickSound, *m_pClickFile);
}

bool CRuntimeKeyReader::Is(const char* pszKey) const { return std::strcmp(m_pszKey, pszKey) == 0; }

bool CRuntimeKeyReader::IsNumber() const { return lua_isnumber(m_L, m_nValue) != 0; }

bool CRuntimeKeyReader::ReadText(CString& strValue) const { return ReadTextValue(m_L, m_nValue, strValue); }
bool CRuntimeKeyReader::ReadInteger(int& nValue) const { return ReadNumberValue(m_L, m_nValue, nValue); }
bool CRuntimeKeyReader::ReadFlag(bool& bValue) const { return ReadBooleanValue(m_L, m_nValue, bValue); }

bool CRuntimeKeyReader::Text(const char* pszKey, CString& strValue) const
{
    if (!Is(pszKey))
        return false;
    ReadText(strValue);
    return true;
}

bool CRuntimeKeyReader::Integer(const char* pszKey, int& nValue) const
{
    if (!Is(pszKey))
        return false;
    ReadInteger(nValue);
    return true;
}

bool CRuntimeKeyReader::IntegerIn(const char* pszKey, int& nValue, int nLow, int nHigh) const
{
    if (!Is(pszKey))
        return false;
    int nNumber = 0;
    // A value out of range or not a number keeps the old value, yet the key counts as matched. So
    // 7 for a range of 0 to 3 is neither stored nor passed to Common.
    if (ReadInteger(nNumber) && nNumber >= nLow && nNumber <= nHigh)
        nValue = nNumber;
    return true;
}

bool CRuntimeKeyReader::Flag(const char* pszKey, int& nValue) const
{
    if (!Is(pszKey))
        return false;
    bool bFlag = false;
    if (ReadFlag(bFlag))
        nValue = bFlag ? 1 : 0;
    return true;
}

bool CRuntimeKeyReader::Flag(const char* pszKey, bool& bValue) const
{
    if (!Is(pszKey))
        return false;
    ReadFlag(bValue);
    return true;
}

bool CRuntimeKeyReader::Colour(const char* pszKey, DWORD& crValue) const
{
    if (!Is(pszKey))
        return false;
    ReadColourValue(m_L, m_nValue, crValue);
    return true;
}

int CRuntimeKeyReader::Number() const { return TruncateToInt(lua_tonumber(m_L, m_nValue)); }

bool CRuntimeKeyReader::Common()
{
    CRect& rect = m_object.m_rect;
    int nNumber = 0;
    bool bFlag = false;
    if ((m_nCommonKeys & kKeyPosition) && (Is("X") || Is("Y"))) {
        // The object moves; its size stays.
        if (ReadInteger(nNumber)) {
            const bool bX = Is("X");
            const bool bOffset = (m_nCommonKeys & kKeyOffsetPosition) != 0;
            // The sum is formed in long long before clamping. With the offset flag, left 10, right
            // 110, X = 50 and an offset of 20 give left 70 and right 170.
            const long long nStart =
                static_cast<long long>(nNumber) + (bOffset ? (bX ? m_context.pageOffset.x : m_context.pageOffset.y) : 0);
            const int nSize = bX ? rect.Width() : rect.Height();
            (bX ? rect.left : rect.top) = ClampCoordinate(nStart);
            (bX ? rect.right : rect.bottom) = ClampCoordinate(nStart + nSize);
        }
        return true;
    }
    if ((m_nCommonKeys & kKeySize) && (Is("Width") || Is("Height"))) {
        // A negative size is ignored, yet the key still counts as matched. Only the right or
        // bottom edge moves.
        if (ReadInteger(nNumber) && nNumber >= 0) {
            if (Is("Width"))
                rect.right = ClampCoordinate(static_cast<long long>(rect.left) + nNumber);
            else
                rect.bottom = ClampCoordinate(static_cast<long long>(rect.top) + nNumber);
        }
        return true;
    }
    // The remaining groups answer only for their own keys. A key that no group matches returns
    // false, and Walk and Visit then skip it.
    if ((m_nCommonKeys & kKeyEnabled) && Flag("Enabled", m_object.m_nEnabled))
        return true;
    if ((m_nCommonKeys & kKeyVisible) && Flag("Visible", m_object.m_nVisible))
        return true;
    if ((m_nCommonKeys & kKeyCursor) && Integer("Cursor", m_object.m_nCursor))
        return true;
    if ((m_nCommonKeys & kKeyTooltip) && Text("TooltipText", m_object.m_strTooltipText))
        return true;
    if (m_nCommonKeys & kKeyAnchors) {
        for (const ResizeAnchorKey& anchor : kResizeAnchorKeys) {
            if (!Is(anchor.pszKey))
                continue;
            // The new object is in no container yet, so no layout is recorded here: the factory
            // records it once every key is read.
            if (ReadFlag(bFlag))
                m_object.m_nResizeFlags = bFlag ? (m_object.m_nResizeFlags | anchor.nFlag)
                                                : (m_object.m_nResizeFlags & ~anchor.nFlag);
            return true;
        }
    }
    // Font keys are tried only when SetFont gave a font.
    if ((m_nCommonKeys & kKeyFont) && m_pFont != nullptr && Font())
        return true;
    if ((m_nCommonKeys & kKeyStateColours) && m_pColours[0] != nullptr) {
        const char* const kColourKeys[] = {"ColorNormal", "ColorHighlight", "ColorDown", "ColorDisabled"};
        for (int i = 0; i < 4; ++i) {
            if (Colour(kColourKeys[i], *m_pColours[i]))
                return true;
        }
    }
    // Sounds come last, so their result is Common's result for a key that nothing earlier matched.
    return (m_nCommonKeys & kKeySounds) && m_pHighlightSound != nullptr && Sound();
}

bool CRuntimeKeyReader::Font()
{
    CKoFont& font = *m_pFont;
    int nNumber = 0;
    bool bFlag = false;
    if (Is("FontName")) {
        CString strName;
        // An empty name keeps the current face.
        if (ReadText(strName) && !strName.IsEmpty())
            font.m_strFaceName = strName;
        return true;
    }
    if (Is("FontSize")) {
        // Without a converter, FontSize is matched but nothing is stored.
        if (ReadInteger(nNumber) && m_context.pfnPointsToHeight != nullptr)
            font.m_nHeight = m_context.pfnPointsToHeight(nNumber);
        return true;
    }
    if (Integer("FontWeight", font.m_nWeight))
        return true;
    if (Is("FontScript")) {
        if (ReadInteger(nNumber))
            font.m_nCharSet = static_cast<BYTE>(nNumber & 0xFF);
        return true;
    }
    struct StyleKey {
        const char* pszKey;
        BYTE* pField;
    };
    const StyleKey styles[] = {
        {"FontItalic", &font.m_bItalic},
        {"FontUnderline", &font.m_bUnderline},
        {"FontStrikeout", &font.m_bStrikeOut},
    };
    // Each style is stored as 1 or 0; a value that is not a flag leaves it as it was.
    for (const StyleKey& style : styles) {
        if (Is(style.pszKey)) {
            if (ReadFlag(bFlag))
                *style.pField = bFlag ? 1 : 0;
            return true;
        }
    }
    // This is the last font key, and its match answers Font, so an unmatched key falls on to the
    // colour keys.
    return Flag("FontAntiAlias", font.m_nAntialias);
}

bool CRuntimeKeyReader::Sound()
{
    int nNumber = 0;
    CString strFile;
    if (Is("HighlightSound") || Is("ClickSound")) {
        // A number that IsSoundKind rejects leaves the sound choice unchanged.
        if (ReadInteger(nNumber) && IsSoundKind(nNumber))
            *(Is("HighlightSound") ? m_pHighlightSound : m_pClickSound) = nNumber;
        return true;
    }
    if (Is("HighlightSoundFile")) {
        // The file is held in m_soundFiles, not written to the object; ApplySoundFiles settles it
        // after every key.
        if (ReadText(strFile))
            m_soundFiles.SetHighlightFile(strFile);
        return true;
    }
    if (Is("ClickSoundFile")) {
        if (ReadText(strFile))
            m_soundFiles.SetClickFile(strFile);
        return true;
    }
    return false;
}
