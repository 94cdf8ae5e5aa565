#include "util/RecordVisitor.h"

#include <cstring>

#include "platform/classlib/archive.h"
#include "util/ListObjects.h"

IMPLEMENT_DYNAMIC(CKoRecord, CObject)

namespace {

// Which record is made for loading (records carry no flag of their own: there are many of them).
struct MadeForLoadingState {
    bool bNext = false;                 // set just before such a record is constructed
    const CKoRecord* pRecord = nullptr;  // the last one constructed
};
thread_local MadeForLoadingState t_madeForLoading;

}  // namespace

CKoRecord::CKoRecord()
{
    MadeForLoadingState& state = t_madeForLoading;
    if (state.bNext) {
        state.bNext = false;
        state.pRecord = this;
    } else if (state.pRecord == this) {
        state.pRecord = nullptr;  // a new record where an earlier one made for loading was
    }
}

CKoRecord::MadeForLoading::MadeForLoading(bool bOn)
{
    t_madeForLoading.bNext = bOn;
}

CKoRecord::MadeForLoading::~MadeForLoading()
{
    t_madeForLoading.bNext = false;  // also when the archive made no record (a null or a failure)
}

bool CKoRecord::IsMadeForLoading() const
{
    return t_madeForLoading.pRecord == this;
}

void CKoRecord::Serialize(CArchive& ar)
{
    CArchiveRecordVisitor visitor(ar);
    Exchange(visitor);
    if (ar.IsLoading())
        AfterLoad();
}

template <typename T>
void CArchiveRecordVisitor::Value(T& value)
{
    if (m_ar.IsStoring())
        m_ar << value;
    else
        m_ar >> value;
}

void CArchiveRecordVisitor::Version()
{
    int version = 1;
    Value(version);
}

void CArchiveRecordVisitor::Int(const char*, int& value) { Value(value); }
void CArchiveRecordVisitor::DWord(const char*, DWORD& value) { Value(value); }
void CArchiveRecordVisitor::Word(const char*, WORD& value) { Value(value); }
void CArchiveRecordVisitor::Byte(const char*, BYTE& value) { Value(value); }
void CArchiveRecordVisitor::Bool(const char*, bool& value) { Value(value); }
void CArchiveRecordVisitor::Double(const char*, double& value) { Value(value); }
void CArchiveRecordVisitor::Text(const char*, CString& value) { Value(value); }
void CArchiveRecordVisitor::Time(const char*, CTime& value) { Value(value); }

void CArchiveRecordVisitor::Rect(const char*, CRect& value)
{
    int32_t sides[4] = {value.left, value.top, value.right, value.bottom};
    for (int32_t& side : sides)
        Value(side);
    value = CRect(sides[0], sides[1], sides[2], sides[3]);
}

void CArchiveRecordVisitor::Size(const char*, CSize& value)
{
    int32_t cx = value.cx, cy = value.cy;
    Value(cx);
    Value(cy);
    value = CSize(cx, cy);
}

void CArchiveRecordVisitor::Record(const char*, CKoRecord& value)
{
    value.Serialize(m_ar);
}

void CArchiveRecordVisitor::List(const char*, CObList& list, CRuntimeClass* elementClass)
{
    if (m_ar.IsStoring()) {
        m_ar.WriteCount(static_cast<DWORD>(list.GetCount()));
        for (POSITION pos = list.GetHeadPosition(); pos;)
            m_ar.WriteObject(list.GetNext(pos));
        return;
    }
    DeleteListObjects(list);
    // When the element class is a record class, the first record that ReadObject constructs is the
    // element itself, made for loading.
    const bool bRecords = elementClass != nullptr && elementClass->IsDerivedFrom(RUNTIME_CLASS(CKoRecord));
    for (DWORD count = m_ar.ReadCount(); count > 0; --count) {
        CObject* pObject;
        {
            CKoRecord::MadeForLoading scope(bRecords);
            pObject = m_ar.ReadObject(elementClass);
        }
        // The owners walk their lists without checking for holes.
        if (!pObject)
            throw CArchiveException(CArchiveException::badClass, nullptr, "an empty place in a record list");
        list.AddTail(pObject);
    }
}

void CArchiveRecordVisitor::TextList(const char*, CStringList& list)
{
    list.Serialize(m_ar);
}

void CArchiveRecordVisitor::Bytes(const char*, CByteArray& bytes)
{
    if (m_ar.IsStoring()) {
        m_ar.WriteCount(static_cast<DWORD>(bytes.GetSize()));
        if (bytes.GetSize() > 0)
            m_ar.Write(bytes.GetData(), static_cast<UINT>(bytes.GetSize()));
        return;
    }
    // Read in steps, so that a count the data cannot back allocates no more than what is there.
    DWORD nLeft = m_ar.ReadCount();
    bytes.RemoveAll();
    BYTE chunk[65536];
    while (nLeft > 0) {
        const UINT nWant = nLeft < sizeof chunk ? static_cast<UINT>(nLeft) : static_cast<UINT>(sizeof chunk);
        if (m_ar.Read(chunk, nWant) != nWant)
            throw CArchiveException(CArchiveException::endOfFile, nullptr, "a byte array");
        const INT_PTR nOld = bytes.GetSize();
        bytes.SetSize(nOld + nWant);
        std::memcpy(bytes.GetData() + nOld, chunk, nWant);
        nLeft -= nWant;
    }
}

bool CArchiveRecordVisitor::IsLoading() const
{
    return m_ar.IsLoading();
}
