/*
 * Evaluates an infix expression in which every value is a text, and returns the result as text.
 * Evaluate resets the state, then EvaluateTokens runs the stages in order: CheckEscapes, Tokenize
 * (GetToken and ReadValueToken fill m_tokens), CheckSyntax, and a shunting-yard pass that keeps
 * operators and operand texts on two stacks and applies them through Operate. ApplyUnary and
 * ApplyBinary pick integer, decimal, version or text rules from the operands' forms, not from the
 * operator. A stage that fails records its message and range through SetError, and the result is
 * then "0"; m_nResult holds the result as an int.
 */
#include "util/ExpressionEvaluator.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "util/KoStringSearch.h"
#include "util/VersionNumbers.h"

namespace {

// The longest text that "*" may build by repetition.
constexpr long long kMaxRepeatedLength = 16 * 1024 * 1024;

// How ApplyUnary and ApplyBinary treat operands: as 64-bit integers, as doubles written back with
// a count of decimal places, as versions, or as plain text.
enum Kind { KIND_INTEGER, KIND_DECIMAL, KIND_VERSION, KIND_TEXT };

// Only these four characters separate tokens; any other white space becomes part of an unquoted
// value.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Compares the start of psz with an upper-case word, folding only the ASCII lower-case letters of
// psz. psz may go on past the word, so "ANDX" matches "AND", while a shorter psz fails at its
// terminating NUL.
bool StartsWithNoCase(const char* psz, const char* pszWord)
{
    for (; *pszWord; ++psz, ++pszWord) {
        const char c = *psz >= 'a' && *psz <= 'z' ? static_cast<char>(*psz - 'a' + 'A') : *psz;
        if (c != *pszWord)
            return false;
    }
    return true;
}

// The leading integer of a number text (optional sign, then digits), saturated to 64 bits.
long long ToInteger(const char* psz)
{
    bool bNegative = false;
    if (*psz == '+' || *psz == '-')
        bNegative = *psz++ == '-';
    unsigned long long n = 0;
    // nLimit lets a negative number reach one more than LLONG_MAX, so -9223372036854775808 comes
    // out as LLONG_MIN through the unsigned negation below.
    const unsigned long long nLimit = bNegative ? 1ULL + LLONG_MAX : static_cast<unsigned long long>(LLONG_MAX);
    for (; *psz >= '0' && *psz <= '9'; ++psz)
        n = std::min(n * 10 + static_cast<unsigned>(*psz - '0'), nLimit);
    return bNegative ? static_cast<long long>(0ULL - n) : static_cast<long long>(n);
}

// Decimals are read and written without the C locale, which a script may change.
double ToDecimal(const char* psz)
{
    // The sign is taken off here because from_chars accepts no leading plus.
    const bool bNegative = *psz == '-';
    if (*psz == '+' || *psz == '-')
        ++psz;
    const char* pEnd = psz + std::strlen(psz);
    double d = 0;
    // With no digits from_chars reports invalid_argument and leaves d at 0.
    if (std::from_chars(psz, pEnd, d).ec == std::errc::result_out_of_range) {
        // Too small gives 0, too large the infinity.
        const char* pNonZero = std::find_if(psz, pEnd, [](char c) { return c >= '1' && c <= '9'; });
        // A nonzero digit before the point, or anywhere when there is no point, counts as a value
        // too large; otherwise the value counts as too small.
        d = pNonZero < std::find(psz, pEnd, '.') ? HUGE_VAL : 0;
    }
    return bNegative ? -d : d;
}

// Digits after the first point.
int DecimalPlaces(const CString& str)
{
    // "1.25" gives 2 and "3" gives 0; these counts set how many places decimal results are written
    // with.
    const int nPoint = str.Find('.');
    return nPoint < 0 ? 0 : str.GetLength() - nPoint - 1;
}

// Wrapping integer arithmetic: overflow gives the two's-complement result.
long long Wrap(unsigned long long n) { return static_cast<long long>(n); }
// The arithmetic is done on the unsigned bits, where wrapping is defined, and Wrap turns the
// result back: LLONG_MAX + 1 gives LLONG_MIN.
unsigned long long Bits(long long n) { return static_cast<unsigned long long>(n); }

CString Number(long long n)
{
    CString str;
    str.Format("%lld", n);
    return str;
}

// As "%.*f" writes it.
CString Decimal(double d, int nPlaces)
{
    // 400 extra characters are more than the fixed form of any finite double needs before its
    // places (a sign, at most 309 integer digits and the point), so to_chars has room.
    std::string strBuffer(static_cast<size_t>(nPlaces) + 400, '\0');
    const auto result = std::to_chars(strBuffer.data(), strBuffer.data() + strBuffer.size(), d,
                                      std::chars_format::fixed, nPlaces);
    return CString(strBuffer.data(), static_cast<int>(result.ptr - strBuffer.data()));
}

// Comparisons and logic give the texts 1 and 0.
const char* Flag(bool b) { return b ? "1" : "0"; }

// Turns a three-way order (negative, 0, positive) into the comparison's truth; a type not named
// here is treated as >=.
bool Compared(int nType, int nOrder)
{
    switch (nType) {
    case CExpressionEvaluator::TOKEN_EQUAL: return nOrder == 0;
    case CExpressionEvaluator::TOKEN_NOT_EQUAL: return nOrder != 0;
    case CExpressionEvaluator::TOKEN_LESS: return nOrder < 0;
    case CExpressionEvaluator::TOKEN_LESS_EQUAL: return nOrder <= 0;
    case CExpressionEvaluator::TOKEN_GREATER: return nOrder > 0;
    default: return nOrder >= 0;  // TOKEN_GREATER_EQUAL
    }
}

bool IsComparison(int nType)
{
    // Relies on = through <> being consecutive token types, 4 to 9 in GetTokenName's table.
    return (nType >= CExpressionEvaluator::TOKEN_EQUAL && nType <= CExpressionEvaluator::TOKEN_NOT_EQUAL);
}

// Uses only <, so two values where neither is less, NaNs included, order as equal.
template <class T>
int Order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The decimal test comes before the number test, so a text that passes both is treated as decimal.
Kind UnaryKind(const CString& str)
{
    if (IsDecimalText(str))
        return KIND_DECIMAL;
    if (IsNumberText(str))
        return KIND_INTEGER;
    return IsVersionText(str) ? KIND_VERSION : KIND_TEXT;
}

// Two numbers stay numeric (decimal if either is decimal text); a version paired with a version or
// a number is handled as versions; every other pair, such as a number and a word, is text.
Kind BinaryKind(const CString& strL, const CString& strR)
{
    const bool bNumberL = IsNumberText(strL);
    const bool bNumberR = IsNumberText(strR);
    if (bNumberL && bNumberR)
        return IsDecimalText(strL) || IsDecimalText(strR) ? KIND_DECIMAL : KIND_INTEGER;
    const bool bVersionL = IsVersionText(strL);
    const bool bVersionR = IsVersionText(strR);
    if ((bVersionL && (bVersionR || bNumberR)) || (bVersionR && bNumberL))
        return KIND_VERSION;
    return KIND_TEXT;
}

// "true" and "false" in any case become "1" and "0".
CString NormalizeBoolean(const CString& str)
{
    if (str.CompareNoCase("true") == 0)
        return "1";
    if (str.CompareNoCase("false") == 0)
        return "0";
    return str;
}

// A text operand's value in "AND" and "OR": "true" is 1, a number its integer part, else 0.
bool TextTruth(const CString& str)
{
    if (str.CompareNoCase("true") == 0)
        return true;
    // ToInteger keeps only the integer part, so "0.5" is false and "-3" is true.
    return IsNumberText(str) && ToInteger(str) != 0;
}

// Keeps the character after each backslash that precedes a quote or another backslash and drops
// that backslash. nLength bounds the value, so a quoted value's closing quote is not read.
CString UnescapeValue(const char* p, int nLength)
{
    CString str;
    for (int i = 0; i < nLength; ++i) {
        if (p[i] == '\\' && i + 1 < nLength && (p[i + 1] == '"' || p[i + 1] == '\\'))
            ++i;
        str += p[i];
    }
    return str;
}

}  // namespace

