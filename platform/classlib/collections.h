// The class library's collections: arrays, POSITION-based lists and the typed-pointer
// templates over them. None of them owns the objects its pointers point to.
//
// Out-of-range access is a programming error: it asserts in debug builds and otherwise reads a
// default value, writes nothing and never touches memory outside the collection. A POSITION
// must come from the collection it is used with; a NULL one is refused the same way.
#pragma once

#include <algorithm>
#include <cassert>
#include <type_traits>
#include <vector>

#include "platform/classlib/text.h"
#include "platform/classlib/types.h"

class CArchive;
class CObject;
struct CRuntimeClass;

namespace kv_detail {

// A growable array with the library's index semantics.
template <class T>
class Array {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }

    // New elements are default values (null pointers, zeros, empty texts). nGrowBy, when
    // positive, is how many elements the storage grows by when it must grow.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (!Check(nNewSize >= 0))
            return;
        Reserve(nNewSize);
        m_data.resize(static_cast<size_t>(nNewSize));
    }
    void RemoveAll() { m_data.clear(); }

    const T& GetAt(INT_PTR nIndex) const { return Check(InRange(nIndex)) ? m_data[Index(nIndex)] : Default(); }
    void SetAt(INT_PTR nIndex, const T& newElement)
    {
        if (Check(InRange(nIndex)))
            m_data[Index(nIndex)] = newElement;
    }
    // Out of range this gives a scratch element that is not part of the array.
    T& ElementAt(INT_PTR nIndex)
    {
        if (Check(InRange(nIndex)))
            return m_data[Index(nIndex)];
        m_scratch = T();
        return m_scratch;
    }
    const T& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    const T& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    T& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    // Grows the array as needed; a negative index is refused.
    void SetAtGrow(INT_PTR nIndex, const T& newElement)
    {
        if (!Check(nIndex >= 0))
            return;
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_data[Index(nIndex)] = newElement;
    }

    INT_PTR Add(const T& newElement)
    {
        Reserve(GetSize() + 1);
        m_data.push_back(newElement);
        return GetUpperBound();
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const Array& src)
    {
        const INT_PTR first = GetSize();
        if (&src == this) {
            const std::vector<T> copy(src.m_data);
            Reserve(first + static_cast<INT_PTR>(copy.size()));
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            Reserve(first + src.GetSize());
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return first;
    }
    void Copy(const Array& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }
    // An index past the end grows the array first, as the library does.
    void InsertAt(INT_PTR nIndex, const T& newElement, INT_PTR nCount = 1)
    {
        if (!Check(nIndex >= 0 && nCount >= 0))
            return;
        const T value(newElement);  // newElement may live in this array
        if (nIndex > GetSize())
            SetSize(nIndex);
        Reserve(GetSize() + nCount);
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), value);
    }
    void InsertAt(INT_PTR nStartIndex, const Array* pNewArray)
    {
        if (!Check(pNewArray != nullptr && nStartIndex >= 0))
            return;
        const std::vector<T> items(pNewArray->m_data);
        if (nStartIndex > GetSize())
            SetSize(nStartIndex);
        Reserve(GetSize() + static_cast<INT_PTR>(items.size()));
        m_data.insert(m_data.begin() + nStartIndex, items.begin(), items.end());
    }
    // A range that does not lie inside the array removes nothing.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (!Check(nIndex >= 0 && nCount >= 0 && nCount <= GetSize() - nIndex))
            return;
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    T* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
    const T* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

private:
    static bool Check(bool ok)
    {
        assert(ok && "collection index or argument out of range");
        return ok;
    }
    bool InRange(INT_PTR nIndex) const { return nIndex >= 0 && nIndex < GetSize(); }
    static size_t Index(INT_PTR nIndex) { return static_cast<size_t>(nIndex); }
    static const T& Default()
    {
        static const T value{};
        return value;
    }
    // Grows the storage by the grow step when it is full; without one by an eighth of its size (at
    // least 4), so that a long run of additions copies the elements a bounded number of times.
    void Reserve(INT_PTR nNeeded)
    {
        const size_t needed = static_cast<size_t>(nNeeded);
        if (needed <= m_data.capacity())
            return;
        INT_PTR step = m_nGrowBy;
        if (step <= 0)
            step = std::max<INT_PTR>(GetSize() / 8, 4);
        m_data.reserve(std::max(needed, m_data.capacity() + static_cast<size_t>(step)));
    }

    std::vector<T> m_data;
    INT_PTR m_nGrowBy = 0;
    T m_scratch{};
};

