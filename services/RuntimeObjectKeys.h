// The property table of an object made at run time (Page.CreateObject, DialogEx.CreateObject):
// the value rules and the keys that every kind reads alike, and the readers of the kinds whose
// keys the factory reads itself (Button to CheckBox). Portable: the new object has no window yet,
// so every key only stores into it.
#pragma once

#include <functional>
#include <initializer_list>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "scriptlib/objects/ObjectPropertyValues.h"

struct lua_State;
class CKivoraBaseObject;
class CKoFont;

// What the key readers need of the running player besides the table.
struct RuntimeKeyContext {
    CPoint pageOffset;                                 // RichText and CheckBox add it to "X" and "Y"
    int (*pfnPointsToHeight)(int nPoints) = nullptr;   // "FontSize": points to a font height
    CString (*pfnResolvePath)(const CString& strPath) = nullptr;  // project-relative skin files
};

// Which of the keys every kind reads alike a kind reads.
enum RuntimeCommonKeys : unsigned {
    kKeyPosition = 1u << 0,  // "X", "Y"
    kKeySize = 1u << 1,      // "Width", "Height"
    kKeyEnabled = 1u << 2,
    kKeyVisible = 1u << 3,
    kKeyCursor = 1u << 4,
    kKeyTooltip = 1u << 5,
    kKeyAnchors = 1u << 6,  // "ResizeLeft", "ResizeRight", "ResizeTop", "ResizeBottom"
    kKeyOffsetPosition = 1u << 7,  // "X" and "Y" add the page offset
    kKeyFont = 1u << 8,            // the font keys, when a font is given
    kKeyStateColours = 1u << 9,    // "ColorNormal", "ColorHighlight", "ColorDown", "ColorDisabled"
    kKeySounds = 1u << 10,         // "HighlightSound", "ClickSound" and their files
};

// Reads one property table into one new object: the entry at hand is asked for by key, each
// question answering whether the key matched (the value is stored only when it has the key's
// class and range); the keys every kind shares are tried after the kind's own.
class CRuntimeKeyReader {
public:
    CRuntimeKeyReader(lua_State* L, int nTable, const RuntimeKeyContext& context, CKivoraBaseObject& object,
                      unsigned nCommonKeys);

    // The fields the shared font, colour and sound keys write.
    void SetFont(CKoFont& font) { m_pFont = &font; }
    void SetStateColours(DWORD& crNormal, DWORD& crHighlight, DWORD& crDown, DWORD& crDisabled);
    void SetSounds(int& nHighlightSound, CString& strHighlightFile, int& nClickSound, CString& strClickFile);
    template <class T>
    void SetStateColoursOf(T& object)
    {
        SetStateColours(object.m_crColorNormal, object.m_crColorHighlight, object.m_crColorDown,
                        object.m_crColorDisabled);
    }
    template <class T>
    void SetSoundsOf(T& object)
    {
        SetSounds(object.m_nHighlightSound, object.m_strHighlightSoundFile, object.m_nClickSound,
                  object.m_strClickSoundFile);
    }

    // Every entry whose key is a string, in the table's traversal order: the kind's own keys
    // (handle answers whether one matched), else the shared ones; unknown keys are skipped.
    void Walk(const std::function<bool()>& handle);
    // The keys in the given order, each whose value is not nil (read raw: no metamethod runs).
    void Visit(std::initializer_list<const char*> keys, const std::function<bool()>& handle);
    // The sound files that were given, kept when their sound choice is 2 after every key.
    void ApplySoundFiles() const;

    // The entry at hand.
    bool Is(const char* pszKey) const;
    bool IsNumber() const;  // a number or a numeric text
    bool ReadText(CString& strValue) const;
    bool ReadInteger(int& nValue) const;
    bool ReadFlag(bool& bValue) const;
    // Each answers whether the key matched and stores a value of the key's class.
    bool Text(const char* pszKey, CString& strValue) const;
    bool Integer(const char* pszKey, int& nValue) const;
    bool IntegerIn(const char* pszKey, int& nValue, int nLow, int nHigh) const;
    bool Flag(const char* pszKey, int& nValue) const;
    bool Flag(const char* pszKey, bool& bValue) const;
    bool Colour(const char* pszKey, DWORD& crValue) const;
    // The value read without a type test: a value that is not a number counts as 0.
    int Number() const;

    const RuntimeKeyContext& Context() const { return m_context; }

private:
    bool Common();
    bool Font();
    bool Sound();

    lua_State* m_L;
    int m_nTable;
    const RuntimeKeyContext& m_context;
    CKivoraBaseObject& m_object;
    unsigned m_nCommonKeys;
    CKoFont* m_pFont = nullptr;
    DWORD* m_pColours[4] = {};
    int* m_pHighlightSound = nullptr;
    int* m_pClickSound = nullptr;
    CString* m_pHighlightFile = nullptr;
    CString* m_pClickFile = nullptr;
    CPendingSoundFiles m_soundFiles;
    const char* m_pszKey = "";
    int m_nValue = 0;
};

// Reads the table at the index into a new object of kind 0 to 15 with that kind's keys and the
// steps that follow them (a Button's state, a Paragraph's or Video's skin file, the sound files).
// A Label's rectangle, which follows its text, is measured by the caller. Other kinds: nothing.
void ReadRuntimeObjectKeys(CKivoraBaseObject& object, lua_State* L, int nTable, const RuntimeKeyContext& context);
