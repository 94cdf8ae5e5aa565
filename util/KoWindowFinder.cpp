/*
 * Builds the records of listed windows and the helpers that script functions apply to them.
 * Handles travel as signed decimal text, numbers from scripts become handle values, a filter
 * decides which windows are listed, and a list becomes key-value table entries. The list deletes
 * its records when it is destroyed.
 */
#include "util/KoWindowFinder.h"

#include "util/ListObjects.h"

CWindowInfo::CWindowInfo(const CString& strTitle, const CString& strProcessFile, const CString& strHandle)
    : m_strTitle(strTitle), m_strProcessFile(strProcessFile), m_strHandle(strHandle)
{
}

CWindowInfo::~CWindowInfo() = default;

CWindowInfoList::CWindowInfoList() : CTypedPtrList<CObList, CWindowInfo*>(10) {}

CWindowInfoList::~CWindowInfoList()
{
    DeleteListObjects(*this);
}

CString FormatWindowHandle(std::int32_t nHandle)
{
    CString strHandle;
    strHandle.Format("%d", static_cast<int>(nHandle));
    return strHandle;
}

std::int32_t WindowHandleFromNumber(double dValue)
{
    constexpr double kLimit = 9223372036854775808.0;  // 2 to the 63rd
    // NaN fails both comparisons, and values beyond the limit would make the int64 conversion
    // undefined, so both give 0.
    if (!(dValue > -kLimit && dValue < kLimit))
        return 0;
    // Only the low 32 bits are kept: 4294967295.0 gives 0xFFFFFFFF, which is read as -1, the same
    // handle as -1.0.
    const auto nBits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(dValue)));
    return static_cast<std::int32_t>(nBits);
}

bool IsListedWindow(bool bVisibleOnly, bool bOwned, bool bVisibleStyle, const CString& strTitle)
{
    if (bVisibleOnly && (bOwned || !bVisibleStyle))
        return false;
    return !strTitle.IsEmpty();
}

WindowTableEntries MakeWindowTable(const CWindowInfoList& list, WindowTableColumn column)
{
    WindowTableEntries entries;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CWindowInfo* pInfo = list.GetNext(pos);
        const CString& strValue = column == WindowTableColumn::Title ? pInfo->m_strTitle : pInfo->m_strProcessFile;
        auto found = entries.begin();
        while (found != entries.end() && found->first.Compare(pInfo->m_strHandle) != 0)
            ++found;
        if (found == entries.end())
            entries.emplace_back(pInfo->m_strHandle, strValue);
        else if (column == WindowTableColumn::Title)
            found->second = strValue;
    }
    return entries;
}
