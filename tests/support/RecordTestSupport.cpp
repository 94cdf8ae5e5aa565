/*
 * Test helpers for records that exchange their fields through a visitor. CFillVisitor gives each
 * field a new value from a counting sequence, and CDumpVisitor writes each field as a "path=value"
 * line. The archive helpers store an object into bytes and read it back.
 * ExpectRoundTripKeepsEveryField uses them all: it fills one record, checks against a default
 * record that each filled value differs, then stores, loads and compares the loaded record's dump
 * with the filled one.
 */
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"

namespace recordtest {
namespace {

class CFillVisitor : public CRecordVisitor {
public:
    // Each field takes the next number. Seed 1 starts at 1000, so its first value is 1001.
    explicit CFillVisitor(int seed) : m_n(seed * 1000) {}

    void Version() override {}
    void Int(const char*, int& value) override { value = Next(); }
    // The top bit is set in every DWORD; seed 1's first DWORD, for example, is 0x80000000 + 1001.
    void DWord(const char*, DWORD& value) override { value = 0x80000000u + static_cast<DWORD>(Next()); }
    void Word(const char*, WORD& value) override { value = static_cast<WORD>(Next()); }
    // Values fall in 2..201, never 0 or 1.
    void Byte(const char*, BYTE& value) override { value = static_cast<BYTE>(Next() % 200 + 2); }
    // Flipping makes the value differ from whatever the record held before.
    void Bool(const char*, bool& value) override { value = !value; }
    void Double(const char*, double& value) override { value = Next() + 0.25; }
    void Text(const char* name, CString& value) override
    {
        // Every third text is long enough for the 16-bit length form, every seventh for the
        // 32-bit one.
        const int n = Next();
        // Worked example: n = 1002 is divisible by 3, so 300 x's follow; n = 1001 = 7 * 143, so
        // 70000 y's follow.
        value.Format("%s-%d", name, n);
        if (n % 3 == 0)
            value += CString('x', 300);
        if (n % 7 == 0)
            value += CString('y', 70000);
    }
    void Time(const char*, CTime& value) override { value = CTime(1700000000LL + Next()); }
    void Rect(const char*, CRect& value) override
    {
        const int n = Next();
        // Every rectangle is 101 wide and 52 high, placed at a different spot.
        value = CRect(n, n + 1, n + 102, n + 53);
    }
    void Size(const char*, CSize& value) override
    {
        const int n = Next();
        value = CSize(n + 300, n + 200);
    }
    void Record(const char*, CKoRecord& value) override { value.Exchange(*this); }
    void List(const char*, CObList& list, CRuntimeClass* elementClass) override
    {
        // Records that nest lists of their own kind (menu items, tree nodes) end at a fixed depth.
        if (!elementClass || !elementClass->m_pfnCreateObject || m_nListDepth >= kMaxListDepth)
            return;
        // The list owns its elements, so any it held are deleted before it is refilled.
        for (POSITION pos = list.GetHeadPosition(); pos;)
            delete list.GetNext(pos);
        list.RemoveAll();
        ++m_nListDepth;
        // Two elements are made, and each is filled from the same visitor, so the sequence keeps
        // counting through nested records.
        for (int i = 0; i < 2; ++i) {
            auto* pRecord = dynamic_cast<CKoRecord*>(elementClass->CreateObject());
            EXPECT_NE(pRecord, nullptr) << elementClass->m_lpszClassName;
            if (!pRecord)
                break;
            pRecord->Exchange(*this);
            list.AddTail(pRecord);
        }
        --m_nListDepth;
    }
    void TextList(const char* name, CStringList& list) override
    {
        list.RemoveAll();
        for (int i = 0; i < 3; ++i) {
            CString text;
            text.Format("%s-%d", name, Next());
            list.AddTail(text);
        }
    }

    void Bytes(const char*, CByteArray& bytes) override
    {
        // Between 5 and 11 bytes, each one taken from the sequence.
        bytes.SetSize(5 + Next() % 7);
        for (INT_PTR i = 0; i < bytes.GetSize(); ++i)
            bytes[i] = static_cast<BYTE>(Next());
    }

private:
    static constexpr int kMaxListDepth = 3;
    int Next() { return ++m_n; }
    int m_n;
    int m_nListDepth = 0;
};

class CDumpVisitor : public CRecordVisitor {
public:
    std::vector<std::string> lines;

