/*
 * Classifies code points for line breaking and decides, one position at a time, whether a line may
 * break before a character. LineBreakClassOf handles controls and ASCII directly and looks up
 * every other code point by binary search in a sorted range table; a code point in no range counts
 * as a letter. The caller holds a LineBreakContext for each position: it calls IsLineBreakAllowed
 * before each character, then folds that character in with AfterCharacter, spaces and marks
 * included. The default context stands for the start of a line with no spaces seen.
 */
#include "util/LineBreakClass.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

using C = LineBreakClass;

// The class of a printable ASCII character.
C AsciiClass(char ch)
{
    // Reached only for 0x20 through 0x7E. Punctuation the switch does not list, such as '#', '@'
    // or '~', falls to the default and counts as a letter; digits are the one numeric case.
    switch (ch) {
    case ' ': return C::Space;
    case '!': case '?': return C::Exclamation;
    case '"': case '\'': return C::Quotation;
    case '$': case '+': case '\\': return C::Prefix;
    case '%': return C::Postfix;
    case '(': case '[': case '{': return C::Open;
    case ')': case ']': return C::CloseParen;
    case '}': return C::Close;
    case ',': case '.': case ':': case ';': return C::InfixSeparator;
    case '-': return C::Hyphen;
    case '/': return C::Symbol;
    case '|': return C::BreakAfter;
    default: return ch >= '0' && ch <= '9' ? C::Numeric : C::Alphabetic;
    }
}

