// The page's operations over its object list: lookup by name, z-order, radio groups, tab order.
#include <algorithm>
#include <iterator>
#include <vector>

#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/RadioButtonObject.h"

#ifdef _WIN32
#include "platform/classlib/wnd.h"
#endif

namespace {

// Key codes of the left and up arrow keys: they move a radio selection backwards.
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;

CKivoraBaseObject* ObjectAt(const CObList& list, POSITION pos)
{
    return static_cast<CKivoraBaseObject*>(list.GetAt(pos));
}

// Null for a null entry, a non-radio object or another group; the group name is compared exactly,
// with case.
CKivoraRadioButtonObject* AsRadioInGroup(CObject* pObject, const char* pszGroup)
{
    auto* pBase = static_cast<CKivoraBaseObject*>(pObject);
    if (pBase == nullptr || pBase->m_nKind != kKindRadioButton)
        return nullptr;
    auto* pRadio = static_cast<CKivoraRadioButtonObject*>(pBase);
    return pRadio->m_strGroupID == pszGroup ? pRadio : nullptr;
}

}  // namespace

// A null or empty name never matches. With duplicate names (compared without case) only the first
// in the list is found, so only that one is ever moved.
POSITION CKivoraMenuPage::FindObjectPosition(const char* pszName) const
{
    if (pszName == nullptr || *pszName == '\0')
        return nullptr;
    // The step is done in the loop header, so pos still names the current element when it is
    // returned.
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos; m_ObjectList.GetNext(pos)) {
        const CKivoraBaseObject* pObject = ObjectAt(m_ObjectList, pos);
        if (pObject && pObject->m_strObjectName.CompareNoCase(pszName) == 0)
            return pos;
    }
    return nullptr;
}

// The object is removed and appended even when it is already at the tail, and the windows are
// refreshed anyway.
bool CKivoraMenuPage::BringObjectToFront(const char* pszName)
{
    const POSITION pos = FindObjectPosition(pszName);
    if (pos == nullptr)
        return false;
    CObject* pObject = m_ObjectList.GetAt(pos);
    m_ObjectList.RemoveAt(pos);
    m_ObjectList.AddTail(pObject);
    AfterOrderChanged();
    return true;
}

// The head is drawn first, so it is the back of the z-order.
bool CKivoraMenuPage::SendObjectToBack(const char* pszName)
{
    const POSITION pos = FindObjectPosition(pszName);
    if (pos == nullptr)
        return false;
    CObject* pObject = m_ObjectList.GetAt(pos);
    m_ObjectList.RemoveAt(pos);
    m_ObjectList.AddHead(pObject);
    AfterOrderChanged();
    return true;
}

// Swaps the object with the one after it: in A, B, C, bringing A forward gives B, A, C. An object
// already at the tail stays put and the result is still true.
bool CKivoraMenuPage::BringObjectForward(const char* pszName)
{
    const POSITION pos = FindObjectPosition(pszName);
    if (pos == nullptr)
        return false;
    POSITION posNext = pos;
    m_ObjectList.GetNext(posNext);
    if (posNext != nullptr) {
        // The object is inserted before the old node is removed, because RemoveAt invalidates pos.
        m_ObjectList.InsertAfter(posNext, m_ObjectList.GetAt(pos));
        m_ObjectList.RemoveAt(pos);
        AfterOrderChanged();
    }
    return true;
}

// In A, B, C, sending C backward gives A, C, B; an object already at the head stays put.
bool CKivoraMenuPage::SendObjectBackward(const char* pszName)
{
    const POSITION pos = FindObjectPosition(pszName);
    if (pos == nullptr)
        return false;
    POSITION posPrev = pos;
    m_ObjectList.GetPrev(posPrev);
    if (posPrev != nullptr) {
        m_ObjectList.InsertBefore(posPrev, m_ObjectList.GetAt(pos));
        m_ObjectList.RemoveAt(pos);
        AfterOrderChanged();
    }
    return true;
}

