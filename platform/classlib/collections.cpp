/*
 * Stores and loads the arrays and lists as a count followed by their elements. Objects go through
 * CArchive's object reading and writing, and texts through its text operators. Arrays are emptied
 * before loading, while lists keep their elements and append the loaded ones after them.
 */
#include "platform/classlib/collections.h"

#include "platform/classlib/archive.h"

void CObArray::Serialize(CArchive& ar)
{
    SerializeElements(ar, nullptr);
}

void CObArray::SerializeElements(CArchive& ar, CRuntimeClass* pElementClass)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar.WriteObject(GetAt(i));
        return;
    }
    // Loading replaces the elements; on an exception the array holds those read so far.
    RemoveAll();
    // The count read drives the loop, so a count of zero loads nothing and leaves the array empty.
    for (DWORD n = ar.ReadCount(); n > 0; --n)
        Add(ar.ReadObject(pElementClass));
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar << GetAt(i);
        return;
    }
    // Unlike CStringList, the array drops its old texts before it reads.
    RemoveAll();
    for (DWORD n = ar.ReadCount(); n > 0; --n) {
        CString text;
        ar >> text;
        Add(text);
    }
}

void CObList::Serialize(CArchive& ar)
{
    SerializeElements(ar, nullptr);
}

void CObList::SerializeElements(CArchive& ar, CRuntimeClass* pElementClass)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar.WriteObject(GetNext(pos));
        return;
    }
    // Loading appends; on an exception the list holds those read so far.
    for (DWORD n = ar.ReadCount(); n > 0; --n)
        AddTail(ar.ReadObject(pElementClass));
}

void CStringList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar << GetNext(pos);
        return;
    }
    // As in CObList, texts already in the list stay and the loaded ones follow them.
    for (DWORD n = ar.ReadCount(); n > 0; --n) {
        CString text;
        ar >> text;
        AddTail(text);
    }
}
