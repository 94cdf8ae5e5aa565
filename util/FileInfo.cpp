// The portable part of the file records: time arithmetic, file titles, the sorted insert, the
// folder name matcher and the path shortening.
#include "util/FileInfo.h"

#include <cctype>
#include <cstring>

namespace {

// Converts file times to and from time values, derives file titles, places records at sorted
// positions, matches folder names against wildcard masks and shortens paths for display. The time
// functions convert through whole days and civil dates so that years before 1900 can be moved to
// 1900. Both record arrays share RecordAt for bounds-checked reads and InsertSorted, which takes
// FindSortedInsertPos's position and inserts a copy there. MatchFolderName passes non-null inputs
// to the recursive MatchFrom, which hands bracket sets to MatchSet and folds case everywhere.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Counting years from March puts leap day at the end of the year, so the day-of-year formula
    // needs no leap test. For 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and
    // 4*146097+135080-719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    // Rounds toward minus infinity so that negative years land in the right 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
    // 719468 moves day 0 from 1970-01-01 to 0000-03-01, the start of the March-based era that
    // DaysFromCivil also uses.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month index back into 1 to 12 and moves January and February into the
    // next year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    // For example, FloorDiv(-1, 86400) is -1, not 0. A second before 1970 therefore falls on
    // 1969-12-31 and its time of day stays non-negative.
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

bool IsKeyBefore(const CFileInfo& existing, const CFileInfo& info, int nSortOrder)
{
    // False keeps the scan going. Equal keys return false, so a new record goes before the first
    // record with an equal key.
    switch (nSortOrder) {
    case kFileSortSizeAscending:
        return existing.m_nSize < info.m_nSize;
    case kFileSortSizeDescending:
        return existing.m_nSize > info.m_nSize;
    case kFileSortNameAscending:
        return std::strcmp(existing.m_strPath, info.m_strPath) < 0;
    case kFileSortNameDescending:
        return std::strcmp(existing.m_strPath, info.m_strPath) > 0;
    default:
        return true;
    }
}

int FoldCase(char ch)
{
    // The cast keeps bytes above 127 from reaching tolower as negative values.
    return std::tolower(static_cast<unsigned char>(ch));
}

// One bracket set at pszSet (just after "["): true when ch is in it; pszSet is left after the
// closing bracket. A set without its closing bracket fails.
bool MatchSet(const char*& pszSet, char ch, bool& bMalformed)
{
    const int nChar = FoldCase(ch);
    bool bMatched = false;
    while (*pszSet != ']') {
        if (*pszSet == '\0') {
            bMalformed = true;
            return false;
        }
        int nLow = FoldCase(*pszSet);
        int nHigh = nLow;
        // A hyphen forms a range only when a character other than "]" or the end follows it.
        // "[a-]" therefore holds "a" and "-".
        if (pszSet[1] == '-' && pszSet[2] != '\0' && pszSet[2] != ']') {
            nHigh = FoldCase(pszSet[2]);
            pszSet += 3;
        } else {
            ++pszSet;
        }
        if (nChar >= nLow && nChar <= nHigh)
            bMatched = true;
    }
    // Steps over the closing "]".
    ++pszSet;
    return bMatched;
}

bool MatchFrom(const char* pszName, const char* pszMask)
{
    while (*pszMask != '\0') {
        switch (*pszMask) {
        case '*':
            // Runs of stars act as one star. A trailing star matches any rest, including an empty
            // one.
            while (*pszMask == '*')
                ++pszMask;
            if (*pszMask == '\0')
                return true;
            // The remaining mask starts with a character, "?" or a set, and each of these needs
            // one character. Skipping the empty tail therefore loses no match.
            for (const char* p = pszName; *p != '\0'; ++p) {
                if (MatchFrom(p, pszMask))
                    return true;
            }
            return false;
        case '?':
            if (*pszName == '\0')
                return false;
            ++pszName;
            ++pszMask;
            break;
        case '[': {
            if (*pszName == '\0')
                return false;
            ++pszMask;
            bool bMalformed = false;
            if (!MatchSet(pszMask, *pszName, bMalformed) || bMalformed)
                return false;
            ++pszName;
            break;
        }
        default:
            if (FoldCase(*pszName) != FoldCase(*pszMask) || *pszName == '\0')
                return false;
            ++pszName;
            ++pszMask;
            break;
        }
    }
    return *pszName == '\0';
}

// The shortening of both arrays; bCut cuts the head + "\...\" + name results to nMax.
CString Abbreviate(const CString& strPath, int nMax, bool bCut)
{
    if (strPath.GetLength() <= nMax)
        return strPath;
    CString strHead;
    CString strRest;
    // A server path keeps "\\server" as its head. Otherwise the head is the drive, such as "C:",
    // and the rest starts after "C:\".
    if (strPath.Left(2) == "\\\\") {
        const int nSlash = strPath.Find('\\', 2);
        if (nSlash < 0)
            return strPath;
        strHead = strPath.Left(nSlash);
        strRest = strPath.Mid(nSlash + 1);
    } else {
        strHead = strPath.Left(2);
        strRest = strPath.GetLength() > 3 ? strPath.Mid(3) : CString();
    }
    const int nLast = strRest.ReverseFind('\\');
    if (nLast < 0)
        return strPath;
    CString strFolders = strRest.Left(nLast);
    const CString strName = strRest.Mid(nLast + 1);
    CString strShort = strHead + "\\...\\" + strName;
    // The 5 is the length of "\...\". For "C:\a\b\c\file.txt" with nMax 16, the candidates
    // "C:\a\b\...\file.txt" (19) and "C:\a\...\file.txt" (17) are too long, so "C:\...\file.txt"
    // (15) is the result.
    if (strHead.GetLength() + strName.GetLength() + 5 < nMax) {
        for (int nCut = strFolders.ReverseFind('\\'); nCut > 0; nCut = strFolders.ReverseFind('\\')) {
            strFolders = strFolders.Left(nCut);
            CString strCandidate = strHead + "\\" + strFolders + "\\...\\" + strName;
            if (strCandidate.GetLength() <= nMax)
                return strCandidate;
        }
    }
    return bCut ? strShort.Left(nMax) : strShort;
}

template <class Records>
const CFileInfo& RecordAt(const Records& records, INT_PTR nIndex)
{
    // Each out-of-range index returns this one shared default record.
    static const CFileInfo empty;
    return nIndex >= 0 && static_cast<size_t>(nIndex) < records.size() ? records[static_cast<size_t>(nIndex)] : empty;
}

template <class Records>
INT_PTR InsertSorted(Records& records, const CFileInfo& info, int nSortOrder)
{
    const size_t nPos = FindSortedInsertPos(records, info, nSortOrder);
    // Every record at or after nPos moves up by one index.
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(nPos), info);
    return static_cast<INT_PTR>(nPos);
}

}  // namespace