// The characters beyond ASCII whose class is not a letter's, as ranges in ascending order.
struct Range {
    // Both bounds are inclusive, so {0x00A3, 0x00A5} covers three code points.
    std::uint32_t nFirst;
    std::uint32_t nLast;
    C nClass;
};
// Must stay sorted by nFirst with no two ranges overlapping. LineBreakClassOf binary-searches on
// nFirst alone and then checks only the one range before the hit, so an entry out of order sends
// the code points near it to the wrong range or to Alphabetic.
constexpr Range kRanges[] = {
    {0x007F, 0x009F, C::CombiningMark},
    {0x00A0, 0x00A0, C::Glue},
    {0x00A1, 0x00A1, C::Open},
    {0x00A2, 0x00A2, C::Postfix},
    {0x00A3, 0x00A5, C::Prefix},
    {0x00AB, 0x00AB, C::Quotation},
    {0x00AD, 0x00AD, C::BreakAfter},
    {0x00B0, 0x00B0, C::Postfix},
    {0x00B1, 0x00B1, C::Prefix},
    {0x00B4, 0x00B4, C::BreakBefore},
    {0x00BB, 0x00BB, C::Quotation},
    {0x00BF, 0x00BF, C::Open},
    {0x0300, 0x036F, C::CombiningMark},
    {0x0483, 0x0489, C::CombiningMark},
    {0x0591, 0x05BD, C::CombiningMark},
    {0x05BE, 0x05BE, C::BreakAfter},
    {0x05BF, 0x05C7, C::CombiningMark},
    {0x060C, 0x060D, C::InfixSeparator},
    {0x0610, 0x061A, C::CombiningMark},
    {0x061B, 0x061B, C::InfixSeparator},
    {0x061F, 0x061F, C::Exclamation},
    {0x064B, 0x065F, C::CombiningMark},
    {0x066A, 0x066A, C::Postfix},
    {0x0670, 0x0670, C::CombiningMark},
    {0x06D4, 0x06D4, C::Exclamation},
    {0x1100, 0x115F, C::Ideographic},
    {0x2000, 0x2006, C::BreakAfter},
    {0x2007, 0x2007, C::Glue},
    {0x2008, 0x200A, C::BreakAfter},
    {0x200B, 0x200B, C::ZeroWidthSpace},
    {0x200C, 0x200F, C::CombiningMark},
    {0x2010, 0x2010, C::BreakAfter},
    {0x2011, 0x2011, C::Glue},
    {0x2012, 0x2013, C::BreakAfter},
    {0x2014, 0x2014, C::BreakBoth},
    {0x2018, 0x2019, C::Quotation},
    {0x201A, 0x201A, C::Open},
    {0x201B, 0x201D, C::Quotation},
    {0x201E, 0x201E, C::Open},
    {0x201F, 0x201F, C::Quotation},
    {0x2024, 0x2026, C::Inseparable},
    {0x2027, 0x2027, C::BreakAfter},
    {0x202A, 0x202E, C::CombiningMark},
    {0x202F, 0x202F, C::Glue},
    {0x2030, 0x2037, C::Postfix},
    {0x2039, 0x203A, C::Quotation},
    {0x203C, 0x203D, C::NonStarter},
    {0x2044, 0x2044, C::InfixSeparator},
    {0x2045, 0x2045, C::Open},
    {0x2046, 0x2046, C::Close},
    {0x2047, 0x2049, C::NonStarter},
    {0x205F, 0x205F, C::BreakAfter},
    {0x2060, 0x2060, C::Glue},
    {0x206A, 0x206F, C::CombiningMark},
    {0x20A0, 0x20CF, C::Prefix},
    {0x2103, 0x2103, C::Postfix},
    {0x2109, 0x2109, C::Postfix},
    {0x2116, 0x2116, C::Prefix},
    {0x2E80, 0x2FFF, C::Ideographic},
    {0x3000, 0x3000, C::BreakAfter},
    {0x3001, 0x3002, C::Close},
    {0x3003, 0x3004, C::Ideographic},
    {0x3005, 0x3005, C::NonStarter},
    {0x3006, 0x3007, C::Ideographic},
    // The CJK brackets alternate: opening at even code points, closing at odd ones.
    {0x3008, 0x3008, C::Open},   {0x3009, 0x3009, C::Close}, {0x300A, 0x300A, C::Open}, {0x300B, 0x300B, C::Close},
    {0x300C, 0x300C, C::Open},   {0x300D, 0x300D, C::Close}, {0x300E, 0x300E, C::Open}, {0x300F, 0x300F, C::Close},
    {0x3010, 0x3010, C::Open},   {0x3011, 0x3011, C::Close}, {0x3012, 0x3013, C::Ideographic},
    {0x3014, 0x3014, C::Open},   {0x3015, 0x3015, C::Close}, {0x3016, 0x3016, C::Open}, {0x3017, 0x3017, C::Close},
    {0x3018, 0x3018, C::Open},   {0x3019, 0x3019, C::Close}, {0x301A, 0x301A, C::Open}, {0x301B, 0x301B, C::Close},
    {0x301C, 0x301C, C::NonStarter},
    {0x301D, 0x301D, C::Open},
    {0x301E, 0x301F, C::Close},
    {0x3020, 0x3040, C::Ideographic},
    // The small kana and the iteration and prolonged-sound marks.
    {0x3041, 0x3041, C::NonStarter}, {0x3042, 0x3042, C::Ideographic}, {0x3043, 0x3043, C::NonStarter},
    {0x3044, 0x3044, C::Ideographic}, {0x3045, 0x3045, C::NonStarter}, {0x3046, 0x3046, C::Ideographic},
    {0x3047, 0x3047, C::NonStarter}, {0x3048, 0x3048, C::Ideographic}, {0x3049, 0x3049, C::NonStarter},
    {0x304A, 0x3062, C::Ideographic}, {0x3063, 0x3063, C::NonStarter}, {0x3064, 0x3082, C::Ideographic},
    {0x3083, 0x3083, C::NonStarter}, {0x3084, 0x3084, C::Ideographic}, {0x3085, 0x3085, C::NonStarter},
    {0x3086, 0x3086, C::Ideographic}, {0x3087, 0x3087, C::NonStarter}, {0x3088, 0x308D, C::Ideographic},
    {0x308E, 0x308E, C::NonStarter}, {0x308F, 0x3094, C::Ideographic}, {0x3095, 0x3096, C::NonStarter},
    {0x3097, 0x3098, C::Ideographic}, {0x3099, 0x309A, C::CombiningMark}, {0x309B, 0x309E, C::NonStarter},
    {0x309F, 0x309F, C::Ideographic}, {0x30A0, 0x30A1, C::NonStarter}, {0x30A2, 0x30A2, C::Ideographic},
    {0x30A3, 0x30A3, C::NonStarter}, {0x30A4, 0x30A4, C::Ideographic}, {0x30A5, 0x30A5, C::NonStarter},
    {0x30A6, 0x30A6, C::Ideographic}, {0x30A7, 0x30A7, C::NonStarter}, {0x30A8, 0x30A8, C::Ideographic},
    {0x30A9, 0x30A9, C::NonStarter}, {0x30AA, 0x30C2, C::Ideographic}, {0x30C3, 0x30C3, C::NonStarter},
    {0x30C4, 0x30E2, C::Ideographic}, {0x30E3, 0x30E3, C::NonStarter}, {0x30E4, 0x30E4, C::Ideographic},
    {0x30E5, 0x30E5, C::NonStarter}, {0x30E6, 0x30E6, C::Ideographic}, {0x30E7, 0x30E7, C::NonStarter},
    {0x30E8, 0x30ED, C::Ideographic}, {0x30EE, 0x30EE, C::NonStarter}, {0x30EF, 0x30F4, C::Ideographic},
    {0x30F5, 0x30F6, C::NonStarter}, {0x30F7, 0x30FA, C::Ideographic}, {0x30FB, 0x30FE, C::NonStarter},
    {0x30FF, 0x31EF, C::Ideographic},
    {0x31F0, 0x31FF, C::NonStarter},
    {0x3200, 0x4DBF, C::Ideographic},
    {0x4E00, 0x9FFF, C::Ideographic},
    {0xA000, 0xA4CF, C::Ideographic},
    {0xAC00, 0xD7A3, C::Ideographic},
    {0xF900, 0xFAFF, C::Ideographic},
    {0xFE30, 0xFE4F, C::Ideographic},
    {0xFEFF, 0xFEFF, C::Glue},
    // The full-width and half-width forms.
    {0xFF01, 0xFF01, C::Exclamation},
    {0xFF02, 0xFF03, C::Ideographic},
    {0xFF04, 0xFF04, C::Prefix},
    {0xFF05, 0xFF05, C::Postfix},
    {0xFF06, 0xFF07, C::Ideographic},
    {0xFF08, 0xFF08, C::Open},
    {0xFF09, 0xFF09, C::Close},
    {0xFF0A, 0xFF0B, C::Ideographic},
    {0xFF0C, 0xFF0C, C::Close},
    {0xFF0D, 0xFF0D, C::Ideographic},
    {0xFF0E, 0xFF0E, C::Close},
    {0xFF0F, 0xFF19, C::Ideographic},
    {0xFF1A, 0xFF1B, C::NonStarter},
    {0xFF1C, 0xFF1E, C::Ideographic},
    {0xFF1F, 0xFF1F, C::Exclamation},
    {0xFF20, 0xFF3A, C::Ideographic},
    {0xFF3B, 0xFF3B, C::Open},
    {0xFF3C, 0xFF3C, C::Ideographic},
    {0xFF3D, 0xFF3D, C::Close},
    {0xFF3E, 0xFF5A, C::Ideographic},
    {0xFF5B, 0xFF5B, C::Open},
    {0xFF5C, 0xFF5C, C::Ideographic},
    {0xFF5D, 0xFF5D, C::Close},
    {0xFF5E, 0xFF5E, C::Ideographic},
    {0xFF5F, 0xFF5F, C::Open},
    {0xFF60, 0xFF61, C::Close},
    {0xFF62, 0xFF62, C::Open},
    {0xFF63, 0xFF64, C::Close},
    {0xFF65, 0xFF65, C::NonStarter},
    {0xFF67, 0xFF70, C::NonStarter},
    {0xFF9E, 0xFF9F, C::NonStarter},
    {0xFFE0, 0xFFE0, C::Postfix},
    {0xFFE1, 0xFFE1, C::Prefix},
    {0xFFE2, 0xFFE4, C::Ideographic},
    {0xFFE5, 0xFFE6, C::Prefix},
};

