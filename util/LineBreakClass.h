// Where a line of text may break: the characters' line-breaking classes and the rules between
// them, after the Unicode line-breaking rules that the system's word-breaking text drawing
// follows: a line breaks after spaces, after a hyphen before letters, between ideographs; never
// before closing punctuation, inside a number or a word, or around quotation marks.
#pragma once

#include <cstdint>

enum class LineBreakClass : unsigned char {
    Alphabetic,     // letters and the symbols used like them
    Numeric,        // digits
    Space,          // the ordinary space
    Hyphen,         // the hyphen-minus
    BreakAfter,     // dashes, the soft hyphen, the vertical bar: a break after them
    BreakBefore,    // the acute accent: a break before it
    BreakBoth,      // the em dash: a break before and after it, never between two
    Symbol,         // the slash
    InfixSeparator, // . , : ;
    Exclamation,    // ! ?
    Open,           // ( [ { and opening low quotation marks: no break after them
    Close,          // } and the ideographic full stop and comma: no break before them
    CloseParen,     // ) ]
    Quotation,      // quotation marks: no break on either side
    Prefix,         // $ + \ and the currency signs before numbers
    Postfix,        // % and the signs after numbers
    Glue,           // the no-break space
    Ideographic,    // ideographs, kana and the full-width forms: a break on either side
    NonStarter,     // small kana and the marks that never start a line
    Inseparable,    // the ellipsis
    ZeroWidthSpace, // a break after it
    CombiningMark,  // controls and combining marks: they take the class of what they follow
};

// The class of a Unicode character (a code point). Characters outside the ranges the rules know
// count as letters.
LineBreakClass LineBreakClassOf(std::uint32_t nCodePoint);

// The context of a possible break before a character: the class of the last character before it
// that is not a space (after combining marks took their base's class), whether spaces lie between,
// and whether the line's text starts there (nothing but spaces before it).
struct LineBreakContext {
    LineBreakClass nBefore = LineBreakClass::Alphabetic;
    bool bSpacesBetween = false;
    bool bAtStart = true;
};

// Whether the line may break before a character of the class in the context. Never at the start
// itself, never before a space.
bool IsLineBreakAllowed(const LineBreakContext& context, LineBreakClass nAfter);

// The context after the character of the class was appended to the one given.
LineBreakContext AfterCharacter(const LineBreakContext& context, LineBreakClass nClass);
