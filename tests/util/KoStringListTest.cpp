// The ordered string list without duplicates.

#include "util/KoStringList.h"

#include <gtest/gtest.h>

namespace {

// Walks m_strings from the head and appends each string followed by a bar.
CString Joined(const CKoStringList& list) {
    CString str;
    for (POSITION pos = list.m_strings.GetHeadPosition(); pos;)
        str += list.m_strings.GetNext(pos) + "|";
    return str;
}

TEST(KoStringList, KeepsByteOrderWithCase) {
    CKoStringList list;
    for (const char* psz : {"b", "A", "a", "b"})
        list.Insert(psz);
    // With the default ascending, case-sensitive order, byte values put 'A' (0x41) before 'a'
    // (0x61), and the second "b" is not added.
    EXPECT_STREQ(Joined(list), "A|a|b|");
}

TEST(KoStringList, WithoutCaseAddsNoVariant) {
    CKoStringList list;
    list.m_bCaseSensitive = 0;
    list.Insert("b");
    const POSITION posA = list.Insert("A");
    // Without case, inserting a variant returns the position of the existing entry and keeps the
    // first spelling "A".
    EXPECT_EQ(list.Insert("a"), posA);
    EXPECT_STREQ(Joined(list), "A|b|");
}

TEST(KoStringList, DescendingKeepsLargestFirst) {
    CKoStringList list;
    list.m_bAscending = 0;
    for (const char* psz : {"m", "z", "a", "q"})
        list.Insert(psz);
    EXPECT_STREQ(Joined(list), "z|q|m|a|");
}

TEST(KoStringList, AssignmentCopiesFlagsAndAppends) {
    CKoStringList source;
    source.m_bAscending = 0;
    source.Insert("x");
    source.Insert("y");
    CKoStringList target;
    target.Insert("k");
    // The source's strings are added after the target's existing "k" rather than sorted in among
    // them, and the source's descending flag is taken over.
    target = source;
    EXPECT_EQ(target.m_bAscending, 0);
    EXPECT_STREQ(Joined(target), "k|y|x|");
    // Copy construction starts from an empty list, so only the source's strings appear.
    const CKoStringList copy(source);
    EXPECT_STREQ(Joined(copy), "y|x|");
}

}  // namespace