// "Before" means earlier in the list, so drawn behind the target: in A, B, C, placing C before A
// gives C, A, B. When the name and the target are the same object, nothing moves.
bool CKivoraMenuPage::PlaceObjectBefore(const char* pszName, const char* pszTarget)
{
    const POSITION pos = FindObjectPosition(pszName);
    const POSITION posTarget = FindObjectPosition(pszTarget);
    if (pos == nullptr || posTarget == nullptr)
        return false;
    if (pos != posTarget) {
        m_ObjectList.InsertBefore(posTarget, m_ObjectList.GetAt(pos));
        m_ObjectList.RemoveAt(pos);
        AfterOrderChanged();
    }
    return true;
}

// In A, B, C, placing A after C gives B, C, A.
bool CKivoraMenuPage::PlaceObjectAfter(const char* pszName, const char* pszTarget)
{
    const POSITION pos = FindObjectPosition(pszName);
    const POSITION posTarget = FindObjectPosition(pszTarget);
    if (pos == nullptr || posTarget == nullptr)
        return false;
    if (pos != posTarget) {
        m_ObjectList.InsertAfter(posTarget, m_ObjectList.GetAt(pos));
        m_ObjectList.RemoveAt(pos);
        AfterOrderChanged();
    }
    return true;
}

// Without _WIN32 a reorder changes only the list.
void CKivoraMenuPage::AfterOrderChanged()
{
#ifdef _WIN32
    RaiseMediaWindows();
    RedrawContainer();
#endif
}

// Every member of the group is set. When no key equals the text, all of them end up unchecked;
// when several keys do, all of those are checked.
void CKivoraMenuPage::CheckRadioInGroup(const char* pszGroup, const char* pszText, int nMode)
{
    const CString strText(pszText);
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        CKivoraRadioButtonObject* pRadio = AsRadioInGroup(m_ObjectList.GetNext(pos), pszGroup);
        if (pRadio == nullptr)
            continue;
        const CString& strKey = nMode == 0 ? pRadio->m_strValue
                                : nMode == 2 ? pRadio->m_strText
                                             : pRadio->m_strObjectName;
        // Set every time: a control may show another state than the stored one.
        pRadio->SetChecked(strKey == strText);
    }
}

// The first checked member in list order; null when none is checked.
CKivoraRadioButtonObject* CKivoraMenuPage::FindCheckedRadio(const char* pszGroup) const
{
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        CKivoraRadioButtonObject* pRadio = AsRadioInGroup(m_ObjectList.GetNext(pos), pszGroup);
        if (pRadio && pRadio->m_nChecked)
            return pRadio;
    }
    return nullptr;
}

CKivoraRadioButtonObject* CKivoraMenuPage::SelectNextRadio(const char* pszName, int nKeyCode, const char* pszGroup)
{
    const POSITION posStart = FindObjectPosition(pszName);
    if (posStart == nullptr)
        return nullptr;
    const bool bBackward = nKeyCode == kKeyLeft || nKeyCode == kKeyUp;
    // One whole pass: every other object in the direction, wrapping, and last the start itself.
    POSITION pos = posStart;
    // GetCount steps visit every other object once and end on the start itself. In R1, X, R2 going
    // forward from R1, the steps are X and then R2; in R1, X they are X and then R1 itself.
    for (INT_PTR nStep = 0; nStep < m_ObjectList.GetCount(); ++nStep) {
        if (bBackward)
            m_ObjectList.GetPrev(pos);
        else
            m_ObjectList.GetNext(pos);
        // GetNext and GetPrev leave pos null past either end; the walk continues from the opposite
        // end.
        if (pos == nullptr)
            pos = bBackward ? m_ObjectList.GetTailPosition() : m_ObjectList.GetHeadPosition();
        if (CKivoraRadioButtonObject* pRadio = AsRadioInGroup(m_ObjectList.GetAt(pos), pszGroup)) {
            const CString strName(pRadio->m_strObjectName);
            // Mode 1 compares object names, so the found button is checked and the rest of the
            // group unchecked.
            CheckRadioInGroup(pszGroup, strName, 1);
            return pRadio;
        }
    }
    return nullptr;
}

