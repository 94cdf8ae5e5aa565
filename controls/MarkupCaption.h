// The caption of the markup button: a plain text, or a small markup language read into lines of
// styled runs with clickable hyperlinks, and its layout by a measurer the caller supplies.
//
// The markup is made of elements in angle brackets, whose names are compared without regard to
// case: TextBlock, Run and Span (no formatting of their own), Bold (B), Italic (I), Underline (U),
// Hyperlink (A) and the empty LineBreak (Br). Attributes are ignored. Runs of white space collapse
// into one space and vanish at the edges of a line; the character references &amp; &lt; &gt;
// &quot; &apos; &#N; and &#xN; stand for their character and are kept as written (&#10; breaks the
// line). Bad markup never fails: an unknown element keeps its content unformatted, an unclosed one
// ends with the caption, a stray end tag and a comment are dropped, and a '<' or '&' that starts no
// tag or reference is text.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct MarkupStyle {
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    int nLink = -1;  // the hyperlink the text belongs to, -1 for none

    bool operator==(const MarkupStyle&) const = default;
};

struct MarkupRun {
    std::string strText;  // may hold '\n' from a character reference: the line breaks there
    MarkupStyle style;
};

struct MarkupCaption {
    std::vector<std::vector<MarkupRun>> lines;  // at least one line, maybe empty
    // The text of each hyperlink, in the order they start: every run inside it joined, runs nested
    // in other elements included.
    std::vector<std::string> links;

    // The text shown, lines joined by '\n'.
    std::string GetPlainText() const;
};

// A plain caption: one unformatted run per line ("\r\n", "\n" and "\r" break the line).
MarkupCaption ParsePlainCaption(const std::string& strText);
// A markup caption (see above).
MarkupCaption ParseMarkupCaption(const std::string& strMarkup);

// The extent of a text in a style.
struct MarkupExtent {
    int cx = 0;
    int cy = 0;
};
using MarkupMeasurer = std::function<MarkupExtent(const std::string& strText, const MarkupStyle& style)>;

// One piece of a run on one line, placed relative to the top left corner of the caption's block.
struct MarkupPiece {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string strText;
    MarkupStyle style;
};

struct MarkupLayout {
    std::vector<MarkupPiece> pieces;
    int cx = 0;  // the block: the widest line by the lines' heights
    int cy = 0;
};

// Horizontal placement of each line inside the block.
enum class MarkupLineAlign { Left, Right, Centre };

// Lays the caption out line under line, each line as high as its highest piece (an empty line as
// high as a space) and placed in the block's width by the alignment.
MarkupLayout LayOutCaption(const MarkupCaption& caption, const MarkupMeasurer& measure, MarkupLineAlign align);
// The hyperlink whose piece holds the point (relative to the block), -1 for none.
int HitTestLink(const MarkupLayout& layout, int x, int y);