// The token vector is cleared, not freed, by each Evaluate, so the reserve serves every later
// call.
CExpressionEvaluator::CExpressionEvaluator()
{
    m_tokens.reserve(64);
    InitTables();
}

void CExpressionEvaluator::InitTables()
{
    // Indexed by token type: OR 2, AND 3, = and <> 4, the orderings 5, + and - 6, *, / and MOD 7,
    // and ! and the signs 8. ( at 0 keeps binary operators from popping past it.
    static const int aPrecedence[TOKEN_TYPES] = {0, 1, 0, 9, 4, 5, 5, 5, 5, 4, 6, 6, 7, 7, 7, 3, 2, 8, 8, 8};
    std::copy(std::begin(aPrecedence), std::end(aPrecedence), m_aPrecedence);
    // Flag 2 goes to the types from = to OR, and 1 | 4 to !, the sign minus and the sign plus.
    for (int nType = TOKEN_EQUAL; nType <= TOKEN_OR; ++nType)
        m_aFlags[nType] = 2;
    for (int nType = TOKEN_NOT; nType <= TOKEN_SIGN; ++nType)
        m_aFlags[nType] = 1 | 4;
}

const char* CExpressionEvaluator::GetTokenName(int nType)
{
    static const char* const aNames[TOKEN_TYPES] = {"UNKNOWN", "VALUE", "(", ")", "=", "<", "<=", ">", ">=", "<>",
                                                    "+", "-", "*", "/", "MOD", "AND", "OR", "!", "-", "+"};
    // Type 0 and types out of range give UNKNOWN; the signs share the names - and + with
    // subtraction and addition.
    return nType > 0 && nType < TOKEN_TYPES ? aNames[nType] : "UNKNOWN";
}