bool IsOneOf(C nClass, std::initializer_list<C> classes)
{
    return std::find(classes.begin(), classes.end(), nClass) != classes.end();
}

// The pairs without spaces between them that never break, besides the rules for any neighbour.
bool IsJoinedPair(C nBefore, C nAfter)
{
    struct Pair {
        C nBefore;
        C nAfter;
    };
    // Consulted only as the last rule of IsLineBreakAllowed, for touching neighbours that no
    // earlier rule decided. The order of the entries does not matter, because any match counts.
    static constexpr Pair kJoined[] = {
        // Letters and numbers keep together, with their prefixes and postfixes.
        {C::Alphabetic, C::Alphabetic},  {C::Alphabetic, C::Numeric},   {C::Numeric, C::Alphabetic},
        {C::Prefix, C::Alphabetic},      {C::Postfix, C::Alphabetic},   {C::Prefix, C::Ideographic},
        {C::Ideographic, C::Postfix},
        {C::InfixSeparator, C::Alphabetic},
        // Numbers.
        {C::Close, C::Postfix},          {C::CloseParen, C::Postfix},   {C::Close, C::Prefix},
        {C::CloseParen, C::Prefix},      {C::Numeric, C::Postfix},      {C::Numeric, C::Prefix},
        {C::Postfix, C::Open},           {C::Postfix, C::Numeric},      {C::Prefix, C::Open},
        {C::Prefix, C::Numeric},         {C::Hyphen, C::Numeric},       {C::InfixSeparator, C::Numeric},
        {C::Numeric, C::Numeric},        {C::Symbol, C::Numeric},
        // An opening parenthesis after a word, a word after a closing one.
        {C::Alphabetic, C::Open},        {C::Numeric, C::Open},         {C::CloseParen, C::Alphabetic},
        {C::CloseParen, C::Numeric},
    };
    // For example, Hyphen then Numeric, as in "-5", matches and keeps the pair together. Hyphen
    // then Alphabetic has no entry, so "well-known" may break after its hyphen.
    return std::any_of(std::begin(kJoined), std::end(kJoined),
                       [&](const Pair& pair) { return pair.nBefore == nBefore && pair.nAfter == nAfter; });
}

}  // namespace

