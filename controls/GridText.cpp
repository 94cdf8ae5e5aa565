// Splitting grid text: a line of the delimited text file, and a pasted or dropped text block.
#include "controls/GridText.h"

#include <cstring>

// Splits line at each delimiter. The part after the last one becomes a field only if the line had
// an ending or that part is non-empty. So "a,b," gives a and b without an ending, and a, b and an
// empty field with one. The views point into line's storage.
void SplitGridFileLine(std::string_view line, char chDelimiter, bool bLineEnded,
                       std::vector<std::string_view>& fields)
{
    fields.clear();
    size_t nStart = 0;
    for (;;) {
        size_t nEnd = line.find(chDelimiter, nStart);
        if (nEnd == std::string_view::npos)
            break;
        fields.push_back(line.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    if (bLineEnded || nStart < line.size())
        fields.push_back(line.substr(nStart));
}

std::vector<std::vector<CString>> SplitGridPasteText(const char* pszText)
{
    std::vector<std::vector<CString>> lines;
    std::string_view text(pszText ? pszText : "");
    // A single tab anywhere makes tabs the only separator and keeps fields untrimmed. Otherwise
    // commas also split and fields are trimmed.
    bool bTabsOnly = text.find('\t') != std::string_view::npos;
    const char* pszSeparators = bTabsOnly ? "\t" : "\t,";
    size_t nPos = 0;
    // The <= lets text ending in '\n' yield a final empty line. Null text gives one empty line.
    while (nPos <= text.size()) {
        size_t nEnd = text.find('\n', nPos);
        bool bLast = nEnd == std::string_view::npos;
        std::string_view line = text.substr(nPos, bLast ? std::string_view::npos : nEnd - nPos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<CString> fields;
        // A field at each separator while the rest of the line is not empty.
        while (!line.empty()) {
            size_t nSep = line.find_first_of(pszSeparators);
            std::string_view field = line.substr(0, nSep);
            CString strField(field.data(), static_cast<int>(field.size()));
            if (!bTabsOnly)
                strField.Trim();
            fields.push_back(strField);
            line = nSep == std::string_view::npos ? std::string_view() : line.substr(nSep + 1);
        }
        lines.push_back(std::move(fields));
        if (bLast)
            break;
        nPos = nEnd + 1;
    }
    return lines;
}

namespace {

// The lines joined by "\r\n" and their fields by tabs, each field as the routine writes it.
template <class WriteField>
CString JoinLines(const std::vector<std::vector<CString>>& lines, WriteField writeField)
{
    CString strText;
    for (size_t nLine = 0; nLine < lines.size(); ++nLine) {
        if (nLine > 0)
            strText += "\r\n";
        for (size_t nField = 0; nField < lines[nLine].size(); ++nField) {
            if (nField > 0)
                strText += '\t';
            writeField(strText, lines[nLine][nField]);
        }
    }
    return strText;
}

}  // namespace

CString JoinGridText(const std::vector<std::vector<CString>>& lines)
{
    return JoinLines(lines, [](CString& strText, const CString& strField) { strText += strField; });
}

// Backslash, tab, CR and LF are escaped, so a field's own tabs and line breaks are not read as
// separators. SplitGridCellsText undoes this.
CString JoinGridCellsText(const std::vector<std::vector<CString>>& lines)
{
    return JoinLines(lines, [](CString& strText, const CString& strField) {
        for (const char* p = strField.GetString(); *p != '\0'; ++p) {
            switch (*p) {
            case '\\': strText += "\\\\"; break;
            case '\t': strText += "\\t"; break;
            case '\r': strText += "\\r"; break;
            case '\n': strText += "\\n"; break;
            default: strText += *p; break;
            }
        }
    });
}

// Starts with one line holding one empty field. CRLF starts a line and a tab starts a field. A
// lone CR or LF, or a backslash before any other character, stays as text.
std::vector<std::vector<CString>> SplitGridCellsText(const char* pszText)
{
    std::vector<std::vector<CString>> lines(1);
    lines.back().emplace_back();
    for (const char* p = pszText ? pszText : ""; *p != '\0'; ++p) {
        if (*p == '\r' && p[1] == '\n') {
            ++p;
            lines.emplace_back().emplace_back();
        } else if (*p == '\t') {
            lines.back().emplace_back();
        } else if (*p == '\\' && p[1] != '\0' && std::strchr("\\trn", p[1]) != nullptr) {
            ++p;
            // An escaped pair becomes one character: backslash and t give a tab, and a doubled
            // backslash gives one backslash.
            lines.back().back() += *p == 't' ? '\t' : *p == 'r' ? '\r' : *p == 'n' ? '\n' : '\\';
        } else {
            lines.back().back() += *p;
        }
    }
    return lines;
}