CString CExpressionEvaluator::Evaluate(const char* pszExpression)
{
    // Each call starts from empty stacks and no error, so one evaluator can be reused.
    m_strExpression = pszExpression;
    m_bError = FALSE;
    m_nErrorStart = m_nErrorEnd = 0;
    m_operators.clear();
    m_operands.clear();
    m_tokens.clear();
    return EvaluateTokens();
}

// Returns false so that a check can report and fail in one statement; a later error overwrites an
// earlier one.
bool CExpressionEvaluator::SetError(int nCode, int nStart, int nEnd, const CString& strMessage)
{
    m_bError = TRUE;
    m_nErrorCode = nCode;
    m_nErrorStart = nStart;
    m_nErrorEnd = nEnd;
    m_strErrorMessage = strMessage;
    return false;
}

// The message gets the token's 1-based position while the range is its 0-based start through
// TokenEnd(i); the code is always 0.
bool CExpressionEvaluator::TokenError(int i, const char* pszFormat)
{
    CString strMessage;
    strMessage.Format(pszFormat, m_tokens[i].nStart + 1);
    return SetError(0, m_tokens[i].nStart, TokenEnd(i), strMessage);
}

CString CExpressionEvaluator::EvaluateTokens()
{
    m_nResult = 0;
    m_bError = FALSE;
    m_nErrorCode = m_nErrorStart = m_nErrorEnd = 0;
    m_strErrorMessage.Empty();
    // Every failure returns "0" with the error set; an expression of blanks only also gives "0",
    // but with no error.
    if (!CheckEscapes() || !Tokenize())
        return "0";
    if (m_tokens.empty())
        return "0";
    if (!CheckSyntax())
        return "0";

    // Values go to the operand stack at once; operators wait on the operator stack until a later
    // binary operator of equal or lower precedence, a closing parenthesis or the end pops and
    // applies them.
    for (const Token& token : m_tokens) {
        const int nType = token.nType;
        if (nType == TOKEN_VALUE) {
            m_operands.push_back(UnescapeValue(m_strExpression.GetString() + token.nValueStart, token.nValueLength));
            // Only the one unary operator right above the value acts here: in "!-1" the - acts
            // now, and the ! waits until a binary operator or the end pops it, its precedence 8
            // being above every binary one.
            if (!m_operators.empty() && IsUnary(m_operators.back())) {
                const int nOperator = m_operators.back();
                m_operators.pop_back();
                if (!Operate(nOperator))
                    return "0";
            }
        } else if (nType == TOKEN_CLOSE) {
            // Applies operators down to the matching (, which is dropped; CheckSyntax has already
            // balanced the parentheses.
            while (!m_operators.empty()) {
                const int nOperator = m_operators.back();
                m_operators.pop_back();
                if (nOperator == TOKEN_OPEN)
                    break;
                if (!Operate(nOperator))
                    return "0";
            }
        } else if (IsBinary(nType)) {
            // Popping on equal precedence makes operators of one level left-associative: in 8 - 3
            // - 2 the first - gives 5 before the second is pushed, so the result is 3.
            while (!m_operators.empty() && m_aPrecedence[m_operators.back()] >= m_aPrecedence[nType]) {
                const int nOperator = m_operators.back();
                m_operators.pop_back();
                if (!Operate(nOperator))
                    return "0";
            }
            m_operators.push_back(nType);
        } else {
            m_operators.push_back(nType);  // "(" and unary operators
        }
    }
    // Applies what is left from the top down; any ( still on the stack is dropped without
    // operating.
    while (!m_operators.empty()) {
        const int nOperator = m_operators.back();
        m_operators.pop_back();
        if (nOperator != TOKEN_OPEN && !Operate(nOperator))
            return "0";
    }
    if (m_operands.empty()) {
        SetError(0, 0, 0, "Malformed expression.\n\nError evaluating stack - operand stack is empty.");
        return "0";
    }
    const CString strResult = m_operands.back();
    // m_nResult mirrors the result as an int: a number's leading integer clamped to the int range
    // ("2.9" gives 2, "5000000000" gives INT_MAX), "true" in any case 1, any other text 0.
    if (IsNumberText(strResult))
        m_nResult = static_cast<int>(std::clamp<long long>(ToInteger(strResult), INT_MIN, INT_MAX));
    else
        m_nResult = strResult.CompareNoCase("true") == 0 ? 1 : 0;
    return strResult;
}

