// Outside text made fit for generated scripts.
#include "util/ScriptText.h"

CString EscapeLuaString(const CString& strText)
{
    CString strEscaped;
    const int nLength = strText.GetLength();
    const char* pch = strText.GetString();
    for (int i = 0; i < nLength; ++i) {
        // Taken as unsigned, so that bytes from 0x80 up are never below 0x20 and are copied
        // through unchanged by the default branch.
        const unsigned char ch = static_cast<unsigned char>(pch[i]);
        switch (ch) {
        case '\\': strEscaped += "\\\\"; break;
        case '"': strEscaped += "\\\""; break;
        case '\'': strEscaped += "\\'"; break;
        case '\r': strEscaped += "\\r"; break;
        case '\n': strEscaped += "\\n"; break;
        case '\t': strEscaped += "\\t"; break;
        case '\a': strEscaped += "\\a"; break;
        case '\b': strEscaped += "\\b"; break;
        // NUL becomes \000, so it survives inside the literal; for example, byte 1 followed by '2'
        // gives \0012, which reads back as those two bytes.
        default:
            // Three digits always, so that a digit after the escape cannot join it.
            if (ch < 0x20 || ch == 0x7F)
                strEscaped.AppendFormat("\\%03u", static_cast<unsigned>(ch));
            else
                strEscaped += static_cast<char>(ch);
            break;
        }
    }
    return strEscaped;
}

CString LocationPart(const CString& strName)
{
    // Only CR and LF are changed; every other byte, quotes included, is copied unchanged.
    CString strPart = strName;
    strPart.Replace('\r', ' ');
    strPart.Replace('\n', ' ');
    return strPart;
}