int64_t FileTimeToTime(uint64_t nFileTime)
{
    // Division drops sub-second ticks. A February 29 before 1900 becomes 1900-03-01, because 1900
    // has no leap day.
    int64_t tTime = static_cast<int64_t>(nFileTime / kTicksPerSecond) - kSecondsFrom1601To1970;
    const int64_t nDays = FloorDiv(tTime, kSecondsPerDay);
    int64_t nYear = 0;
    unsigned nMonth = 0;
    unsigned nDay = 0;
    CivilFromDays(nDays, nYear, nMonth, nDay);
    if (nYear < 1900)
        tTime = DaysFromCivil(1900, nMonth, nDay) * kSecondsPerDay + (tTime - nDays * kSecondsPerDay);
    return tTime;
}

uint64_t TimeToFileTime(int64_t tTime)
{
    const int64_t nSeconds = tTime + kSecondsFrom1601To1970;
    // Times at or before 1601-01-01 give 0.
    return nSeconds > 0 ? static_cast<uint64_t>(nSeconds) * kTicksPerSecond : 0;
}

CString CFileInfo::GetFileTitle() const
{
    const int nSlash = m_strPath.ReverseFind('\\');
    // Only backslashes separate folders. A dot ends the title, so "a.tar.gz" gives "a.tar" and
    // ".profile" gives an empty title.
    CString strName = nSlash >= 0 ? m_strPath.Mid(nSlash + 1) : m_strPath;
    const int nDot = strName.ReverseFind('.');
    if (nDot >= 0)
        strName = strName.Left(nDot);
    return strName.Left(255);
}

size_t FindSortedInsertPos(const std::vector<CFileInfo>& records, const CFileInfo& info, int nSortOrder)
{
    // kFileSortNone and every other value outside 2 to 5 append the record at the end.
    if (nSortOrder < kFileSortSizeAscending || nSortOrder > kFileSortNameDescending)
        return records.size();
    size_t nPos = 0;
    // A linear scan, so each insert costs time proportional to the size of the array.
    while (nPos < records.size() && IsKeyBefore(records[nPos], info, nSortOrder))
        ++nPos;
    return nPos;
}

bool MatchFolderName(const char* pszName, const char* pszMask)
{
    return pszName != nullptr && pszMask != nullptr && MatchFrom(pszName, pszMask);
}

const CFileInfo& CFileInfoArray::GetAt(INT_PTR nIndex) const
{
    return RecordAt(m_records, nIndex);
}

INT_PTR CFileInfoArray::AddFileInfo(const CFileInfo& info, int nSortOrder)
{
    return InsertSorted(m_records, info, nSortOrder);
}

CString CFileInfoArray::AbbreviatePath(const CString& strPath, int nMax)
{
    return Abbreviate(strPath, nMax, false);
}

const CFileInfo& CKoLUAFileInfoArray::GetAt(INT_PTR nIndex) const
{
    return RecordAt(m_records, nIndex);
}

// The base hooks always let the search go on.
bool CKoLUAFileInfoArray::OnFolder(const CString&)
{
    return true;
}

bool CKoLUAFileInfoArray::OnFile(const CString&)
{
    return true;
}

INT_PTR CKoLUAFileInfoArray::AddFileInfo(const CFileInfo& info, int nSortOrder)
{
    return InsertSorted(m_records, info, nSortOrder);
}

CString CKoLUAFileInfoArray::AbbreviatePath(const CString& strPath, int nMax)
{
    return Abbreviate(strPath, nMax, true);
}
