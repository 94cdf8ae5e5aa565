// The fields of a project record, walked in their stored order.
//
// Every record class of the project data lists its fields once, in the order the data holds them,
// in `Exchange(CRecordVisitor&)`. Its `Serialize` runs that walk with an archive visitor, which
// loads or stores each field (the player loads; the project builder stores with the same code).
// Other visitors set the fields from a project description or compare two records field by
// field. Field names are the record's own field names, so they read the same everywhere.
#pragma once

#include "platform/classlib/collections.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"
#include "platform/classlib/timevalue.h"
#include "platform/classlib/types.h"

class CArchive;
class CRecordVisitor;

// A record that is stored field by field: as a class-tagged object in a list, or in place inside
// another record (a font inside an object).
class CKoRecord : public CObject {
    DECLARE_DYNAMIC(CKoRecord)
public:
    CKoRecord();
    CKoRecord(const CKoRecord&) = default;  // a copy is not made for loading
    CKoRecord& operator=(const CKoRecord&) = default;

    // A new record of kind T that is loaded at once (see IsMadeForLoading).
    template <class T>
    static T* NewForLoading()
    {
        MadeForLoading scope(true);
        return new T;
    }

    // Lists the fields in their stored order.
    virtual void Exchange(CRecordVisitor& visitor) = 0;
    // Loads or stores the record through Exchange; AfterLoad runs once it has loaded.
    void Serialize(CArchive& ar) override;

protected:
    // Derives what the record computes from its loaded fields.
    virtual void AfterLoad() {}
    // True for a record made to be loaded at once: by the loading of a record list, or by
    // NewForLoading. Its load replaces whatever its constructor would set up as defaults that the
    // data always holds (the event lists), so a constructor skips building them. For constructors
    // only: it stays true until the next record made for loading is constructed.
    bool IsMadeForLoading() const;

private:
    friend class CArchiveRecordVisitor;
    // While one lives (and was given true), the next record constructed on this thread is made
    // for loading; that record's construction ends it.
    class MadeForLoading {
    public:
        explicit MadeForLoading(bool bOn);
        MadeForLoading(const MadeForLoading&) = delete;
        MadeForLoading& operator=(const MadeForLoading&) = delete;
        ~MadeForLoading();
    };
};

class CRecordVisitor {
public:
    virtual ~CRecordVisitor() = default;

    // The unused 32-bit version at the head of a record part: loading reads and drops it,
    // storing writes 1.
    virtual void Version() = 0;
    virtual void Int(const char* name, int& value) = 0;          // 32-bit signed
    virtual void DWord(const char* name, DWORD& value) = 0;      // 32-bit unsigned (colours)
    virtual void Word(const char* name, WORD& value) = 0;        // 16-bit unsigned
    virtual void Byte(const char* name, BYTE& value) = 0;
    virtual void Bool(const char* name, bool& value) = 0;        // one byte, non-zero is true
    virtual void Double(const char* name, double& value) = 0;    // 64-bit floating point
    virtual void Text(const char* name, CString& value) = 0;
    virtual void Time(const char* name, CTime& value) = 0;
    virtual void Rect(const char* name, CRect& value) = 0;       // four ints: left, top, right, bottom
    virtual void Size(const char* name, CSize& value) = 0;       // two ints: width, height
    // A record stored in place, without a class tag (its own Exchange follows).
    virtual void Record(const char* name, CKoRecord& value) = 0;
    // A list of class-tagged records, every one of `elementClass` or a class derived from it.
    // Loading empties the list first (deleting its records) and owns what it reads.
    virtual void List(const char* name, CObList& list, CRuntimeClass* elementClass) = 0;
    // A list of texts: a count, then each text.
    virtual void TextList(const char* name, CStringList& list) = 0;
    // A byte array: a count, then the bytes.
    virtual void Bytes(const char* name, CByteArray& bytes) = 0;

    // Whether this walk loads the record from data (post-load work checks it).
    virtual bool IsLoading() const { return false; }
    // The archive of a loading or storing walk, for a record whose stored shape the forms above do
    // not cover (its other visitors then see it through those forms); null for other walks.
    virtual CArchive* GetArchive() { return nullptr; }
};

// Loads or stores the fields with the class library's archive forms.
class CArchiveRecordVisitor : public CRecordVisitor {
public:
    explicit CArchiveRecordVisitor(CArchive& ar) : m_ar(ar) {}

    void Version() override;
    void Int(const char* name, int& value) override;
    void DWord(const char* name, DWORD& value) override;
    void Word(const char* name, WORD& value) override;
    void Byte(const char* name, BYTE& value) override;
    void Bool(const char* name, bool& value) override;
    void Double(const char* name, double& value) override;
    void Text(const char* name, CString& value) override;
    void Time(const char* name, CTime& value) override;
    void Rect(const char* name, CRect& value) override;
    void Size(const char* name, CSize& value) override;
    void Record(const char* name, CKoRecord& value) override;
    void List(const char* name, CObList& list, CRuntimeClass* elementClass) override;
    void TextList(const char* name, CStringList& list) override;
    void Bytes(const char* name, CByteArray& bytes) override;
    bool IsLoading() const override;
    CArchive* GetArchive() override { return &m_ar; }

private:
    template <typename T>
    void Value(T& value);

    CArchive& m_ar;
};