// The first object in list order with that index.
CKivoraBaseObject* CKivoraMenuPage::FindObjectByTabOrder(int nTabOrder) const
{
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
        if (pObject && pObject->m_nTabOrder == nTabOrder)
            return pObject;
    }
    return nullptr;
}

// The first index found replaces the -1 seed, so negative indexes other than -1 count: with
// indexes 3 and -5 the maximum is 3 and GetMinTabOrder gives -5.
int CKivoraMenuPage::GetMaxTabOrder() const
{
    int nMax = -1;
    bool bAny = false;
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        const auto* pObject = static_cast<const CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
        if (pObject == nullptr || pObject->m_nTabOrder == -1)
            continue;
        nMax = bAny ? std::max(nMax, pObject->m_nTabOrder) : pObject->m_nTabOrder;
        bAny = true;
    }
    return nMax;
}

int CKivoraMenuPage::GetMinTabOrder() const
{
    int nMin = -1;
    bool bAny = false;
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        const auto* pObject = static_cast<const CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
        if (pObject == nullptr || pObject->m_nTabOrder == -1)
            continue;
        nMin = bAny ? std::min(nMin, pObject->m_nTabOrder) : pObject->m_nTabOrder;
        bAny = true;
    }
    return nMin;
}

CKivoraBaseObject* CKivoraMenuPage::FindTabTarget(bool bForward, std::optional<int> nCurrent,
                                                  const std::function<bool(CKivoraBaseObject&)>& canTake) const
{
    const int nMax = GetMaxTabOrder();
    const int nMin = GetMinTabOrder();
    // When no object has an index, or the largest index is negative, there is no target.
    if (nMax < 0)
        return nullptr;
    // With indexes 1, 4 and 7: from 4 forward the start is 5; from 7 forward it wraps to 1; from 1
    // backward it wraps to 7.
    int nStart = nMin;
    if (nCurrent) {
        if (bForward)
            nStart = *nCurrent < nMax ? *nCurrent + 1 : nMin;
        else
            nStart = nMin < *nCurrent ? *nCurrent - 1 : nMax;
    }
    // The walk from the start through every index of the range, wrapping round, meets only the
    // indexes that objects bear: those are visited in the walk's order (never the whole range,
    // which can be huge).
    std::vector<int> indexes;
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        const auto* pObject = static_cast<const CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
        if (pObject && pObject->m_nTabOrder != -1)
            indexes.push_back(pObject->m_nTabOrder);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<int> walk;
    if (bForward) {
        // The walk starts at the first index at or above the start. With indexes 1, 4, 7 and start
        // 5, the walk is 7, 1, 4, so the current index comes last.
        const auto split = std::lower_bound(indexes.begin(), indexes.end(), nStart);
        walk.assign(split, indexes.end());
        walk.insert(walk.end(), indexes.begin(), split);
    } else {
        // The walk starts at the last index at or below the start and goes down. With indexes 1,
        // 4, 7 and start 3, the walk is 1, 7, 4.
        const auto split = std::upper_bound(indexes.begin(), indexes.end(), nStart);
        walk.assign(std::make_reverse_iterator(split), indexes.rend());
        walk.insert(walk.end(), indexes.rbegin(), std::make_reverse_iterator(split));
    }
    // Each index maps to the first object bearing it, so later objects that share an index are
    // never offered to canTake.
    for (const int i : walk) {
        CKivoraBaseObject* pObject = FindObjectByTabOrder(i);
        if (pObject && canTake(*pObject))
            return pObject;
    }
    return nullptr;
}
