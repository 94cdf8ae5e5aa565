// Hostile archive data: every malformed or truncated stream raises CArchiveException (or
// loads), never reads out of bounds, never leaks and never recurses without bound. The host
// build runs these under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>

#include "platform/classlib/archive.h"
#include "tests/platform/classlib/archive_test_util.h"
#include "tests/platform/classlib/case_name.h"
#include "tests/platform/classlib/test_classes.h"

namespace {

// A whole CTestLeaf object: new-class tag 0xFFFF, schema 1, the 16-bit name length 9, the name,
// then the leaf's 4-byte value 7.
const Bytes kLeaf = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CTestLeaf"), {7, 0, 0, 0}});

// Reads objects until the data ends, accepting only `requested` (any class when NULL).
std::function<void(CArchive&)> ReadObjects(const CRuntimeClass* requested = nullptr)
{
    // The loop ends only by an exception, which every row expects; the set of unique_ptrs deletes
    // each distinct object read when that exception unwinds the lambda.
    return [requested](CArchive& ar) {
        std::set<std::unique_ptr<CObject>> owned;
        for (;;) {
            CObject* p = ar.ReadObject(requested);
            // A back reference returns an object already read, and the none_of check keeps it from
            // being owned twice and deleted twice.
            if (p && std::none_of(owned.begin(), owned.end(), [p](const auto& o) { return o.get() == p; }))
                owned.emplace(p);
        }
    };
}

std::function<void(CArchive&)> ReadText()
{
    return [](CArchive& ar) {
        CString text;
        ar >> text;
    };
}

struct BadCase {
    const char* name;
    Bytes bytes;
    std::function<void(CArchive&)> load;
    // The CArchiveException cause the load must raise; objectRefs goes to LoadBytes to allow
    // object back references for the rows that need them.
    int cause;
    bool objectRefs = false;
    const char* detail = "";  // part of the exception's detail text
};

// Lets gtest print a row by its name instead of dumping its bytes and functions.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadStreams : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadStreams, RaiseTheArchiveExceptionWithTheCause)
{
    const BadCase& c = GetParam();
    try {
        LoadBytes(c.bytes, c.load, c.objectRefs);
        ADD_FAILURE() << c.name << ": no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, c.cause) << c.name << ": " << e.what();
        // With the default empty detail, find returns 0 and the check always passes.
        EXPECT_NE(std::string(e.m_strDetail).find(c.detail), std::string::npos) << c.name << ": " << e.what();
    }
}

// Stores a chain of `depth` CTestNode objects, each the only child of the one before, so loading
// nests that many objects.
Bytes NestedNodes(int depth)
{
    return StoreBytes([depth](CArchive& ar) {
        CTestNode root("0");
        CTestNode* node = &root;
        for (int i = 1; i < depth; ++i) {
            CTestNode* child = new CTestNode("n");
            node->m_children.AddTail(child);
            node = child;
        }
        ar << &root;
    });
}

// Class back references carry 0x8000 and object references do not, so the rows that point at the
// wrong kind of entry give badIndex.
const BadCase kBadCases[] = {
    {"unknown class", Concat({{0xFF, 0xFF, 1, 0, 5, 0}, Text("CNone")}), ReadObjects(), CArchiveException::badClass,
     false, "CNone"},
    {"class known only for kind-of", Concat({{0xFF, 0xFF, 1, 0, 14, 0}, Text("CTestCreatable")}), ReadObjects(),
     CArchiveException::badClass},
    {"name too long", Concat({{0xFF, 0xFF, 1, 0, 64, 0}, Bytes(64, 'C')}), ReadObjects(), CArchiveException::badClass},
    {"name with NUL", Concat({{0xFF, 0xFF, 1, 0, 11, 0}, Text("CTestLeaf"), {0, 'x'}}), ReadObjects(),
     CArchiveException::badClass},
    {"schema mismatch, not versionable", Concat({{0xFF, 0xFF, 1, 0, 10, 0}, Text("CTestFixed"), {1, 0, 0, 0}}),
     ReadObjects(), CArchiveException::badSchema},
    {"class reference to unseen index", {0x05, 0x80}, ReadObjects(), CArchiveException::badIndex},
    {"class reference to index 0", {0x00, 0x80}, ReadObjects(), CArchiveException::badIndex},
    {"class reference to an object", Concat({kLeaf, {0x02, 0x80}}), ReadObjects(), CArchiveException::badIndex},
    {"big class reference to unseen index", {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80}, ReadObjects(),
     CArchiveException::badIndex},
    {"object reference to unseen index", {0x05, 0x00}, ReadObjects(), CArchiveException::badIndex, true},
    {"object reference to a class", Concat({kLeaf, {0x01, 0x00}}), ReadObjects(), CArchiveException::badIndex, true},
    {"big object reference to unseen index", {0xFF, 0x7F, 0x10, 0x00, 0x00, 0x00}, ReadObjects(),
     CArchiveException::badIndex, true},
    {"object reference refused by default", Concat({kLeaf, {0x02, 0x00}}), ReadObjects(), CArchiveException::badIndex},
    {"unexpected class", kLeaf, ReadObjects(RUNTIME_CLASS(CTestNode)), CArchiveException::badClass},
    {"unexpected class by reference", Concat({kLeaf, {0x02, 0x00}}),
     [](CArchive& ar) {
         // The first read loads and owns the leaf; the second resolves object reference 2 to that
         // same leaf, which is not a CTestNode.
         std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
         ar.ReadObject(RUNTIME_CLASS(CTestNode));
     },
     CArchiveException::badClass, true},
    {"foreign class in a typed list",
     Concat({{1, 0}, kLeaf}),
     [](CArchive& ar) {
         CTestNode holder;
         // The typed list reads a count of 1 and then an object, and the stored leaf is not the
         // list's CTestNode element class.
         holder.m_children.Serialize(ar);
     },
     CArchiveException::badClass},
    {"truncated object", Bytes(kLeaf.begin(), kLeaf.end() - 2), ReadObjects(), CArchiveException::endOfFile},
    {"empty stream", {}, ReadObjects(), CArchiveException::endOfFile},
    // Declared lengths and counts are checked before anything is allocated for them.
    {"text longer than the data", {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 'a'}, ReadText(),
     CArchiveException::endOfFile, false, "text length"},
    {"UTF-16 text longer than the data", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}, ReadText(),
     CArchiveException::endOfFile, false, "text length"},
    {"64-bit text length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
     ReadText(), CArchiveException::endOfFile, false, "text length"},
    {"count larger than the data", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0},
     [](CArchive& ar) {
         CObArray objects;
         objects.Serialize(ar);
     },
     CArchiveException::endOfFile, false, "count"},
    {"objects nested too deeply", NestedNodes(CArchive::kMaxObjectDepth + 1), ReadObjects(),
     CArchiveException::genericException},
};
INSTANTIATE_TEST_SUITE_P(CArchive, BadStreams, ::testing::ValuesIn(kBadCases), CaseName<BadCase>);

