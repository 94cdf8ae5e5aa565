/*
 * Checks the archive's byte format row by row: each FormCase stores a value and compares the bytes
 * written, then loads those bytes and checks the value and that nothing is left unread. Factory
 * helpers build rows for scalar values, texts with their growing length prefixes, counts, and
 * objects that use class and object back references. Further tests cover the escape for big
 * indexes, a multi-object round trip in which each class is named once, string and object
 * collections, how the schema reaches a loading object, where loading leaves the file, and the
 * exceptions for the wrong direction or an unserializable class. Every case runs on an in-memory
 * file through StoreBytes and LoadBytes, whose archives use a 128-byte buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/classlib/archive.h"
#include "tests/platform/classlib/archive_test_util.h"
#include "tests/platform/classlib/case_name.h"
#include "tests/platform/classlib/test_classes.h"

namespace {

// One byte form: what storing writes (or, without a store step, a form only loading meets)
// and what loading it gives back.
struct FormCase {
    const char* name;
    std::function<void(CArchive&)> store;  // empty: load-only form
    Bytes bytes;
    std::function<void(CArchive&)> load;
    // Rows that read object back references set this, because loading refuses them otherwise.
    bool objectRefs = false;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ArchiveForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(ArchiveForms, StoreWritesTheBytesAndLoadReadsThemBack)
{
    const FormCase& c = GetParam();
    // Load-only rows have no store step, so only the load is checked for them.
    if (c.store) {
        EXPECT_EQ(StoreBytes(c.store), c.bytes);
    }
    // The load must use every byte, leaving none unread.
    EXPECT_EQ(LoadBytes(c.bytes, c.load, c.objectRefs), 0u);
}

template <class T>
FormCase Value(const char* name, T value, Bytes bytes)
{
    // Stores the value with << and expects a value-initialized T read with >> to equal it.
    return {name, [value](CArchive& ar) { ar << value; }, bytes,
            [value](CArchive& ar) {
                T loaded{};
                ar >> loaded;
                EXPECT_EQ(loaded, value);
            }};
}

FormCase TextForm(const char* name, size_t length, Bytes prefix)
{
    const CString text(std::string(length, 'x').c_str());
    // The expected bytes are the length prefix followed by `length` 'x' characters.
    return {name, [text](CArchive& ar) { ar << text; }, Concat({prefix, Bytes(length, 'x')}),
            [text](CArchive& ar) {
                CString loaded;
                ar >> loaded;
                EXPECT_EQ(loaded, text);
            }};
}

FormCase LoadOnlyText(const char* name, Bytes bytes, const std::string& want)
{
    return {name, nullptr, bytes, [want](CArchive& ar) {
                CString loaded;
                ar >> loaded;
                // Built with the explicit length so that embedded NUL characters in the loaded
                // text are compared too.
                EXPECT_EQ(std::string(loaded, static_cast<size_t>(loaded.GetLength())), want);
            }};
}

FormCase CountForm(const char* name, DWORD count, Bytes prefix)
{
    // Each counted element takes a byte, so loading finds enough data behind the count.
    return {name,
            [count](CArchive& ar) {
                // WriteCount picks the short or escaped form from the count; the filler bytes
                // follow it.
                ar.WriteCount(count);
                const Bytes filler(count, 0);
                ar.Write(filler.data(), count);
            },
            Concat({prefix, Bytes(count, 0)}),
            [count](CArchive& ar) {
                EXPECT_EQ(ar.ReadCount(), count);
                Bytes filler(count);
                // EnsureRead takes up the filler, so the row still ends with nothing unread.
                ar.EnsureRead(filler.data(), count);
            }};
}

// Class record: tag 0xFFFF, schema 1, 16-bit name length 9, then the name.
const Bytes kLeafClass = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CTestLeaf")});
const Bytes kNodeClass = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CTestNode")});

// Stores the leaves, then loads them and checks their values and sharing; index i of
// `same` names the earlier leaf that leaf i must be (or -1 for a new one).
FormCase Objects(const char* name, std::vector<int> values, std::vector<int> same, Bytes bytes)
{
    return {name,
            [values, same](CArchive& ar) {
                std::vector<std::unique_ptr<CTestLeaf>> leaves;
                for (size_t i = 0; i < values.size(); ++i) {
                    // A repeated leaf stores the earlier pointer and pushes an empty slot, so
                    // positions in `leaves` keep matching `same`.
                    if (same[i] >= 0) {
                        ar << leaves[static_cast<size_t>(same[i])].get();
                        leaves.emplace_back();
                    } else {
                        leaves.emplace_back(new CTestLeaf(values[i]));
                        ar << leaves.back().get();
                    }
                }
            },
            bytes,
            [values, same](CArchive& ar) {
                std::vector<CTestLeaf*> loaded;
                for (size_t i = 0; i < values.size(); ++i) {
                    CTestLeaf* p = nullptr;
                    ar >> p;
                    loaded.push_back(p);
                    ASSERT_NE(p, nullptr);
                    EXPECT_EQ(p->m_value, values[i]);
                    if (same[i] >= 0) {
                        EXPECT_EQ(p, loaded[static_cast<size_t>(same[i])]);
                    }
                }
                // Only newly made leaves are deleted; repeats are the same objects.
                for (size_t i = 0; i < loaded.size(); ++i) {
                    if (same[i] < 0)
                        delete loaded[i];
                }
            },
            true};
}

// All numbers are little-endian; for example -100000 is 0xFFFE7960, written 60 79 FE FF. Texts
// under 255 characters take a one-byte length, up to 0xFFFD take 0xFF and 16 bits, and longer take
// 0xFF, 0xFFFF and 32 bits: 70000 is 0x11170, written 70 11 01 00. Counts under 0xFFFF take 16
// bits, otherwise 0xFFFF and then 32 bits. In the object rows the class is index 1 and the leaves
// are 2 and 3, so the second leaf's class comes back as 0x8001 and the repeats as 2 and 3.
const FormCase kForms[] = {
    Value<BYTE>("BYTE", 0xAB, {0xAB}),
    Value<char>("char", -2, {0xFE}),
    Value<bool>("bool true", true, {0x01}),
    Value<bool>("bool false", false, {0x00}),
    Value<WORD>("WORD", 0x1234, {0x34, 0x12}),
    Value<short>("short", -2, {0xFE, 0xFF}),
    Value<int>("int", -2, {0xFE, 0xFF, 0xFF, 0xFF}),
    Value<LONG>("LONG", -100000, {0x60, 0x79, 0xFE, 0xFF}),
    Value<DWORD>("DWORD", 0x12345678, {0x78, 0x56, 0x34, 0x12}),
    Value<UINT>("UINT", 0xFFFFFFFEu, {0xFE, 0xFF, 0xFF, 0xFF}),
    Value<LONGLONG>("LONGLONG", -2, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
    Value<ULONGLONG>("ULONGLONG", 0x0102030405060708ull, {8, 7, 6, 5, 4, 3, 2, 1}),
    Value<float>("float", 1.5f, {0x00, 0x00, 0xC0, 0x3F}),
    Value<double>("double", -2.0, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}),
    Value<CTime>("time: marker and 64 bits", CTime(0x123456789LL),
                 {0x0A, 0x00, 0x00, 0x80, 0x89, 0x67, 0x45, 0x23, 0x01, 0, 0, 0}),
    {"time: plain 32 bits", nullptr, {0x78, 0x56, 0x34, 0x82},
     [](CArchive& ar) {
         CTime t;
         ar >> t;
         // 0x82345678 has its top bit set but loads as a positive time, because the plain form is
         // read unsigned.
         EXPECT_EQ(t.GetTime(), 0x82345678LL);  // unsigned
     }},
    {"bool: any non-zero byte", nullptr, {0x02},
     [](CArchive& ar) {
         bool b = false;
         ar >> b;
         EXPECT_TRUE(b);
     }},
    {"text via const char*", [](CArchive& ar) { ar << "ab"; }, {0x02, 'a', 'b'},
     [](CArchive& ar) {
         CString s;
         ar >> s;
         EXPECT_EQ(s, "ab");
     }},
    TextForm("text empty", 0, {0x00}),
    TextForm("text 254: 1-byte length", 254, {0xFE}),
    TextForm("text 255: 0xFF + 16-bit", 255, {0xFF, 0xFF, 0x00}),
    TextForm("text 0xFFFD: 0xFF + 16-bit", 0xFFFD, {0xFF, 0xFD, 0xFF}),
    TextForm("text 0xFFFE: 0xFF, 0xFFFF + 32-bit", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}),
    TextForm("text 70000: 0xFF, 0xFFFF + 32-bit", 70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}),
    LoadOnlyText("UTF-16 text to code page 1252", {0xFF, 0xFE, 0xFF, 0x05, 'h', 0, 0xE9, 0, 0xAC, 0x20, 0x2D, 0x4E, 0, 0},
                 std::string("h\xE9\x80?\0", 5)),
    LoadOnlyText("UTF-16 surrogate pair is one '?'", {0xFF, 0xFE, 0xFF, 0x03, 0x3D, 0xD8, 0x00, 0xDE, 'a', 0}, "?a"),
    LoadOnlyText("UTF-16 16-bit length",
                 Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01}, [] {
                             Bytes units;
                             for (int i = 0; i < 256; ++i)
                                 units.insert(units.end(), {'u', 0});
                             return units;
                         }()}),
                 std::string(256, 'u')),
    LoadOnlyText("text 64-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 'o', 'k'}, "ok"),
    CountForm("count 0", 0, {0x00, 0x00}),
    CountForm("count 0xFFFE: 16-bit", 0xFFFE, {0xFE, 0xFF}),
    CountForm("count 0xFFFF: 0xFFFF + 32-bit", 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
    CountForm("count 0x12345: 0xFFFF + 32-bit", 0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}),
    {"null object", [](CArchive& ar) { ar << static_cast<CObject*>(nullptr); }, {0x00, 0x00},
     [](CArchive& ar) {
         // p starts at a sentinel so the test sees loading actually write null.
         CTestLeaf sentinel;
         CObject* p = &sentinel;
         ar >> p;
         EXPECT_EQ(p, nullptr);
     }},
    Objects("new class tag, schema, name", {7}, {-1}, Concat({kLeafClass, {7, 0, 0, 0}})),
    Objects("class back reference 0x8000 | index", {7, 8}, {-1, -1},
            Concat({kLeafClass, {7, 0, 0, 0}, {0x01, 0x80}, {8, 0, 0, 0}})),
    Objects("object back reference: its index", {7, 8, 7, 8}, {-1, -1, 0, 1},
            Concat({kLeafClass, {7, 0, 0, 0}, {0x01, 0x80}, {8, 0, 0, 0}, {0x02, 0x00}, {0x03, 0x00}})),
};
INSTANTIATE_TEST_SUITE_P(CArchive, ArchiveForms, ::testing::ValuesIn(kForms), CaseName<FormCase>);

// Indexes 0x7FFF and up use the escape 0x7FFF + 32-bit (0x80000000 set for a class).
TEST(CArchiveForms, BigIndexEscape)
{
    // Leaf class 1, leaves 2..0x7FFE, node class 0x7FFF, nodes 0x8000 and 0x8001.
    const int leafCount = 0x7FFE - 1;
    // 0x7FFD leaves take object indexes 2 to 0x7FFE after the leaf class at 1, which pushes the
    // node class to 0x7FFF, where the escape starts.
    std::vector<std::unique_ptr<CTestLeaf>> leaves;
    for (int i = 0; i < leafCount; ++i)
        leaves.emplace_back(new CTestLeaf(i));
    CTestNode first("a"), second("b");
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (const auto& leaf : leaves)
            ar << leaf.get();
        // first becomes object 0x8000 and second reuses the node class as escape plus 0x80007FFF;
        // the repeated first is escape plus 0x8000, and leaves[0] is the short reference 2.
        ar << &first << &second << &first << leaves[0].get();
    });

    // The first leaf carries the class record and value 0; each later leaf is class reference
    // 0x8001 followed by its value i in 4 bytes.
    Bytes expected = Concat({kLeafClass, {0, 0, 0, 0}});
    for (int i = 1; i < leafCount; ++i)
        expected.insert(expected.end(), {0x01, 0x80, static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), 0, 0});
    // Node fields: the name, a null leaf (tag 0), no children (count 0).
    expected = Concat({expected, kNodeClass, {0x01, 'a', 0x00, 0x00, 0x00, 0x00},
                       {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80}, {0x01, 'b', 0x00, 0x00, 0x00, 0x00},
                       {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00}, {0x02, 0x00}});
    // A length mismatch stops the test here, before the byte-by-byte comparison.
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(bytes, expected);

    LoadBytes(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> loaded;
        for (int i = 0; i < leafCount; ++i) {
            CObject* p = nullptr;
            ar >> p;
            loaded.emplace_back(p);
        }
        CTestNode *a = nullptr, *b = nullptr, *again = nullptr;
        CTestLeaf* leaf = nullptr;
        ar >> a >> b;
        // a and b are owned once both are read; again is a back reference to a and is not owned a
        // second time.
        std::unique_ptr<CTestNode> ownA(a), ownB(b);
        ar >> again >> leaf;
        EXPECT_STREQ(a->m_name, "a");
        EXPECT_STREQ(b->m_name, "b");
        EXPECT_EQ(again, a);
        EXPECT_EQ(leaf, loaded[0].get());
    }, true);
}

TEST(CArchive, MultiObjectStreamRoundTrips)
{
    // Two trees sharing the node and leaf classes, in an object list with a null element.
    CTestNode root("root");
    root.m_leaf = new CTestLeaf(1);
    CTestNode* child = new CTestNode("child");
    child->m_leaf = new CTestSubLeaf(2);
    child->m_children.AddTail(new CTestNode("grandchild"));
    root.m_children.AddTail(child);
    root.m_children.AddTail(new CTestNode("second"));
    CTestNode other("other");
    other.m_leaf = new CTestLeaf(3);
    CObList list;
    list.AddTail(&root);
    // The null element is stored as tag 0 and loads back as a null element.
    list.AddTail(static_cast<CObject*>(nullptr));
    list.AddTail(&other);

    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << 5 << CString("head");
        list.Serialize(ar);
        ar << CTime(100);
    });
    // Each class is named once; the rest are back references.
    const std::string text(bytes.begin(), bytes.end());
    // Equal first and last positions mean the class name is written at most once.
    EXPECT_EQ(text.find("CTestNode"), text.rfind("CTestNode"));
    EXPECT_EQ(text.find("CTestLeaf"), text.rfind("CTestLeaf"));

    CObList loaded;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) {
        int n = 0;
        CString head;
        ar >> n >> head;
        loaded.Serialize(ar);
        CTime time;
        ar >> time;
        EXPECT_EQ(n, 5);
        EXPECT_EQ(head, "head");
        EXPECT_EQ(time.GetTime(), 100);
    }), 0u);
    ASSERT_EQ(loaded.GetCount(), 3);
    POSITION pos = loaded.GetHeadPosition();
    std::unique_ptr<CTestNode> r(static_cast<CTestNode*>(loaded.GetNext(pos)));
    EXPECT_EQ(loaded.GetNext(pos), nullptr);
    std::unique_ptr<CTestNode> o(static_cast<CTestNode*>(loaded.GetNext(pos)));
    EXPECT_STREQ(r->m_name, "root");
    EXPECT_EQ(r->m_leaf->m_value, 1);
    ASSERT_EQ(r->m_children.GetCount(), 2);
    CTestNode* c = r->m_children.GetHead();
    EXPECT_STREQ(c->m_name, "child");
    EXPECT_TRUE(c->m_leaf->IsKindOf(RUNTIME_CLASS(CTestSubLeaf)));
    EXPECT_EQ(c->m_leaf->m_value, 2);
    EXPECT_STREQ(c->m_children.GetHead()->m_name, "grandchild");
    EXPECT_STREQ(r->m_children.GetTail()->m_name, "second");
    EXPECT_EQ(o->m_leaf->m_value, 3);
    EXPECT_EQ(o->m_children.GetCount(), 0);
}

TEST(CArchive, StringCollectionsRoundTrip)
{
    CStringList list;
    list.AddTail("a");
    list.AddTail("");
    CStringArray array;
    array.Add("x");
    CObArray objects;
    CTestLeaf leaf(6);
    objects.Add(&leaf);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        list.Serialize(ar);
        array.Serialize(ar);
        objects.Serialize(ar);
    });
    // List count 2 as 16 bits, "a" with length 1, the empty text as length 0, then the array's
    // count 1 and "x", then the first byte of the object array's count.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), (Bytes{2, 0, 1, 'a', 0, 1, 0, 1, 'x', 1}));

    CStringList list2;
    CStringArray array2;
    // The array holds "old" before loading, so the size check below shows that loading replaces
    // the elements instead of appending.
    array2.Add("old");
    CTypedPtrArray<CObArray, CTestLeaf*> objects2;
    LoadBytes(bytes, [&](CArchive& ar) {
        list2.Serialize(ar);
        array2.Serialize(ar);
        objects2.Serialize(ar);
    });
    EXPECT_EQ(list2.GetCount(), 2);
    EXPECT_STREQ(list2.GetHead(), "a");
    ASSERT_EQ(array2.GetSize(), 1);  // loading replaces the elements
    EXPECT_STREQ(array2[0], "x");
    ASSERT_EQ(objects2.GetSize(), 1);
    EXPECT_EQ(objects2[0]->m_value, 6);
    // The typed array does not delete its elements, so the loaded leaf is freed here.
    delete objects2[0];
}

TEST(CArchive, SchemaIsGivenOnceToTheObjectBeingLoaded)
{
    // A CTestLeaf stored with schema 3: the class is versionable, so it loads and sees 3.
    const Bytes bytes = Concat({{0xFF, 0xFF, 0x03, 0x00, 0x09, 0x00}, Text("CTestLeaf"), {1, 0, 0, 0}, {0x01, 0x80}, {2, 0, 0, 0}});
    LoadBytes(bytes, [](CArchive& ar) {
        CTestLeaf* first = nullptr;
        ar >> first;
        std::unique_ptr<CTestLeaf> own(first);
        EXPECT_EQ(CTestLeaf::s_lastSchema, 3u);
        // Once the loading object has taken it, the schema reads as (UINT)-1.
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
        CTestLeaf* second = nullptr;
        ar >> second;
        std::unique_ptr<CTestLeaf> own2(second);
        EXPECT_EQ(CTestLeaf::s_lastSchema, 3u);  // the schema stays with the class
        EXPECT_EQ(second->m_value, 2);
    });

    // Stored with the registered schema it sees 1.
    const Bytes current = StoreBytes([](CArchive& ar) {
        CTestLeaf leaf(1);
        ar << &leaf;
    });
    LoadBytes(current, [](CArchive& ar) {
        std::unique_ptr<CObject> p(ar.ReadObject(nullptr));
        EXPECT_EQ(CTestLeaf::s_lastSchema, 1u);
    });
}

TEST(CArchive, LoadingFlushPutsTheFileAtTheNextUnreadByte)
{
    Bytes bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    {
        // Loading fills the archive's buffer ahead of what is read; Close puts the file back to
        // the first unread byte.
        CArchive ar(&file, CArchive::load);
        WORD w;
        ar >> w;
        EXPECT_EQ(w, 0x0201);
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 2u);
    BYTE b;
    file.Read(&b, 1);
    EXPECT_EQ(b, 3);

    // Reads larger than the buffer go straight to the file.
    Bytes big(1000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    Bytes out(big.size());
    LoadBytes(Concat({{0xAA}, big}), [&](CArchive& ar) {
        BYTE first;
        ar >> first;
        EXPECT_EQ(ar.Read(out.data(), static_cast<UINT>(out.size())), out.size());
        // At the end of the data Read returns 0 instead of throwing.
        EXPECT_EQ(ar.Read(out.data(), 1), 0u);
    });
    EXPECT_EQ(out, big);
}

TEST(CArchive, WrongDirectionAndClosedArchiveThrow)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    int n = 0;
    try {
        // Reading from a storing archive raises writeOnly; after Close even a store throws.
        storing >> n;
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    storing.Close();
    EXPECT_THROW(storing << n, CArchiveException);

    Bytes bytes = {0, 0, 0, 0};
    CMemFile data(bytes.data(), 4);
    CArchive loading(&data, CArchive::load);
    try {
        loading << n;
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_EQ(loading.GetFile(), &data);
}

TEST(CArchive, StoringAClassThatIsNotSerializableThrows)
{
    // This object's class can't be stored, so storing it raises badClass.
    CTestCreatable object;
    try {
        StoreBytes([&](CArchive& ar) { ar << &object; });
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

}  // namespace
