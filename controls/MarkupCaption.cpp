/*
 * Turns a caption into lines of styled runs and lays them out as positioned pieces for drawing and
 * link hit-testing. ParsePlainCaption keeps text as written, splitting only at line ends;
 * ParseMarkupCaption reads b/bold, i/italic, u/underline, a/hyperlink and br/linebreak elements,
 * character references and comments, keeping a stack of open elements whose styles it passes to a
 * CCaptionBuilder. Each hyperlink gets an index into the caption's links, which collect its text.
 * LayOutCaption then measures each run with the caller's measurer, stacks lines top to bottom and
 * aligns them, and HitTestLink maps a point in that layout back to a link index.
 */
#include "controls/MarkupCaption.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>

namespace {

// Deeper elements than this are read as text of their parent's style, so that a hostile caption
// cannot grow the element stack without bound.
constexpr std::size_t kMaxDepth = 64;
// The longest reference read, "#x10FFFF" and its ';'.
constexpr std::size_t kMaxReference = 10;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' || c == ':';
}

std::string Lower(std::string str)
{
    for (char& c : str)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

struct Element {
    std::string strName;  // lower case
    MarkupStyle style;
};

// Builds the lines: text is added in a style, white space is held back until visible text follows
// on the same line.
class CCaptionBuilder {
public:
    // A caption always has at least one line, so lines.back() is valid from the start.
    CCaptionBuilder() { m_caption.lines.emplace_back(); }

    void AddText(const std::string& strText, const MarkupStyle& style)
    {
        if (strText.empty())
            return;
        // A held-back space is written in the style it was seen in, not the style of the text that
        // follows it.
        if (m_bPendingSpace) {
            m_bPendingSpace = false;
            Append(" ", m_pendingStyle);
        }
        Append(strText, style);
    }
    void AddSoftSpace(const MarkupStyle& style)
    {
        // White space at the start of a line is dropped and a run of white space becomes one
        // space; a space still pending at a line break or at the end of the caption is never
        // written.
        if (m_bPendingSpace || !m_bLineHasText)
            return;
        m_bPendingSpace = true;
        m_pendingStyle = style;
    }
    void BreakLine()
    {
        // Dropping the pending space removes trailing white space before the break.
        m_bPendingSpace = false;
        m_bLineHasText = false;
        m_caption.lines.emplace_back();
    }
    int StartLink()
    {
        m_caption.links.emplace_back();
        // The new link's index, which StyleOf stores in the style's nLink.
        return static_cast<int>(m_caption.links.size()) - 1;
    }
    MarkupCaption Take() { return std::move(m_caption); }

private:
    void Append(const std::string& strText, const MarkupStyle& style)
    {
        std::vector<MarkupRun>& line = m_caption.lines.back();
        // Text in the same style as the line's last run joins that run, so a line holds one run
        // per style change.
        if (!line.empty() && line.back().style == style)
            line.back().strText += strText;
        else
            line.push_back({strText, style});
        // Link text is collected across runs and lines, so a link split by bold or a line break
        // still reads as one string.
        if (style.nLink >= 0)
            m_caption.links[static_cast<std::size_t>(style.nLink)] += strText;
        m_bLineHasText = true;
    }

    MarkupCaption m_caption;
    bool m_bLineHasText = false;
    bool m_bPendingSpace = false;
    MarkupStyle m_pendingStyle;
};

// The character of a reference between '&' and ';' (both excluded); false for an unknown one.
bool DecodeReference(const std::string& strName, std::string& strOut)
{
    static const struct {
        const char* pszName;
        char c;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& named : kNamed) {
        if (strName == named.pszName) {
            strOut = std::string(1, named.c);
            return true;
        }
    }
    // Numeric references: "#65" and "#x41" both give 'A'; a name with no digits after '#' or '#x'
    // fails.
    if (strName.size() < 2 || strName[0] != '#')
        return false;
    const bool bHex = strName[1] == 'x' || strName[1] == 'X';
    const std::size_t nFirst = bHex ? 2 : 1;
    if (nFirst >= strName.size())
        return false;
    unsigned long nCode = 0;
    for (std::size_t i = nFirst; i < strName.size(); ++i) {
        const char c = strName[i];
        int nDigit = -1;
        if (c >= '0' && c <= '9')
            nDigit = c - '0';
        else if (bHex && c >= 'a' && c <= 'f')
            nDigit = c - 'a' + 10;
        else if (bHex && c >= 'A' && c <= 'F')
            nDigit = c - 'A' + 10;
        if (nDigit < 0)
            return false;
        nCode = nCode * (bHex ? 16 : 10) + static_cast<unsigned long>(nDigit);
        // Checked per digit, so a long digit string is refused before nCode can overflow.
        if (nCode > 0x10FFFF)
            return false;
    }
    // The caption is in the system's code page: characters past it show as '?'. NUL is no text.
    if (nCode == 0)
        return false;
    strOut = std::string(1, nCode <= 0xFF ? static_cast<char>(nCode) : '?');
    return true;
}

// The style an element gives its content inside the parent's style.
MarkupStyle StyleOf(const std::string& strName, MarkupStyle style, CCaptionBuilder& builder)
{
    // Any other element name leaves the style as it is, but the element is still pushed, so its
    // end tag pops it normally.
    if (strName == "bold" || strName == "b")
        style.bBold = true;
    else if (strName == "italic" || strName == "i")
        style.bItalic = true;
    else if (strName == "underline" || strName == "u")
        style.bUnderline = true;
    else if ((strName == "hyperlink" || strName == "a") && style.nLink < 0)
        style.nLink = builder.StartLink();  // a link inside a link is part of the outer one
    return style;
}

}  // namespace