bool CExpressionEvaluator::CheckEscapes()
{
    // A backslash is accepted only before a quote or another backslash, inside quotes or not, and
    // the pair is skipped as one. At the end s[i + 1] is the terminating NUL, so a trailing
    // backslash is refused.
    const char* s = m_strExpression;
    for (int i = 0; i < m_strExpression.GetLength(); ++i) {
        if (s[i] != '\\')
            continue;
        if (s[i + 1] == '"' || s[i + 1] == '\\') {
            ++i;
            continue;
        }
        CString strMessage;
        strMessage.Format("Invalid escape sequence.\n\nThe backslash (\\) at position %d must be followed by another "
                          "backslash (\\) or a quote (\") to form a valid escape sequence.",
                          i + 1);
        // The range is the backslash's 0-based position while the message counts from 1.
        return SetError(ERROR_ESCAPE, i, i, strMessage);
    }
    return true;
}

bool CExpressionEvaluator::Tokenize()
{
    const char* s = m_strExpression;
    const int nLength = m_strExpression.GetLength();
    // The previous token's type lets GetToken tell a sign from subtraction or addition, and catch
    // a ( right after a value.
    int nPrevType = 0;
    for (int nPos = 0;;) {
        while (nPos < nLength && IsBlank(s[nPos]))
            ++nPos;
        if (nPos >= nLength)
            return true;
        Token token{};
        if (!GetToken(nPos, nPrevType, token))
            return false;
        m_tokens.push_back(token);
        nPrevType = token.nType;
        // Each token reports its own length, and the scan resumes right after it.
        nPos += token.nLength;
    }
}

