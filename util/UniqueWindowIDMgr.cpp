/*
 * Each pool keeps one slot per ID of its range, a flag in the plain pool and an object pointer in
 * the ActiveX pool, and finds a free slot by a linear scan from the start, so the lowest free ID
 * goes out first and an ID's slot index is the ID minus the first ID.
 */
#include "util/UniqueWindowIDMgr.h"

#include <algorithm>

CUniqueWindowIDMgr::CUniqueWindowIDMgr() : m_nFirst(0), m_nLast(0) {}

CUniqueWindowIDMgr::~CUniqueWindowIDMgr() = default;

void CUniqueWindowIDMgr::Init(int nFirst, int nLast)
{
    m_nFirst = nFirst;
    m_nLast = nLast;
    // The count is taken in 64 bits so a range spanning most of int does not overflow; Init(100,
    // 102) gives three slots, handed out as 100, 101, 102.
    m_used.assign(nFirst <= nLast ? static_cast<size_t>(int64_t{nLast} - nFirst + 1) : 0, 0);
}

int CUniqueWindowIDMgr::AllocateID()
{
    auto free = std::find(m_used.begin(), m_used.end(), 0);
    if (free == m_used.end())
        return -1;
    *free = 1;
    return m_nFirst + static_cast<int>(free - m_used.begin());
}

void CUniqueWindowIDMgr::ReleaseID(int nID)
{
    if (!m_used.empty() && nID >= m_nFirst && nID <= m_nLast)
        m_used[static_cast<size_t>(int64_t{nID} - m_nFirst)] = 0;
}

void CUniqueWindowIDMgr::ReleaseAll()
{
    std::fill(m_used.begin(), m_used.end(), 0);
}

CActiveXWindowIDMgr::CActiveXWindowIDMgr() : m_nFirst(0), m_nLast(0) {}

void CActiveXWindowIDMgr::Init()
{
    m_nFirst = kFirstID;
    m_nLast = kFirstID + kSlots - 1;
    // resize keeps slots filled by an earlier Init, so ClearAll empties them.
    m_objects.resize(kSlots);
    ClearAll();
}

int CActiveXWindowIDMgr::AllocateID(CObject* pObject)
{
    if (!pObject)
        return -1;
    auto free = std::find(m_objects.begin(), m_objects.end(), nullptr);
    if (free == m_objects.end())
        return -1;
    *free = pObject;
    return m_nFirst + static_cast<int>(free - m_objects.begin());
}

void CActiveXWindowIDMgr::ReleaseID(int nID)
{
    if (!m_objects.empty() && nID >= m_nFirst && nID <= m_nLast)
        m_objects[static_cast<size_t>(nID - m_nFirst)] = nullptr;
}

void CActiveXWindowIDMgr::ClearAll()
{
    std::fill(m_objects.begin(), m_objects.end(), nullptr);
}
