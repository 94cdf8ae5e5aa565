// Event-script prefixes with every outside text escaped.
#include "util/EventPrefix.h"

#include "util/ScriptText.h"

CEventPrefix::CEventPrefix(const char* pszFormat, std::initializer_list<Arg> args)
{
    const Arg* pArg = args.begin();
    // A null format gives an empty prefix. Only %d, %u, %s and %% are conversions, so %x, or a %
    // at the end, is copied as it stands.
    for (const char* p = pszFormat != nullptr ? pszFormat : ""; *p != '\0'; ++p) {
        if (p[0] != '%' || (p[1] != 'd' && p[1] != 'u' && p[1] != 's' && p[1] != '%')) {
            m_strText += *p;
            continue;
        }
        const char chConversion = *++p;
        if (chConversion == '%') {
            m_strText += '%';
            continue;
        }
        // Values are taken in order whatever the letter, and each value's own kind decides what is
        // written, so a number under %s still goes in as a number. Values beyond the format's
        // conversions are ignored.
        if (pArg == args.end())
            continue;  // a missing value leaves its place empty
        const Arg& arg = *pArg++;
        switch (arg.m_kind) {
        case Arg::Kind::Number:
            // %u writes the value as unsigned: -1 gives 4294967295 where unsigned has 32 bits.
            if (chConversion == 'u')
                m_strText.AppendFormat("%u", static_cast<unsigned>(arg.m_nNumber));
            else
                m_strText.AppendFormat("%lld", arg.m_nNumber);
            break;
        case Arg::Kind::Text:
            // A CString argument keeps its length, so text after an embedded NUL still reaches the
            // escaping.
            m_strText += EscapeLuaString(arg.m_nLength < 0 ? CString(arg.m_pszText)
                                                           : CString(arg.m_pszText, arg.m_nLength));
            break;
        case Arg::Kind::Word:
            m_strText += arg.m_pszText;
            break;
        }
    }
}

CEventPrefix CEventPrefix::This(const CString& strName)
{
    // The name goes through %s and is therefore escaped.
    return CEventPrefix("local this=\"%s\";", {strName});
}

CEventPrefix CEventPrefix::Statements(const CString& strSource)
{
    CEventPrefix prefix;
    prefix.m_strText = strSource;
    prefix.m_strText.Replace('\r', ' ');
    prefix.m_strText.Replace('\n', ' ');
    return prefix;
}