bool CExpressionEvaluator::GetToken(int nPos, int nPrevType, Token& token)
{
    const char* s = m_strExpression.GetString() + nPos;
    const char cNext = s[1];  // the terminating NUL at the end
    token.nStart = nPos;
    token.nLength = 1;
    CString strMessage;
    switch (s[0]) {
    case '!':
        // != is not-equal, the same as <>; a lone ! is the logical not.
        token.nType = cNext == '=' ? TOKEN_NOT_EQUAL : TOKEN_NOT;
        token.nLength = cNext == '=' ? 2 : 1;
        return true;
    case '(':
        // A ( right after a value, as in "2(3)", is refused here rather than in CheckSyntax.
        if (nPrevType == TOKEN_VALUE) {
            strMessage.Format("Missing operator before open parenthesis.\n\nThere is an operator missing before the "
                              "open parenthesis at position %d.",
                              nPos + 1);
            return SetError(ERROR_OPERATOR_BEFORE_OPEN, nPos, nPos, strMessage);
        }
        token.nType = TOKEN_OPEN;
        return true;
    case '+':
    case '-': {
        // A + or - is binary when a blank or another sign follows it, or when it follows a value
        // or ); otherwise it is a sign. "2-3" subtracts and "(-3)" negates, while "- 3" at the
        // start is a binary minus that CheckSyntax refuses for lacking a left value.
        const bool bBinary = cNext == ' ' || cNext == '+' || cNext == '-' || nPrevType == TOKEN_VALUE ||
                             nPrevType == TOKEN_CLOSE;
        const bool bPlus = s[0] == '+';
        token.nType = bBinary ? (bPlus ? TOKEN_PLUS : TOKEN_MINUS) : (bPlus ? TOKEN_SIGN : TOKEN_NEGATE);
        // A sign straight after a sign of the same kind is refused at once.
        if (!bBinary && nPrevType == token.nType) {
            strMessage.Format("Missing value.\n\nA value was expected at position %d.", nPos + 1);
            return SetError(ERROR_SIGN_WITHOUT_VALUE, nPos, nPos, strMessage);
        }
        return true;
    }
    case '<':
        // <> is a second spelling of not-equal.
        token.nType = cNext == '=' ? TOKEN_LESS_EQUAL : (cNext == '>' ? TOKEN_NOT_EQUAL : TOKEN_LESS);
        token.nLength = token.nType == TOKEN_LESS ? 1 : 2;
        return true;
    case '>':
        token.nType = cNext == '=' ? TOKEN_GREATER_EQUAL : TOKEN_GREATER;
        token.nLength = cNext == '=' ? 2 : 1;
        return true;
    // = takes one character, so == gives two = tokens, which CheckSyntax refuses as two operators
    // in a row.
    case '=': token.nType = TOKEN_EQUAL; return true;
    case '*': token.nType = TOKEN_TIMES; return true;
    case '/': token.nType = TOKEN_DIVIDE; return true;
    case ')': token.nType = TOKEN_CLOSE; return true;
    default:
        break;
    }
    // The words are matched in any case, at the start of any token that is not a symbol, before
    // the value rules.
    if (StartsWithNoCase(s, "AND") || StartsWithNoCase(s, "MOD")) {
        token.nType = StartsWithNoCase(s, "AND") ? TOKEN_AND : TOKEN_MOD;
        token.nLength = 3;
        return true;
    }
    if (StartsWithNoCase(s, "OR")) {
        token.nType = TOKEN_OR;
        token.nLength = 2;
        return true;
    }
    // Anything else starts a value.
    return ReadValueToken(nPos, token);
}

bool CExpressionEvaluator::ReadValueToken(int nPos, Token& token)
{
    const char* s = m_strExpression;
    const int nLength = m_strExpression.GetLength();
    token.nType = TOKEN_VALUE;
    // A quoted token spans both quotes, while nValueStart and nValueLength cover only the text
    // between them, with its escapes still in place.
    if (s[nPos] == '"') {
        int i = nPos + 1;
        while (i < nLength && s[i] != '"')
            i += s[i] == '\\' ? 2 : 1;  // an escaped character never ends the value
        // Reaching the end means there is no closing quote; the code is 0, as for the syntax
        // errors.
        if (i >= nLength) {
            CString strMessage;
            strMessage.Format("Matching quotation mark not found.\n\nThe quotation mark at position %d is missing a "
                              "match.",
                              nPos + 1);
            return SetError(0, nPos, nPos, strMessage);
        }
        token.nLength = i - nPos + 1;
        token.nValueStart = nPos + 1;
        token.nValueLength = i - nPos - 1;
        return true;
    }
    int i = nPos;
    // An unquoted value runs to the next blank or operator character, so "abc+1" gives abc, + and
    // 1, and the letters AND, MOD or OR inside a value stay part of it.
    while (i < nLength && !IsBlank(s[i]) && !std::strchr("!()*+-/<=>", s[i]))
        ++i;
    token.nLength = i - nPos;
    token.nValueStart = nPos;
    token.nValueLength = i - nPos;
    return true;
}