LineBreakClass LineBreakClassOf(std::uint32_t nCodePoint)
{
    // Controls below the space take the mark's class, so, like marks, they stay with the character
    // before them when no space separates them.
    if (nCodePoint < 0x20)
        return C::CombiningMark;
    if (nCodePoint < 0x7F)
        return AsciiClass(static_cast<char>(nCodePoint));
    const Range* pEnd = std::end(kRanges);
    // With this comparator, upper_bound returns the first range that starts after the code point,
    // so only the range before it can hold the code point. For 0x00A4 that range is {0x00A3,
    // 0x00A5, Prefix}, which holds it. For 0x00A6 it is the same range, but 0x00A6 lies past its
    // end and counts as a letter.
    const Range* pRange = std::upper_bound(std::begin(kRanges), pEnd, nCodePoint,
                                           [](std::uint32_t n, const Range& range) { return n < range.nFirst; });
    if (pRange != std::begin(kRanges) && nCodePoint <= (pRange - 1)->nLast)
        return (pRange - 1)->nClass;
    return C::Alphabetic;
}

bool IsLineBreakAllowed(const LineBreakContext& context, LineBreakClass nAfter)
{
    // Inside a run of spaces no position breaks; the only candidate is the character after the
    // run.
    if (nAfter == C::Space || nAfter == C::ZeroWidthSpace)
        return false;
    const bool bSpaces = context.bSpacesBetween;
    if (context.bAtStart && !bSpaces)
        return false;
    // A mark after a non-space character stays with it. After spaces it has no base to join and is
    // judged as a letter, so a space then a mark behaves like a space then 'a'.
    if (nAfter == C::CombiningMark) {
        if (!bSpaces)
            return false;  // a mark stays with its base
        nAfter = C::Alphabetic;  // a mark without a base counts as a letter
    }
    const C nBefore = context.nBefore;
    // Tested only past the start, where nBefore is a character actually seen. It comes before the
    // closing-punctuation rule, so a zero width space allows a break even before ')'.
    if (!context.bAtStart && nBefore == C::ZeroWidthSpace)
        return true;
    // Closing punctuation never starts a line, even after spaces.
    if (IsOneOf(nAfter, {C::Close, C::CloseParen, C::Exclamation, C::InfixSeparator, C::Symbol}))
        return false;
    // Reached only with spaces, since the start without them returned earlier. For "  x" the
    // context after the two spaces is still at the start, so a break before 'x' is allowed.
    if (context.bAtStart)
        return true;  // after the spaces the line's text starts with
    // These hold across spaces, because nBefore is the last non-space character. "( x" gives no
    // break before 'x', and neither does a quotation mark before '(', ')' before a non-starter, or
    // two BreakBoth characters.
    if (nBefore == C::Open || (nBefore == C::Quotation && nAfter == C::Open) ||
        (IsOneOf(nBefore, {C::Close, C::CloseParen}) && nAfter == C::NonStarter) ||
        (nBefore == C::BreakBoth && nAfter == C::BreakBoth))
        return false;
    // Every rule below is about characters that touch, so a space between them allows the break,
    // as in "a b" before 'b'.
    if (bSpaces)
        return true;
    // Glue holds on both sides. The one exception is glue right after a BreakAfter character or a
    // hyphen, which may start the next line.
    if (nBefore == C::Glue || (nAfter == C::Glue && !IsOneOf(nBefore, {C::BreakAfter, C::Hyphen})))
        return false;
    if (nAfter == C::Quotation || nBefore == C::Quotation)
        return false;
    // The break-after classes take the break after them instead. "well-known" gives false before
    // '-', and true before 'k' because no joined pair covers Hyphen then Alphabetic.
    if (IsOneOf(nAfter, {C::BreakAfter, C::Hyphen, C::NonStarter, C::Inseparable}) || nBefore == C::BreakBefore)
        return false;
    // What is left may break unless the pair is joined: two ideographs may break apart, but 'a'
    // and '1' may not.
    return !IsJoinedPair(nBefore, nAfter);
}

LineBreakContext AfterCharacter(const LineBreakContext& context, LineBreakClass nClass)
{
    // A space changes only the spaces flag: the class before and the start flag carry over, so
    // leading spaces keep bAtStart.
    if (nClass == C::Space)
        return {context.nBefore, true, context.bAtStart};
    if (nClass == C::CombiningMark) {
        // A mark right after a non-space character leaves the context unchanged, so 'e' plus a
        // combining accent still counts as 'e'. After spaces or at the start the mark becomes a
        // letter, as IsLineBreakAllowed judged it.
        if (!context.bSpacesBetween && !context.bAtStart)
            return context;  // the mark takes its base's class
        nClass = C::Alphabetic;
    }
    // Any other character ends the start and the run of spaces. A zero width space stored here
    // makes the next position breakable.
    return {nClass, false, false};
}
