/*
 * Implements CString on a std::string member. Every C-string argument treats NULL as empty,
 * indexes and counts are clamped to the string instead of failing, and searches return -1 when
 * nothing is found. Case conversion and case-insensitive comparison handle ASCII letters directly;
 * on Windows, bytes of 0x80 and above go through a code page 1252 locale when one can be created.
 * Formatting measures with vsnprintf before writing. The buffer functions hand out the string's
 * own storage, which the caller fills and then trims with ReleaseBuffer.
 */
#include "platform/classlib/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <ctype.h>
#include <locale.h>
#endif

namespace {

const char kWhitespace[] = " \t\n\v\f\r";

#ifdef _WIN32
// The code page 1252 character classes of the C runtime, made once; without them casing falls
// back to ASCII.
_locale_t Locale1252()
{
    // Created once on the first call; if creation fails, the null result is kept and every later
    // call falls back to ASCII.
    static const _locale_t locale = _create_locale(LC_CTYPE, ".1252");
    return locale;
}
#endif

unsigned char ToUpperChar(unsigned char c)
{
#ifdef _WIN32
    // Only bytes of 0x80 and above consult the locale, so ASCII letters convert the same way on
    // every platform.
    if (c >= 0x80 && Locale1252())
        return static_cast<unsigned char>(_toupper_l(c, Locale1252()));
#endif
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

unsigned char ToLowerChar(unsigned char c)
{
#ifdef _WIN32
    if (c >= 0x80 && Locale1252())
        return static_cast<unsigned char>(_tolower_l(c, Locale1252()));
#endif
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

const char* OrEmpty(const char* psz) { return psz ? psz : ""; }

}  // namespace

CString::CString(const char* psz) : m_str(OrEmpty(psz)) {}

CString::CString(const char* pch, int nLength)
{
    // A NULL pointer or a non-positive length gives an empty string; otherwise exactly nLength
    // bytes are copied, embedded zeros included.
    if (pch && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(const char* psz)
{
    m_str = OrEmpty(psz);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

char CString::GetAt(int nIndex) const
{
    // An out-of-range index reads as '\0' instead of failing, just as SetAt ignores an
    // out-of-range write.
    return (nIndex >= 0 && nIndex < GetLength()) ? m_str[static_cast<size_t>(nIndex)] : '\0';
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& str)
{
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    m_str += OrEmpty(psz);
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

void CString::Append(const char* pch, int nLength)
{
    if (pch && nLength > 0)
        m_str.append(pch, static_cast<size_t>(nLength));
}

int CString::Compare(const char* psz) const
{
    // strcmp stops at the first zero byte, so any embedded zero in m_str ends the comparison
    // there.
    return std::strcmp(m_str.c_str(), OrEmpty(psz));
}

int CString::CompareNoCase(const char* psz) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(OrEmpty(psz));
    // Lowers both bytes and stops at the first difference or at a shared terminator; for example,
    // "abc" against "ABD" returns 'c' - 'd', that is -1.
    for (;; ++a, ++b) {
        const int ca = ToLowerChar(*a);
        const int cb = ToLowerChar(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int CString::Collate(const char* psz) const
{
    // strcoll follows the C runtime's current collation locale, not the 1252 locale used for
    // casing.
    return std::strcoll(m_str.c_str(), OrEmpty(psz));
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    // Works in long long so that first + count cannot overflow, as it would for Mid(5, INT_MAX).
    const long long length = GetLength();
    long long first = std::max(nFirst, 0);
    long long count = std::max(nCount, 0);
    // For "hello", Mid(3, 10) keeps first at 3 and cuts count to 2, giving "lo"; Mid(9) clamps
    // first to 5 and gives "".
    if (first > length)
        first = length;
    if (first + count > length)
        count = length - first;
    return CString(m_str.c_str() + first, static_cast<int>(count));
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    // For "abc", Right(10) clamps the count to 3 and returns the whole string.
    const int count = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    // strspn counts the leading characters found in the set; for example, "123ab" with the digits
    // as the set gives "123".
    return Left(static_cast<int>(std::strspn(m_str.c_str(), OrEmpty(pszCharSet))));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(std::strcspn(m_str.c_str(), OrEmpty(pszCharSet))));
}

int CString::Find(char ch, int nStart) const
{
    // A start at or past the end gives -1; otherwise the result is an index into the whole string,
    // not relative to nStart.
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const char* p = std::strchr(m_str.c_str() + nStart, ch);
    return p ? static_cast<int>(p - m_str.c_str()) : -1;
}

int CString::Find(const char* pszSub, int nStart) const
{
    // Here a start equal to the length is allowed, so an empty pszSub found there returns the
    // length.
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    const char* p = std::strstr(m_str.c_str() + nStart, pszSub);
    return p ? static_cast<int>(p - m_str.c_str()) : -1;
}

int CString::ReverseFind(char ch) const
{
    const char* p = std::strrchr(m_str.c_str(), ch);
    return p ? static_cast<int>(p - m_str.c_str()) : -1;
}

int CString::FindOneOf(const char* pszCharSet) const
{
    // An empty or NULL set matches nothing and gives -1.
    const char* p = std::strpbrk(m_str.c_str(), OrEmpty(pszCharSet));
    return p ? static_cast<int>(p - m_str.c_str()) : -1;
}

CString& CString::MakeUpper()
{
    for (char& c : m_str)
        c = static_cast<char>(ToUpperChar(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_str)
        c = static_cast<char>(ToLowerChar(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(const char* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhitespace);
}

CString& CString::TrimLeft(char chTarget)
{
    // When every character is the target, find_first_not_of returns npos, and erasing from 0 to
    // npos empties the string.
    m_str.erase(0, m_str.find_first_not_of(chTarget));
    return *this;
}

CString& CString::TrimLeft(const char* pszTargets)
{
    // An empty or NULL target set leaves the string unchanged, where find_first_not_of("") would
    // otherwise return 0 anyway.
    if (pszTargets && *pszTargets)
        m_str.erase(0, m_str.find_first_not_of(pszTargets));
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(kWhitespace);
}

CString& CString::TrimRight(char chTarget)
{
    const size_t last = m_str.find_last_not_of(chTarget);
    // When every character is a target, last is npos and the string is emptied; otherwise erasing
    // starts just past the last kept character.
    m_str.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    if (pszTargets && *pszTargets) {
        const size_t last = m_str.find_last_not_of(pszTargets);
        m_str.erase(last == std::string::npos ? 0 : last + 1);
    }
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    // Equal characters count as zero replacements even when they occur in the string.
    if (chOld == chNew)
        return 0;
    int count = 0;
    for (char& c : m_str) {
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    // An empty pattern would match at every position, so it is refused with a count of 0.
    const size_t oldLength = pszOld ? std::strlen(pszOld) : 0;
    if (oldLength == 0)
        return 0;
    const char* replacement = OrEmpty(pszNew);
    std::string result;
    int count = 0;
    size_t from = 0;
    // The search resumes after each match, so matches never overlap and replacement text is never
    // rescanned; for example, "aaa" with "aa" replaced by "b" gives "ba" and a count of 1.
    for (size_t at; (at = m_str.find(pszOld, from, oldLength)) != std::string::npos; from = at + oldLength) {
        result.append(m_str, from, at - from).append(replacement);
        ++count;
    }
    // The rebuilt string replaces m_str only when something matched; otherwise the original is
    // kept untouched.
    if (count) {
        result.append(m_str, from, std::string::npos);
        m_str.swap(result);
    }
    return count;
}

int CString::Remove(char ch)
{
    const size_t before = m_str.size();
    // Moves the kept characters forward and cuts off the tail; the count is the drop in size.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch)
{
    // The index is clamped, so a negative index inserts at the front and one past the end appends;
    // the new length is returned.
    m_str.insert(static_cast<size_t>(std::clamp(nIndex, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const char* psz)
{
    m_str.insert(static_cast<size_t>(std::clamp(nIndex, 0, GetLength())), OrEmpty(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const long long index = std::max(nIndex, 0);
    // The count is capped at what remains after the index, and an index past the end gives a
    // non-positive count that erases nothing; Delete(1, 10) on "abc" leaves "a" and returns 1.
    const long long count = std::min<long long>(std::max(nCount, 0), GetLength() - index);
    if (count > 0)
        m_str.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    // Clearing first makes FormatV a replacement built from the same append path.
    m_str.clear();
    AppendFormatV(pszFormat, args);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormatV(const char* pszFormat, va_list args)
{
    if (!pszFormat)
        return;
    va_list measure;
    // A va_list can be walked only once, so a copy is used for measuring and the original for
    // writing.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    // A negative result (a format error) or empty output appends nothing.
    if (needed <= 0)
        return;
    // One extra byte holds the terminator that vsnprintf writes; only the needed characters are
    // appended.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pszFormat, args);
    m_str.append(buffer.data(), static_cast<size_t>(needed));
}

CString CString::Tokenize(const char* pszTokens, int& nStart) const
{
    const int length = GetLength();
    // A start outside the string ends the walk, setting nStart to -1 and returning an empty token.
    if (nStart >= 0 && nStart < length) {
        if (!pszTokens || !*pszTokens) {
            // No delimiters: the rest is one token.
            const int from = nStart;
            nStart = length;
            return Mid(from);
        }
        const char* place = m_str.c_str() + nStart;
        // Skips leading delimiters; if nothing but delimiters remains, control falls through to
        // the end state.
        const int including = static_cast<int>(std::strspn(place, pszTokens));
        if (nStart + including < length) {
            const int from = nStart + including;
            const int excluding = static_cast<int>(std::strcspn(m_str.c_str() + from, pszTokens));
            // nStart moves one past the delimiter that ended the token and may exceed the length.
            // For "a,," + "b" with "," as the set, the first call returns "a" and sets nStart to
            // 2. The second call skips the comma, returns "b" and sets nStart to 5. The third call
            // then returns "" and sets nStart to -1.
            nStart = from + excluding + 1;
            return Mid(from, excluding);
        }
    }
    nStart = -1;
    return CString();
}

char* CString::GetBuffer()
{
    return m_str.data();
}

char* CString::GetBuffer(int nMinBufLength)
{
    // The buffer only grows; the zero-filled new bytes count in the length until ReleaseBuffer
    // cuts it back.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength), '\0');
    return m_str.data();
}

char* CString::GetBufferSetLength(int nNewLength)
{
    // A negative length empties the string.
    m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)), '\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    const size_t size = m_str.size();
    // A negative nNewLength cuts at the first zero byte, so after GetBuffer(100) and writing "abc"
    // plus a terminator, the length becomes 3; an explicit length larger than the buffer is capped
    // at its size.
    const size_t length = nNewLength < 0 ? strnlen(m_str.c_str(), size)
                                         : std::min(static_cast<size_t>(nNewLength), size);
    m_str.resize(length);
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}
