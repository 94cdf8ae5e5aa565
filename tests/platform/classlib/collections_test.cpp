/*
 * Tests the list and array collections: CStringList and CPtrList positions, inserting at, before
 * and after positions with NULL meaning the head or tail, searching, removing while walking and
 * appending a list to itself; then CArray-based arrays growing, inserting, removing, appending and
 * copying, and the typed wrappers returning the element type. The last test checks that
 * out-of-range or empty access asserts in debug builds and otherwise leaves the collection
 * unchanged. Join and JoinBackwards turn a list into a comma-ended string walked from each end, so
 * comparing both checks the forward and backward links of every element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/collections.h"
#include "tests/platform/classlib/test_classes.h"

namespace {

std::string Join(const CStringList& list)
{
    std::string out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out += std::string(list.GetNext(pos)) + ",";
    return out;
}

std::string JoinBackwards(const CStringList& list)
{
    std::string out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out += std::string(list.GetPrev(pos)) + ",";
    return out;
}

TEST(CStringList, PositionsInsertAndRemove)
{
    CStringList list(10);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);

    const POSITION b = list.AddTail("b");
    list.AddHead("a");
    const POSITION d = list.AddTail("d");
    list.InsertBefore(d, "c");
    // After a, b, d, inserting c before d and e after d gives a, b, c, d, e; the NULL inserts then
    // add 0 at the head and f at the tail.
    list.InsertAfter(d, "e");
    list.InsertBefore(nullptr, "0");  // NULL: at the head
    list.InsertAfter(nullptr, "f");   // NULL: at the tail
    EXPECT_EQ(Join(list), "0,a,b,c,d,e,f,");
    EXPECT_EQ(JoinBackwards(list), "f,e,d,c,b,a,0,");
    EXPECT_EQ(list.GetCount(), 7);

    EXPECT_STREQ(list.GetAt(b), "b");
    list.SetAt(b, "B");
    EXPECT_EQ(list.Find("B"), b);
    EXPECT_EQ(list.Find("B", b), nullptr);  // searches after b
    EXPECT_EQ(list.Find("x"), nullptr);
    // Index 2 counts from 0 at the head: 0, a, then b.
    EXPECT_EQ(list.FindIndex(2), b);
    EXPECT_EQ(list.FindIndex(7), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.RemoveAt(b);
    EXPECT_STREQ(list.RemoveHead(), "0");
    EXPECT_STREQ(list.RemoveTail(), "f");
    EXPECT_STREQ(list.GetHead(), "a");
    EXPECT_STREQ(list.GetTail(), "e");
    EXPECT_EQ(Join(list), "a,c,d,e,");
    EXPECT_EQ(JoinBackwards(list), "e,d,c,a,");

    // Removing the element just passed while walking is allowed.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        // GetNext has already moved pos past the current element, so removing that element leaves
        // pos valid.
        if (list.GetNext(pos) == "c")
            list.RemoveAt(current);
    }
    EXPECT_EQ(Join(list), "a,d,e,");

    // The three original elements are copied once; the copies are not copied again.
    list.AddTail(&list);  // a list appended to itself doubles once
    EXPECT_EQ(Join(list), "a,d,e,a,d,e,");
    CStringList other;
    other.AddTail("x");
    list.AddHead(&other);
    // The six elements plus the one from other.
    EXPECT_EQ(list.GetCount(), 7);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CPtrList, RemovingTheOnlyElementEmptiesBothEnds)
{
    int value = 0;
    CPtrList list;
    const POSITION pos = list.AddTail(&value);
    list.RemoveAt(pos);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddHead(&value);
    EXPECT_EQ(list.GetHead(), &value);
    EXPECT_EQ(list.GetTail(), &value);
}

TEST(CTypedPtrList, GivesTheElementType)
{
    CTestLeaf first(1), second(2);
    CTypedPtrList<CObList, CTestLeaf*> list;
    list.AddTail(&second);
    list.AddHead(&first);
    POSITION pos = list.GetHeadPosition();
    CTestLeaf* p = list.GetNext(pos);
    EXPECT_EQ(p->m_value, 1);
    EXPECT_EQ(list.GetAt(pos)->m_value, 2);
    EXPECT_EQ(list.GetTail(), &second);
    EXPECT_EQ(list.RemoveHead(), &first);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(CArray, SetSizeInsertAndRemove)
{
    CDWordArray a;
    a.SetSize(3, 10);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetUpperBound(), 2);
    EXPECT_EQ(a[2], 0u);  // new elements are zero
    a[1] = 5;
    EXPECT_EQ(a.Add(7), 3);
    // {0,0,0} with a[1]=5 and 7 added is {0,5,0,7}; two 9s go in at index 1.
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(std::vector<DWORD>(a.GetData(), a.GetData() + a.GetSize()), (std::vector<DWORD>{0, 9, 9, 5, 0, 7}));
    a.RemoveAt(1, 2);
    EXPECT_EQ(std::vector<DWORD>(a.GetData(), a.GetData() + a.GetSize()), (std::vector<DWORD>{0, 5, 0, 7}));
    // Inserting at index 6 of a 4-element array first grows it to 6 with zeros, so the size
    // becomes 7.
    a.InsertAt(6, 1);  // past the end: the array grows first
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a.GetAt(5), 0u);
    EXPECT_EQ(a.GetAt(6), 1u);
    // Grows the 7-element array to 9, filling index 7 with zero.
    a.SetAtGrow(8, 3);
    EXPECT_EQ(a.GetCount(), 9);
    a.SetSize(2);
    EXPECT_EQ(a.GetSize(), 2);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    // RemoveAll frees the storage, so GetData becomes null.
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArray, AppendCopyAndInsertArray)
{
    CStringArray a, b;
    a.Add("a");
    a.Add("b");
    // Append returns the index where the appended elements start, here 2.
    EXPECT_EQ(a.Append(a), 2);  // appending to itself doubles once
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_STREQ(a[3], "b");
    b.Copy(a);
    b.SetAt(0, "z");
    EXPECT_STREQ(a[0], "a");
    // b is z, b, a, b; all four elements of a go in at index 1, giving z, a, b, a, b, b, a, b.
    b.InsertAt(1, &a);
    EXPECT_EQ(b.GetSize(), 8);
    EXPECT_STREQ(b[0], "z");
    EXPECT_STREQ(b[1], "a");
    EXPECT_STREQ(b[5], "b");
    // The value refers into the array being grown, and the insert must still store "b".
    a.InsertAt(0, a[3]);  // an element of the array itself
    EXPECT_STREQ(a[0], "b");
    b.ElementAt(0) += "!";
    EXPECT_STREQ(b[0], "z!");
}

TEST(CTypedPtrArray, GivesTheElementType)
{
    CTestLeaf leaf(4);
    CTypedPtrArray<CObArray, CTestLeaf*> a;
    a.Add(&leaf);
    a.SetAtGrow(2, &leaf);
    EXPECT_EQ(a[0]->m_value, 4);
    // SetAtGrow fills the skipped index 1 with null.
    EXPECT_EQ(a.GetAt(1), nullptr);
    EXPECT_EQ(a.GetSize(), 3);
}

// Out-of-range access asserts in debug builds; otherwise it reads defaults and writes nothing.
TEST(CollectionsDeathTest, OutOfRangeAccessNeverLeavesTheCollection)
{
    CStringArray a;
    a.Add("a");
    // In debug builds these statements must die with the message; otherwise they run, and the
    // inner checks see a default value and an unchanged array.
    EXPECT_DEBUG_DEATH(EXPECT_STREQ(a.GetAt(1), ""), "out of range");
    EXPECT_DEBUG_DEATH(a.SetAt(-1, "x"); a.RemoveAt(0, 2); EXPECT_EQ(a.GetSize(), 1), "out of range");
    EXPECT_DEBUG_DEATH(a[5] = "x"; EXPECT_EQ(a.GetSize(), 1); EXPECT_STREQ(a[0], "a"), "out of range");

    CObList list;
    EXPECT_DEBUG_DEATH(EXPECT_EQ(list.RemoveHead(), nullptr); EXPECT_EQ(list.GetTail(), nullptr), "empty");
    // GetNext with a null position and RemoveAt(nullptr) on an empty list must assert in debug
    // builds and do nothing otherwise.
    EXPECT_DEBUG_DEATH(POSITION pos = nullptr; list.GetNext(pos); list.RemoveAt(nullptr), "empty");
}

}  // namespace