TEST(CArchive, NestingUpToTheLimitLoads)
{
    // Exactly kMaxObjectDepth levels loads, while one more raises genericException in the table
    // above, so the limit is inclusive.
    LoadBytes(NestedNodes(CArchive::kMaxObjectDepth), [](CArchive& ar) {
        std::unique_ptr<CObject> root(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
        EXPECT_NE(root, nullptr);
    });
}

// A small stream with every element kind; Load reads it back and owns what it creates.
Bytes SampleStream()
{
    // One of each element kind: numbers, a short text, a 300-character text that needs the 0xFF
    // and 16-bit length form, a time, raw UTF-16 text, a bool, a double, a string list and a list
    // of nodes with leaves and children.
    return StoreBytes([](CArchive& ar) {
        ar << 1 << CString("start") << CString(std::string(300, 'w').c_str()) << CTime(42);
        const BYTE utf16[] = {0xFF, 0xFE, 0xFF, 0x02, 'h', 0, 0xE9, 0};
        // Written as raw bytes in the UTF-16 text form, which LoadSample reads with the same >> as
        // the other texts.
        ar.Write(utf16, sizeof utf16);
        ar << true << 2.5;
        CStringList names;
        names.AddTail("one");
        names.AddTail("two");
        names.Serialize(ar);
        CTypedPtrList<CObList, CTestNode*> nodes;
        for (const char* name : {"a", "b"}) {
            CTestNode* node = new CTestNode(name);
            node->m_leaf = new CTestSubLeaf(3);
            node->m_children.AddTail(new CTestNode("child"));
            nodes.AddTail(node);
        }
        nodes.Serialize(ar);
        ar << -1;
        // The nodes and everything they hold were made here for storing and are freed once the
        // list has been written.
        while (!nodes.IsEmpty())
            delete nodes.RemoveHead();
    });
}

void LoadSample(CArchive& ar)
{
    int n;
    CString text;
    CTime time;
    bool flag;
    double d;
    // One CString takes all three texts in turn; this load checks only that reading succeeds, not
    // the values.
    ar >> n >> text >> text >> time >> text >> flag >> d;
    CStringList names;
    names.Serialize(ar);
    CTypedPtrList<CObList, CTestNode*> nodes;
    // Owner deletes whatever nodes have loaded even when Serialize or the final read throws
    // partway through.
    struct Owner {
        CTypedPtrList<CObList, CTestNode*>& list;
        ~Owner()
        {
            while (!list.IsEmpty())
                delete list.RemoveHead();
        }
    } owner{nodes};
    nodes.Serialize(ar);
    ar >> n;
}

TEST(CArchive, EveryTruncationRaisesEndOfFile)
{
    const Bytes bytes = SampleStream();
    // The whole stream loads with 0 bytes left over, so each shorter prefix below is a real
    // truncation.
    EXPECT_EQ(LoadBytes(bytes, LoadSample), 0u);
    // Every prefix from 0 bytes up to one byte short of the whole stream must fail with endOfFile
    // and never load.
    for (size_t length = 0; length < bytes.size(); ++length) {
        try {
            LoadBytes(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)), LoadSample);
            ADD_FAILURE() << "loaded " << length << " of " << bytes.size() << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << length << ": " << e.what();
        }
    }
}

TEST(CArchive, RandomByteChangesLoadOrRaiseArchiveExceptions)
{
    const Bytes original = SampleStream();
    // A fixed seed gives the same 3000 rounds of 1 to 3 changed bytes on every run.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<size_t> position(0, original.size() - 1);
    std::uniform_int_distribution<int> value(0, 255), changes(1, 3);
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = original;
        for (int i = changes(random); i > 0; --i)
            bytes[position(random)] = static_cast<BYTE>(value(random));
        try {
            LoadBytes(bytes, LoadSample);
        } catch (const CArchiveException&) {
        }
    }
}

}  // namespace