// A doubly linked list handing out its nodes as POSITIONs.
template <class T>
class List {
    struct Node {
        Node* pNext;
        Node* pPrev;
        T data;
    };

public:
    // The argument is the library's node allocation block. Nodes are allocated singly here,
    // so it is accepted for source compatibility only.
    explicit List(INT_PTR /*nBlockSize*/ = 10) {}
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // On an empty list these assert and give a scratch or default element.
    T& GetHead() { return Check(m_pHead != nullptr) ? m_pHead->data : Scratch(); }
    const T& GetHead() const { return Check(m_pHead != nullptr) ? m_pHead->data : Default(); }
    T& GetTail() { return Check(m_pTail != nullptr) ? m_pTail->data : Scratch(); }
    const T& GetTail() const { return Check(m_pTail != nullptr) ? m_pTail->data : Default(); }
    T RemoveHead()
    {
        if (!Check(m_pHead != nullptr))
            return T();
        T value(m_pHead->data);
        Unlink(m_pHead);
        return value;
    }
    T RemoveTail()
    {
        if (!Check(m_pTail != nullptr))
            return T();
        T value(m_pTail->data);
        Unlink(m_pTail);
        return value;
    }

    POSITION AddHead(const T& newElement) { return Link(nullptr, m_pHead, newElement); }
    POSITION AddTail(const T& newElement) { return Link(m_pTail, nullptr, newElement); }
    void AddHead(const List* pNewList)
    {
        if (!Check(pNewList != nullptr) || pNewList->IsEmpty())
            return;
        // Walk backwards from the original tail so that adding a list to itself ends.
        Node* pFirst = pNewList->m_pHead;
        for (Node* p = pNewList->m_pTail;; p = p->pPrev) {
            AddHead(p->data);
            if (p == pFirst)
                break;
        }
    }
    void AddTail(const List* pNewList)
    {
        if (!Check(pNewList != nullptr) || pNewList->IsEmpty())
            return;
        Node* pLast = pNewList->m_pTail;
        for (Node* p = pNewList->m_pHead;; p = p->pNext) {
            AddTail(p->data);
            if (p == pLast)
                break;
        }
    }
    void RemoveAll()
    {
        while (m_pHead)
            Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pTail); }
    // Gives the element at rPosition and moves rPosition to the next one (NULL after the last).
    T& GetNext(POSITION& rPosition)
    {
        Node* p = FromPosition(rPosition);
        if (!Check(p != nullptr))
            return Scratch();
        rPosition = ToPosition(p->pNext);
        return p->data;
    }
    const T& GetNext(POSITION& rPosition) const
    {
        Node* p = FromPosition(rPosition);
        if (!Check(p != nullptr))
            return Default();
        rPosition = ToPosition(p->pNext);
        return p->data;
    }
    T& GetPrev(POSITION& rPosition)
    {
        Node* p = FromPosition(rPosition);
        if (!Check(p != nullptr))
            return Scratch();
        rPosition = ToPosition(p->pPrev);
        return p->data;
    }
    const T& GetPrev(POSITION& rPosition) const
    {
        Node* p = FromPosition(rPosition);
        if (!Check(p != nullptr))
            return Default();
        rPosition = ToPosition(p->pPrev);
        return p->data;
    }
    T& GetAt(POSITION position)
    {
        Node* p = FromPosition(position);
        return Check(p != nullptr) ? p->data : Scratch();
    }
    const T& GetAt(POSITION position) const
    {
        Node* p = FromPosition(position);
        return Check(p != nullptr) ? p->data : Default();
    }
    void SetAt(POSITION position, const T& newElement)
    {
        if (Node* p = FromPosition(position); Check(p != nullptr))
            p->data = newElement;
    }
    void RemoveAt(POSITION position)
    {
        if (Node* p = FromPosition(position); Check(p != nullptr))
            Unlink(p);
    }
    // A NULL position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, const T& newElement)
    {
        Node* p = FromPosition(position);
        return p ? Link(p->pPrev, p, newElement) : AddHead(newElement);
    }
    POSITION InsertAfter(POSITION position, const T& newElement)
    {
        Node* p = FromPosition(position);
        return p ? Link(p, p->pNext, newElement) : AddTail(newElement);
    }

    // The first element equal to searchValue after startAfter (from the head when NULL).
    POSITION Find(const T& searchValue, POSITION startAfter = nullptr) const
    {
        Node* p = startAfter ? FromPosition(startAfter)->pNext : m_pHead;
        for (; p; p = p->pNext) {
            if (p->data == searchValue)
                return ToPosition(p);
        }
        return nullptr;
    }
    // NULL when nIndex is not the index of an element.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        Node* p = m_pHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return ToPosition(p);
    }

