/*
 * Splits tool-tip text at bars for styles 1 and 2. The text goes through std::string so the parts
 * can be gathered and tabs widened; every other style returns the text untouched.
 */
#include "core/TooltipText.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> NonEmptyParts(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        // "|a||b|" yields "a" and "b": the leading, doubled and trailing bars produce empty parts,
        // which are dropped.
        const size_t bar = text.find('|', start);
        const std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!part.empty())
            parts.push_back(part);
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

std::string TabsAsBlanks(const std::string& text)
{
    std::string result;
    for (const char c : text)
        result += c == '\t' ? std::string(4, ' ') : std::string(1, c);
    return result;
}

}  // namespace

TooltipTextParts SplitTooltipText(int nStyle, const CString& strText)
{
    TooltipTextParts result{strText, CString()};
    // Style 0 and any unknown style keep the whole text with no title.
    if (nStyle != 1 && nStyle != 2)
        return result;
    const std::vector<std::string> parts =
        NonEmptyParts(std::string(static_cast<const char*>(strText), static_cast<size_t>(strText.GetLength())));
    if (nStyle == 1) {
        result.strText = parts.empty() ? "" : parts[0].c_str();
        result.strTitle = parts.size() >= 2 ? parts[1].c_str() : "";
    } else if (parts.size() >= 2) {
        result.strTitle = parts[1].c_str();
        result.strText = TabsAsBlanks(parts[0]).c_str();
    }
    return result;
}