// The checks run in a fixed order and only the first failure is reported.
bool CExpressionEvaluator::CheckSyntax()
{
    const int nCount = static_cast<int>(m_tokens.size());
    auto type = [this](int i) { return m_tokens[i].nType; };

    // Parentheses balance; a surplus is reported at the outermost "(" opened last.
    int nDepth = 0;
    // nOuterOpen moves to each ( opened at depth 0, so in "(1)+(2" the error points at the second
    // (.
    int nOuterOpen = -1;
    for (int i = 0; i < nCount; ++i) {
        if (type(i) == TOKEN_OPEN) {
            if (nDepth++ == 0)
                nOuterOpen = i;
        } else if (type(i) == TOKEN_CLOSE && --nDepth < 0) {
            return TokenError(i, "Closed parenthesis found with no matching open parenthesis.\n\nThe closed "
                                 "parenthesis at position %d does not have a matching open parenthesis.");
        }
    }
    if (nDepth > 0)
        return TokenError(nOuterOpen, "Open parenthesis found with no matching closed parenthesis.\n\nThe open "
                                      "parenthesis at position %d does not have a matching closed parenthesis.");

    // Before the first value only "(" and unary operators.
    auto checkFirstToken = [&]() {
        // Refuses, for example, "* 2" and "(= 1)".
        for (int i = 0; i < nCount && type(i) != TOKEN_VALUE; ++i) {
            if (type(i) != TOKEN_OPEN && !IsUnary(type(i)))
                return TokenError(i, "Missing value.\n\nThe operator at position %d needs a value to the left of it.");
        }
        return true;
    };
    if (!checkFirstToken())
        return false;
    for (int i = 1; i < nCount; ++i) {
        // Refuses "()".
        if (type(i) == TOKEN_CLOSE && type(i - 1) == TOKEN_OPEN)
            return TokenError(i, "Missing value or sub-expression.\n\nThe closed parenthesis at position %d needs "
                                 "something else to the left of it.");
    }
    for (int i = 1; i < nCount; ++i) {
        // Refuses ")(", as in "(1)(2)".
        if (type(i) == TOKEN_OPEN && type(i - 1) == TOKEN_CLOSE)
            return TokenError(i, "An open parenthesis can't follow a closed parenthesis.\n\nThe open parenthesis at "
                                 "position %d needs something else to the left of it.");
    }
    for (int i = 0; i < nCount; ++i) {
        // Refuses a ) that comes first or follows an operator, as in "(1+)".
        if (type(i) == TOKEN_CLOSE && (i == 0 || IsOperator(type(i - 1))))
            return TokenError(i, "Missing value.\n\nThe closed parenthesis at position %d needs something else to "
                                 "the left of it.");
    }
    if (!checkFirstToken())
        return false;
    for (int i = 1; i < nCount; ++i) {
        // Refuses "1 2", with the range covering both values.
        if (type(i) == TOKEN_VALUE && type(i - 1) == TOKEN_VALUE)
            return SetError(0, m_tokens[i - 1].nStart, TokenEnd(i),
                            "Values must be separated by operators.\n\nThere can't be two values in a row.");
    }
    for (int i = 1; i < nCount; ++i) {
        // Refuses "(1) 2".
        if (type(i) == TOKEN_VALUE && type(i - 1) == TOKEN_CLOSE)
            return TokenError(i, "A value can't follow a closed parenthesis.\n\nThe value at position %d needs "
                                 "something else to the left of it.");
    }
    for (int i = 0; i < nCount; ++i) {
        if (!IsUnary(type(i)))
            continue;
        const int nNext = i + 1 < nCount ? type(i + 1) : 0;
        // Only ! may be followed by another unary operator as well as by a value or (, so "!-1"
        // passes and "-!1" fails.
        const bool bOk = nNext == TOKEN_VALUE || nNext == TOKEN_OPEN || (type(i) == TOKEN_NOT && IsUnary(nNext));
        if (!bOk)
            return TokenError(i, "Missing value.\n\nThe operator at position %d needs a value to the right of it.");
    }
    for (int i = 1; i < nCount; ++i) {
        // Two equal operators in a row fail, except !, so "!!1" passes; "1 + + 2" fails here
        // because both + are binary.
        if (type(i) == type(i - 1) && IsOperator(type(i)) && type(i) != TOKEN_NOT) {
            CString strMessage;
            strMessage.Format("Operators must be separated by values.\n\nThere can't be two %s operators in a row.",
                              GetTokenName(type(i)));
            return SetError(0, m_tokens[i - 1].nStart, TokenEnd(i), strMessage);
        }
    }
    for (int i = 1; i < nCount; ++i) {
        const int nPrev = type(i - 1);
        // Refuses two different binary operators in a row, as in "1 * / 2", and a binary one after
        // (; "1 * -2" passes, as its - is a sign.
        if (IsBinary(type(i)) && (nPrev == TOKEN_OPEN || (IsBinary(nPrev) && nPrev != type(i))))
            return TokenError(i, "Missing value.\n\nThe operator at position %d needs a value to the left of it.");
    }
    // "1 +" and "1 -" fail here.
    if (type(nCount - 1) != TOKEN_VALUE && type(nCount - 1) != TOKEN_CLOSE)
        return SetError(0, m_tokens[nCount - 1].nStart, TokenEnd(nCount - 1), "Illegal last token.");
    return true;
}