private:
    static bool Check(bool ok)
    {
        assert(ok && "list position missing or list empty");
        return ok;
    }
    static POSITION ToPosition(Node* p) { return reinterpret_cast<POSITION>(p); }
    static Node* FromPosition(POSITION position) { return reinterpret_cast<Node*>(position); }
    static const T& Default()
    {
        static const T value{};
        return value;
    }
    T& Scratch()
    {
        m_scratch = T();
        return m_scratch;
    }
    POSITION Link(Node* pPrev, Node* pNext, const T& value)
    {
        Node* p = new Node{pNext, pPrev, value};
        (pPrev ? pPrev->pNext : m_pHead) = p;
        (pNext ? pNext->pPrev : m_pTail) = p;
        ++m_nCount;
        return ToPosition(p);
    }
    void Unlink(Node* p)
    {
        (p->pPrev ? p->pPrev->pNext : m_pHead) = p->pNext;
        (p->pNext ? p->pNext->pPrev : m_pTail) = p->pPrev;
        --m_nCount;
        delete p;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
    T m_scratch{};
};

}  // namespace kv_detail

class CObArray : public kv_detail::Array<CObject*> {
public:
    // Count, then each element as a persistent object (see CArchive::WriteObject).
    void Serialize(CArchive& ar);

protected:
    // Loading accepts only objects of pElementClass (any class when NULL).
    void SerializeElements(CArchive& ar, CRuntimeClass* pElementClass);
};
class CByteArray : public kv_detail::Array<BYTE> {};
class CDWordArray : public kv_detail::Array<DWORD> {};
class CUIntArray : public kv_detail::Array<UINT> {};
class CStringArray : public kv_detail::Array<CString> {
public:
    // Count, then each text.
    void Serialize(CArchive& ar);
};

class CObList : public kv_detail::List<CObject*> {
public:
    using List::List;
    // Count, then each element as a persistent object (see CArchive::WriteObject).
    void Serialize(CArchive& ar);

protected:
    // Loading appends only objects of pElementClass (any class when NULL).
    void SerializeElements(CArchive& ar, CRuntimeClass* pElementClass);
};
class CPtrList : public kv_detail::List<void*> {
public:
    using List::List;
};
class CStringList : public kv_detail::List<CString> {
public:
    using List::List;
    // Count, then each text.
    void Serialize(CArchive& ar);
};

// A list of pointers to TYPE over CObList or CPtrList. Elements are given by value; write them
// with SetAt. Over CObList, loading accepts only objects of TYPE's class (and its subclasses)
// and raises CArchiveException::badClass for any other, so a list never holds a foreign type.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    using BASE_CLASS::BASE_CLASS;

    TYPE GetHead() const { return Cast(BASE_CLASS::GetHead()); }
    TYPE GetTail() const { return Cast(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return Cast(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return Cast(BASE_CLASS::RemoveTail()); }
    TYPE GetNext(POSITION& rPosition) const { return Cast(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return Cast(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetAt(POSITION position) const { return Cast(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION position, TYPE newElement) { BASE_CLASS::SetAt(position, newElement); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(const CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(const CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }

    void Serialize(CArchive& ar) { BASE_CLASS::SerializeElements(ar, std::remove_pointer<TYPE>::type::GetThisClass()); }

private:
    static_assert(std::is_pointer<TYPE>::value, "CTypedPtrList holds pointers");
    template <class P>
    static TYPE Cast(P p) { return static_cast<TYPE>(p); }
};

// An array of pointers to TYPE over CObArray; see CTypedPtrList.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    void SetAt(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAt(nIndex, newElement); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }

    void Serialize(CArchive& ar) { BASE_CLASS::SerializeElements(ar, std::remove_pointer<TYPE>::type::GetThisClass()); }

private:
    static_assert(std::is_pointer<TYPE>::value, "CTypedPtrArray holds pointers");
};
