#pragma once
// Control-ID pools: the child-window IDs of windowed page objects. A kind's pool hands out the
// lowest free ID of its range; the ActiveX pool also remembers which object holds each ID, so
// that events keyed by control ID find their object.

#include <cstddef>
#include <cstdint>
#include <vector>

class CObject;

class CUniqueWindowIDMgr {
public:
    CUniqueWindowIDMgr();
    virtual ~CUniqueWindowIDMgr();

    // The range nFirst..nLast (inclusive), every ID free. A range with nFirst > nLast is empty.
    void Init(int nFirst, int nLast);
    // The lowest free ID, now in use; -1 when every ID is in use.
    int AllocateID();
    // Frees the ID; an ID outside the range (also -1) is ignored.
    void ReleaseID(int nID);
    void ReleaseAll();

    int GetFirstID() const { return m_nFirst; }
    int GetLastID() const { return m_nLast; }

private:
    int32_t m_nFirst;
    int32_t m_nLast;
    std::vector<int32_t> m_used; // element i: ID first + i, 0 free, 1 in use
};

class CActiveXWindowIDMgr {
public:
    static constexpr int kFirstID = 5600;
    static constexpr int kSlots = 200;

    CActiveXWindowIDMgr();

    // The range 5600..5799, every slot free.
    void Init();
    // The first free slot's ID, now held by the object; -1 for a null object or a full pool.
    int AllocateID(CObject* pObject);
    // The object holding the ID; null for a free slot or an ID outside the range. Defined here:
    // Windows headers may rename GetObject, and the name must be the same in every file.
    CObject* GetObject(int nID) const
    {
        if (m_objects.empty() || nID < m_nFirst || nID > m_nLast)
            return nullptr;
        return m_objects[static_cast<std::size_t>(nID - m_nFirst)];
    }
    // Frees the slot of an ID whose control was destroyed; other IDs are ignored.
    void ReleaseID(int nID);
    void ClearAll();

private:
    int m_nFirst;
    int m_nLast;
    std::vector<CObject*> m_objects;
};