bool CExpressionEvaluator::Operate(int nType)
{
    // A unary operator replaces the top operand with its result.
    if (IsUnary(nType)) {
        if (m_operands.empty())
            return SetError(0, 0, 0, "Error in operate(): no value on the operand stack");
        const CString strL = m_operands.back();
        m_operands.pop_back();
        m_operands.push_back(ApplyUnary(nType, strL));
        return true;
    }
    if (m_operands.size() < 2)
        return SetError(0, 0, 0, "Error in operate(): not enough values on the operand stack");
    // The right operand comes off first, as it was pushed last, so "8 - 3" takes 8 as strL.
    const CString strR = m_operands.back();
    m_operands.pop_back();
    const CString strL = m_operands.back();
    m_operands.pop_back();
    CString strResult;
    // Only repeating a text with * can fail, when the result would be too long.
    if (!ApplyBinary(nType, strL, strR, strResult))
        return false;
    m_operands.push_back(strResult);
    return true;
}

CString CExpressionEvaluator::ApplyUnary(int nType, const CString& strL)
{
    // The operand's form, not the operator, chooses the rules.
    switch (UnaryKind(strL)) {
    case KIND_INTEGER:
        if (nType == TOKEN_NOT)
            return Flag(ToInteger(strL) == 0);
        // Negation wraps, so the lowest 64-bit value stays as it is; the sign plus returns the
        // operand's text unchanged, so "007" stays "007".
        return nType == TOKEN_NEGATE ? Number(Wrap(0ULL - Bits(ToInteger(strL)))) : strL;
    case KIND_DECIMAL:
        if (nType == TOKEN_NOT)
            return Flag(ToDecimal(strL) == 0);
        // A negated decimal keeps its places: "1.50" becomes "-1.50".
        return nType == TOKEN_NEGATE ? Decimal(-ToDecimal(strL), DecimalPlaces(strL)) : strL;
    case KIND_VERSION:
        // Every unary operator, ! included, returns a version unchanged.
        return strL;
    default:
        // On text, ! gives 0 only for "true" in any case; every other text, "false" and ""
        // included, gives 1.
        if (nType == TOKEN_NOT)
            return Flag(strL.CompareNoCase("true") != 0);
        return strL;
    }
}

