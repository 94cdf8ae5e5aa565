// The prefix of an event script: the Lua statements on the chunk's first line, before the
// location marker, that set `this` and the event's e_ locals.
//
// A prefix is made from a format in printf's manner: %d and %u take integers, %s takes a text,
// which always goes in escaped for a Lua string literal, a boolean, which goes in as the word true
// or false, or another prefix, which goes in as it is (a piece of Lua the same rules built). Outside
// text therefore never reaches a script unescaped, and a prefix never holds a line break.
//
//     CEventPrefix prefix("local e_X = %d; local e_Y = %d;local this=\"%s\";", {x, y, strPageName});
#pragma once

#include <initializer_list>
#include <type_traits>

#include "platform/classlib/text.h"

class CEventPrefix {
public:
    // One value for a conversion of the format.
    class Arg {
    public:
        template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
        Arg(T nValue) : m_kind(Kind::Number), m_nNumber(static_cast<long long>(nValue))
        {
        }
        Arg(bool bValue) : m_kind(Kind::Word), m_pszText(bValue ? "true" : "false") {}
        Arg(const char* pszText) : m_kind(Kind::Text), m_pszText(pszText != nullptr ? pszText : "") {}
        Arg(const CString& strText) : m_kind(Kind::Text), m_pszText(strText.GetString()), m_nLength(strText.GetLength()) {}
        Arg(const CEventPrefix& prefix) : m_kind(Kind::Word), m_pszText(prefix.GetText().GetString()) {}

    private:
        friend class CEventPrefix;
        enum class Kind { Number, Text, Word };
        Kind m_kind;
        long long m_nNumber = 0;
        const char* m_pszText = nullptr;
        int m_nLength = -1;  // -1: up to the terminating NUL
    };

    CEventPrefix() = default;
    CEventPrefix(const char* pszFormat, std::initializer_list<Arg> args);

    // 'local this="<name>";', the prefix of the plain events.
    static CEventPrefix This(const CString& strName);
    // Lua statements that code the author installed gives as source (an object plug-in's event
    // arguments): taken as they are, but CR and LF become blanks, so that the prefix stays on the
    // chunk's first line.
    static CEventPrefix Statements(const CString& strSource);

    const CString& GetText() const { return m_strText; }
    bool IsEmpty() const { return m_strText.IsEmpty(); }

private:
    CString m_strText;
};