std::string MarkupCaption::GetPlainText() const
{
    std::string strText;
    // Lines are joined with '\n'; no separator follows the last one.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            strText += '\n';
        for (const MarkupRun& run : lines[i])
            strText += run.strText;
    }
    return strText;
}

MarkupCaption ParsePlainCaption(const std::string& strText)
{
    MarkupCaption caption;
    caption.lines.emplace_back();
    std::string strLine;
    const auto endLine = [&] {
        if (!strLine.empty())
            caption.lines.back().push_back({strLine, MarkupStyle()});
        strLine.clear();
    };
    for (std::size_t i = 0; i < strText.size(); ++i) {
        const char c = strText[i];
        // "\r\n" counts as one break while a lone '\r' or '\n' is one each, so "a\n\nb" gives
        // three lines with an empty middle one. Spaces are kept as they are.
        if (c == '\r' || c == '\n') {
            endLine();
            caption.lines.emplace_back();
            if (c == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n')
                ++i;
        } else {
            strLine += c;
        }
    }
    endLine();
    return caption;
}

MarkupCaption ParseMarkupCaption(const std::string& strMarkup)
{
    CCaptionBuilder builder;
    std::vector<Element> stack;
    std::size_t nIgnoredDepth = 0;  // elements past the depth limit still open
    // Text outside every element has the default style.
    const auto current = [&] { return stack.empty() ? MarkupStyle() : stack.back().style; };
    std::string strText;  // visible text of the current style not added yet
    const auto flush = [&] {
        builder.AddText(strText, current());
        strText.clear();
    };

    const std::size_t nSize = strMarkup.size();
    const std::size_t nLastClose = strMarkup.rfind('>');
    std::size_t i = 0;
    while (i < nSize) {
        const char c = strMarkup[i];
        if (IsSpace(c)) {
            // Text gathered so far goes out before the space so that it keeps its own style. Line
            // ends in the markup are white space too; only br or linebreak breaks a line.
            flush();
            builder.AddSoftSpace(current());
            ++i;
            continue;
        }
        if (c == '&') {
            // A reference is short: the search for its ';' stops soon.
            const std::size_t nEnd = strMarkup.substr(i + 1, kMaxReference).find(';');
            std::string strChar;
            if (nEnd != std::string::npos && DecodeReference(strMarkup.substr(i + 1, nEnd), strChar)) {
                strText += strChar;
                i += nEnd + 2;
            } else {
                strText += c;
                ++i;
            }
            continue;
        }
        if (c != '<') {
            strText += c;
            ++i;
            continue;
        }
        // A comment runs to its end, or to the end of the caption.
        if (strMarkup.compare(i, 4, "<!--") == 0) {
            const std::size_t nEnd = strMarkup.find("-->", i + 4);
            i = nEnd == std::string::npos ? nSize : nEnd + 3;
            continue;
        }
        // Anything between the name and the '>' is skipped, so attributes are read but ignored.
        const bool bEnd = i + 1 < nSize && strMarkup[i + 1] == '/';
        const std::size_t nNameStart = i + (bEnd ? 2 : 1);
        std::size_t nNameEnd = nNameStart;
        while (nNameEnd < nSize && IsNameChar(strMarkup[nNameEnd]))
            ++nNameEnd;
        // Past the last '>' no tag can end: '<'s there are text without a search each.
        const bool bName = nNameEnd > nNameStart && std::isalpha(static_cast<unsigned char>(strMarkup[nNameStart]));
        const std::size_t nClose = bName && nLastClose != std::string::npos && nNameEnd <= nLastClose
                                       ? strMarkup.find('>', nNameEnd)
                                       : std::string::npos;
        if (nClose == std::string::npos) {
            strText += c;  // no tag: a '<' of the text
            ++i;
            continue;
        }
        // Text before the tag is added in the style that was current before the tag.
        flush();
        const std::string strName = Lower(strMarkup.substr(nNameStart, nNameEnd - nNameStart));
        // A self-closing tag such as "<b/>" opens nothing and styles nothing; "<br/>" still breaks
        // the line.
        const bool bEmpty = !bEnd && strMarkup[nClose - 1] == '/';
        i = nClose + 1;
        if (strName == "linebreak" || strName == "br") {
            if (!bEnd)
                builder.BreakLine();
            continue;
        }
        if (bEnd) {
            // While elements past the limit are open, each end tag closes one of them, whatever
            // its name.
            if (nIgnoredDepth > 0) {
                --nIgnoredDepth;
                continue;
            }
            // The nearest open element of the name ends with those opened inside it; a stray end
            // tag ends nothing.
            const auto it = std::find_if(stack.rbegin(), stack.rend(),
                                         [&](const Element& element) { return element.strName == strName; });
            // For "<b><i>x</b>y", the end of b also closes i, so "y" is plain.
            if (it != stack.rend())
                stack.erase(std::next(it).base(), stack.end());
            continue;
        }
        if (bEmpty)
            continue;
        // The element past the limit is counted but not pushed, so its content keeps the parent's
        // style.
        if (stack.size() >= kMaxDepth) {
            ++nIgnoredDepth;
            continue;
        }
        stack.push_back({strName, StyleOf(strName, current(), builder)});
    }
    // Text after the last tag, or in a caption with no tags, goes out here.
    flush();
    return builder.Take();
}

MarkupLayout LayOutCaption(const MarkupCaption& caption, const MarkupMeasurer& measure, MarkupLineAlign align)
{
    MarkupLayout layout;
    // An empty line takes the height of a space in the default style.
    const int nSpaceHeight = measure(" ", MarkupStyle()).cy;
    struct Line {
        std::size_t nFirstPiece;
        int cx;
    };
    std::vector<Line> lines;
    int y = 0;
    const auto startLine = [&] { lines.push_back({layout.pieces.size(), 0}); };
    const auto endLine = [&] {
        Line& line = lines.back();
        // A line's height is its tallest piece; for pieces 16 and 12 high on a line starting at y,
        // the 12-high piece is placed at y + 4.
        int cy = line.nFirstPiece == layout.pieces.size() ? nSpaceHeight : 0;
        for (std::size_t p = line.nFirstPiece; p < layout.pieces.size(); ++p)
            cy = std::max(cy, layout.pieces[p].cy);
        for (std::size_t p = line.nFirstPiece; p < layout.pieces.size(); ++p)
            layout.pieces[p].y = y + cy - layout.pieces[p].cy;  // pieces stand on the line's base
        layout.cx = std::max(layout.cx, line.cx);
        y += cy;
    };
    for (const std::vector<MarkupRun>& runs : caption.lines) {
        startLine();
        for (const MarkupRun& run : runs) {
            std::size_t nStart = 0;
            // A '\n' inside a run's text also starts a new line; a trailing '\n' or an empty run
            // adds no piece, since nEnd equals nStart on the last pass.
            while (nStart <= run.strText.size()) {
                const std::size_t nBreak = run.strText.find('\n', nStart);
                const std::size_t nEnd = nBreak == std::string::npos ? run.strText.size() : nBreak;
                if (nEnd > nStart) {
                    MarkupPiece piece;
                    piece.strText = run.strText.substr(nStart, nEnd - nStart);
                    piece.style = run.style;
                    const MarkupExtent extent = measure(piece.strText, piece.style);
                    piece.x = lines.back().cx;
                    // Negative extents from the measurer count as zero.
                    piece.cx = std::max(0, extent.cx);
                    piece.cy = std::max(0, extent.cy);
                    lines.back().cx += piece.cx;
                    layout.pieces.push_back(std::move(piece));
                }
                if (nBreak == std::string::npos)
                    break;
                endLine();
                startLine();
                nStart = nBreak + 1;
            }
        }
        endLine();
    }
    layout.cy = y;
    // Alignment can only happen once the widest line is known: with a widest line of 100 and a
    // line of 70, Right shifts the line by 30 and any other alignment except Left by 15.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // A line's pieces run up to the first piece of the next line, or to the end for the last
        // line.
        const std::size_t nEnd = l + 1 < lines.size() ? lines[l + 1].nFirstPiece : layout.pieces.size();
        const int nSpare = layout.cx - lines[l].cx;
        const int nShift = align == MarkupLineAlign::Left ? 0 : align == MarkupLineAlign::Right ? nSpare : nSpare / 2;
        for (std::size_t p = lines[l].nFirstPiece; p < nEnd; ++p)
            layout.pieces[p].x += nShift;
    }
    return layout;
}

int HitTestLink(const MarkupLayout& layout, int x, int y)
{
    for (const MarkupPiece& piece : layout.pieces) {
        // Edges are half-open, so a point on the boundary between two pieces hits only the
        // right-hand one; the first matching piece wins, and a point outside every link piece
        // gives -1.
        if (piece.style.nLink >= 0 && x >= piece.x && x < piece.x + piece.cx && y >= piece.y && y < piece.y + piece.cy)
            return piece.style.nLink;
    }
    return -1;
}