bool CExpressionEvaluator::ApplyBinary(int nType, const CString& strL, const CString& strR, CString& strResult)
{
    switch (BinaryKind(strL, strR)) {
    case KIND_INTEGER: {
        // Both operands are integers, and + - * wrap on 64 bits: 9223372036854775807 + 1 gives
        // -9223372036854775808.
        const long long a = ToInteger(strL);
        const long long b = ToInteger(strR);
        // / and MOD truncate toward zero: -7 / 2 gives -3 and -7 MOD 2 gives -1; a divisor of 0
        // gives 0 for both, and MOD by -1 gives 0.
        if (IsComparison(nType))
            strResult = Flag(Compared(nType, Order(a, b)));
        else if (nType == TOKEN_PLUS)
            strResult = Number(Wrap(Bits(a) + Bits(b)));
        else if (nType == TOKEN_MINUS)
            strResult = Number(Wrap(Bits(a) - Bits(b)));
        else if (nType == TOKEN_TIMES)
            strResult = Number(Wrap(Bits(a) * Bits(b)));
        else if (nType == TOKEN_DIVIDE)  // dividing by -1 negates, so the lowest value cannot trap
            strResult = Number(b == 0 ? 0 : (b == -1 ? Wrap(0ULL - Bits(a)) : a / b));
        else if (nType == TOKEN_MOD)
            strResult = Number(b == 0 || b == -1 ? 0 : a % b);
        else if (nType == TOKEN_AND)
            strResult = Flag(a != 0 && b != 0);
        else
            strResult = Flag(a != 0 || b != 0);
        return true;
    }
    case KIND_DECIMAL: {
        const double a = ToDecimal(strL);
        const double b = ToDecimal(strR);
        // Results carry the places of the operand with more: 1.5 + 2.25 gives 3.75, 10.0 / 4 gives
        // 2.5 and 3 + 0.5 gives 3.5.
        const int nPlaces = std::max(DecimalPlaces(strL), DecimalPlaces(strR));
        // Comparisons use the values, so 1.50 = 1.5 gives 1.
        if (IsComparison(nType))
            strResult = Flag(Compared(nType, Order(a, b)));
        else if (nType == TOKEN_PLUS)
            strResult = Decimal(a + b, nPlaces);
        else if (nType == TOKEN_MINUS)
            strResult = Decimal(a - b, nPlaces);
        else if (nType == TOKEN_TIMES)
            strResult = Decimal(a * b, nPlaces);
        else if (nType == TOKEN_DIVIDE)
            strResult = b == 0 ? CString("0") : Decimal(a / b, nPlaces);
        else if (nType == TOKEN_MOD)
            strResult = b == 0 ? CString("0") : Decimal(std::fmod(a, b), nPlaces);
        else if (nType == TOKEN_AND)
            strResult = Flag(a != 0 && b != 0);
        else
            strResult = Flag(a != 0 || b != 0);
        return true;
    }
    // Comparing, adding and subtracting go to the version helpers. AND always gives 0, and OR is
    // true only through an operand that is not a version and reads as a nonzero decimal, as in
    // 1.2.3 OR 1.
    case KIND_VERSION:
        if (IsComparison(nType))
            strResult = Flag(Compared(nType, CompareVersionParts(strL, strR)));
        else if (nType == TOKEN_PLUS)
            strResult = AddVersions(strL, strR);
        else if (nType == TOKEN_MINUS)
            strResult = SubtractVersions(strL, strR);
        else if (nType == TOKEN_AND)
            strResult = "0";
        else if (nType == TOKEN_OR) {
            auto truth = [](const CString& str) { return !IsVersionText(str) && ToDecimal(str) != 0; };
            strResult = Flag(truth(strL) || truth(strR));
        } else {
            strResult = strL;  // "*", "/" and "MOD"
        }
        return true;
    default:
        break;
    }

    // For = and <>, true and false first become 1 and 0. Two numbers then compare only by truth,
    // so "true" = "5" and "false" = "0" both give 1; any other pair compares without case, so
    // "abc" = "ABC" gives 1.
    if (nType == TOKEN_EQUAL || nType == TOKEN_NOT_EQUAL) {
        const CString strNormalL = NormalizeBoolean(strL);
        const CString strNormalR = NormalizeBoolean(strR);
        int nOrder = strNormalL.CompareNoCase(strNormalR);
        if (IsNumberText(strNormalL) && IsNumberText(strNormalR))
            nOrder = (ToDecimal(strNormalL) != 0) == (ToDecimal(strNormalR) != 0) ? 0 : 1;
        strResult = Flag(Compared(nType, nOrder));
    } else if (IsComparison(nType)) {
        // The orderings compare the texts without case, and without turning true and false into
        // numbers.
        strResult = Flag(Compared(nType, strL.CompareNoCase(strR)));
    } else if (nType == TOKEN_PLUS) {
        // Joins the texts: "ab" + 1 gives "ab1".
        strResult = strL + strR;
    } else if (nType == TOKEN_MINUS) {
        strResult = CKoStringSearchReplace().Replace(strR, strL, "", TRUE);
    } else if (nType == TOKEN_TIMES) {
        // The count may stand on either side, so "ab" * 3 and 3 * "ab" both give "ababab"; two
        // texts, a negative count or an empty text give an empty result.
        const bool bCountR = IsNumberText(strR);
        if (!bCountR && !IsNumberText(strL)) {
            strResult.Empty();
            return true;
        }
        const CString& strText = bCountR ? strL : strR;
        const long long nTimes = std::max(0LL, ToInteger(bCountR ? strR : strL));
        // Dividing the limit avoids multiplying a huge count: "ab" * 9000000 fails, as 9000000 is
        // above 16777216 / 2.
        if (strText.GetLength() > 0 && nTimes > kMaxRepeatedLength / strText.GetLength())
            return SetError(0, 0, 0, "Text too long.\n\nRepeating the text would give more than 16777216 characters.");
        strResult.Empty();
        for (long long i = 0; i < nTimes && !strText.IsEmpty(); ++i)
            strResult += strText;
    } else if (nType == TOKEN_AND || nType == TOKEN_OR) {
        // A version on either side gives 0; otherwise TextTruth decides, so "true" AND "yes" gives
        // 0 and "x" OR 2 gives 1.
        if (IsVersionText(strL) || IsVersionText(strR))
            strResult = "0";
        else if (nType == TOKEN_AND)
            strResult = Flag(TextTruth(strL) && TextTruth(strR));
        else
            strResult = Flag(TextTruth(strL) || TextTruth(strR));
    } else {
        strResult = strL;  // "/" and "MOD"
    }
    return true;
}
