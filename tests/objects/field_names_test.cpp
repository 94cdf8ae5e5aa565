// Project descriptions name a record's fields by the names its walk gives them, base part
// included: within one record (not counting nested records and list elements) no name repeats.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "util/RecordVisitor.h"

namespace {

// Notes only the names of a record's fields. A nested record, a list, a text list or a byte array
// counts as one name, so the names inside them never clash with the outer ones.
class CNameVisitor : public CRecordVisitor {
public:
    std::set<std::string> names;
    std::set<std::string> repeated;

    // The version step carries no field name, so it adds nothing to either set.
    void Version() override {}
    void Int(const char* name, int&) override { Add(name); }
    void DWord(const char* name, DWORD&) override { Add(name); }
    void Word(const char* name, WORD&) override { Add(name); }
    void Byte(const char* name, BYTE&) override { Add(name); }
    void Bool(const char* name, bool&) override { Add(name); }
    void Double(const char* name, double&) override { Add(name); }
    void Text(const char* name, CString&) override { Add(name); }
    void Time(const char* name, CTime&) override { Add(name); }
    void Rect(const char* name, CRect&) override { Add(name); }
    void Size(const char* name, CSize&) override { Add(name); }
    void Record(const char* name, CKoRecord&) override { Add(name); }
    void List(const char* name, CObList&, CRuntimeClass*) override { Add(name); }
    void TextList(const char* name, CStringList&) override { Add(name); }
    void Bytes(const char* name, CByteArray&) override { Add(name); }

private:
    // std::set::insert returns false for a name already present, and that name moves into the
    // repeated set. A name seen three times still appears there only once.
    void Add(const char* name)
    {
        if (!names.insert(name).second)
            repeated.insert(name);
    }
};

TEST(RecordFieldNames, NoRecordRepeatsAFieldName)
{
    int nChecked = 0;
    // Builds every registered class that has a creation function, and walks only those that turn
    // out to be records.
    for (int i = 0; i < CRuntimeClass::GetRegisteredCount(); ++i) {
        CRuntimeClass* pClass = CRuntimeClass::GetRegistered(i);
        if (!pClass->m_pfnCreateObject)
            continue;
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        auto* pRecord = dynamic_cast<CKoRecord*>(pObject.get());
        if (!pRecord)
            continue;
        CNameVisitor visitor;
        pRecord->Exchange(visitor);
        // gtest evaluates the streamed message only when the expectation fails. The first repeated
        // name is therefore never dereferenced on an empty set.
        EXPECT_TRUE(visitor.repeated.empty()) << pClass->m_lpszClassName << " repeats "
                                              << *visitor.repeated.begin();
        ++nChecked;
    }
    // Keeps the test from passing vacuously when no record class is registered at all.
    EXPECT_GT(nChecked, 0);
}

}  // namespace