    void Version() override {}
    void Int(const char* name, int& value) override { Add(name, std::to_string(value)); }
    void DWord(const char* name, DWORD& value) override { Add(name, std::to_string(value)); }
    void Word(const char* name, WORD& value) override { Add(name, std::to_string(value)); }
    void Byte(const char* name, BYTE& value) override { Add(name, std::to_string(value)); }
    void Bool(const char* name, bool& value) override { Add(name, value ? "true" : "false"); }
    // std::to_string writes six decimals, which the fill's .25 values keep exactly.
    void Double(const char* name, double& value) override { Add(name, std::to_string(value)); }
    void Text(const char* name, CString& value) override
    {
        // The string is built from the length, so text past an embedded NUL still shows.
        Add(name, "\"" + std::string(value.GetString(), static_cast<size_t>(value.GetLength())) + "\"");
    }
    void Time(const char* name, CTime& value) override { Add(name, std::to_string(value.GetTime())); }
    void Rect(const char* name, CRect& value) override
    {
        Add(name, std::to_string(value.left) + "," + std::to_string(value.top) + "," +
                      std::to_string(value.right) + "," + std::to_string(value.bottom));
    }
    void Size(const char* name, CSize& value) override
    {
        Add(name, std::to_string(value.cx) + "x" + std::to_string(value.cy));
    }
    void Record(const char* name, CKoRecord& value) override
    {
        Nested(name, [&] { value.Exchange(*this); });
    }
    void List(const char* name, CObList& list, CRuntimeClass*) override
    {
        // The .count and .class lines are the ones the round-trip check skips when comparing with
        // defaults.
        Add(std::string(name) + ".count", std::to_string(list.GetCount()));
        int index = 0;
        for (POSITION pos = list.GetHeadPosition(); pos; ++index) {
            CObject* pObject = list.GetNext(pos);
            const std::string element = std::string(name) + "[" + std::to_string(index) + "]";
            Add(element + ".class", pObject->GetRuntimeClass()->m_lpszClassName);
            if (auto* pRecord = dynamic_cast<CKoRecord*>(pObject))
                Nested(element.c_str(), [&] { pRecord->Exchange(*this); });
        }
    }
    void TextList(const char* name, CStringList& list) override
    {
        std::string joined;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            joined += std::string(list.GetNext(pos).GetString()) + "|";
        Add(name, joined);
    }

    void Bytes(const char* name, CByteArray& bytes) override
    {
        std::string hex;
        for (INT_PTR i = 0; i < bytes.GetSize(); ++i)
            hex += std::to_string(bytes[i]) + " ";
        Add(name, hex);
    }

private:
    // The prefix is saved and put back, so a nested record's path ("outer.inner.field") does not
    // spill onto the fields that follow it.
    template <typename F>
    void Nested(const char* name, F walk)
    {
        const std::string saved = m_prefix;
        m_prefix += std::string(name) + ".";
        walk();
        m_prefix = saved;
    }
    void Add(const std::string& name, const std::string& value) { lines.push_back(m_prefix + name + "=" + value); }

    std::string m_prefix;
};

}  // namespace

void FillFields(CKoRecord& record, int seed)
{
    CFillVisitor visitor(seed);
    record.Exchange(visitor);
}

std::vector<std::string> DumpFields(CKoRecord& record)
{
    CDumpVisitor visitor;
    record.Exchange(visitor);
    return visitor.lines;
}

std::vector<BYTE> Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const auto nLength = static_cast<size_t>(file.GetLength());
    // Detach takes the buffer away from the file. The bytes are copied out, then the buffer is
    // freed with std::free.
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + nLength);
    std::free(pData);
    return bytes;
}

std::vector<BYTE> StoreObject(const CObject& record)
{
    return Stored([&](CArchive& ar) { ar.WriteObject(&record); });
}

CObject* LoadObject(const std::vector<BYTE>& bytes)
{
    // The copy gives CMemFile a buffer it may write to, while the caller's bytes stay as they are.
    std::vector<BYTE> copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    // With nullptr, any class is accepted; the caller owns the object returned.
    return ar.ReadObject(nullptr);
}

CObject* StoreAndLoad(const CObject& record)
{
    return LoadObject(StoreObject(record));
}

void ExpectRoundTripKeepsEveryField(CRuntimeClass* pClass)
{
    SCOPED_TRACE(pClass->m_lpszClassName);
    // Two objects of the class: one left at its defaults, one to be filled.
    std::unique_ptr<CObject> pDefault(pClass->CreateObject());
    std::unique_ptr<CObject> pFilled(pClass->CreateObject());
    auto* pDefaultRecord = dynamic_cast<CKoRecord*>(pDefault.get());
    auto* pFilledRecord = dynamic_cast<CKoRecord*>(pFilled.get());
    ASSERT_NE(pDefaultRecord, nullptr);
    ASSERT_NE(pFilledRecord, nullptr);
    FillFields(*pFilledRecord);

    const auto defaults = DumpFields(*pDefaultRecord);
    const auto filled = DumpFields(*pFilledRecord);
    // Fields at the same path: every value must differ (list sizes and classes may agree).
    for (const auto& line : defaults) {
        const std::string path = line.substr(0, line.find('='));
        if (path.ends_with(".count") || path.ends_with(".class"))
            continue;
        // Only values at the same path are compared; a path found in just one dump goes unchecked
        // here.
        for (const auto& other : filled) {
            if (other.substr(0, other.find('=')) == path) {
                EXPECT_NE(line, other) << "the filled value equals the default";
            }
        }
    }

    std::unique_ptr<CObject> pLoaded;
    ASSERT_NO_THROW(pLoaded.reset(StoreAndLoad(*pFilled)));
    ASSERT_NE(pLoaded, nullptr);
    // The loaded object must be of exactly this class, not a base of it.
    EXPECT_EQ(pLoaded->GetRuntimeClass(), pClass);
    auto* pLoadedRecord = dynamic_cast<CKoRecord*>(pLoaded.get());
    ASSERT_NE(pLoadedRecord, nullptr);
    // The full dumps must be equal, order included, list sizes and classes too.
    EXPECT_EQ(DumpFields(*pLoadedRecord), filled);
}

}  // namespace recordtest
