// The control-ID pools: lowest free ID first, releases that ignore foreign IDs, and the ActiveX
// pool's objects by ID.

#include "util/UniqueWindowIDMgr.h"

#include <gtest/gtest.h>

#include "platform/classlib/object.h"

namespace {

// The pool hands out every ID of the inclusive range 3000..3199 in rising order, 200 in all, and
// afterwards answers -1 on each call instead of wrapping round.
TEST(UniqueWindowIDMgr, GivesTheWholeRangeThenMinusOne) {
    CUniqueWindowIDMgr pool;
    pool.Init(3000, 3199);
    for (int id = 3000; id <= 3199; ++id)
        ASSERT_EQ(pool.AllocateID(), id);
    EXPECT_EQ(pool.AllocateID(), -1);
    EXPECT_EQ(pool.AllocateID(), -1);
}

// With 3000..3009 taken, releasing 3005 makes it the lowest free ID, so it comes back first; the
// next call resumes at 3010, the first ID never handed out.
TEST(UniqueWindowIDMgr, ReleasedIdComesBackBeforeHigherOnes) {
    CUniqueWindowIDMgr pool;
    pool.Init(3000, 3199);
    for (int i = 0; i < 10; ++i)
        pool.AllocateID();
    pool.ReleaseID(3005);
    EXPECT_EQ(pool.AllocateID(), 3005);
    EXPECT_EQ(pool.AllocateID(), 3010);
}

// Each pass starts a fresh pool with 3000..3002 taken: -1, 2999 and 3200 lie outside the range,
// 3003 is inside but free, and releasing any of them twice still leaves 3003 as the next ID.
TEST(UniqueWindowIDMgr, ForeignAndRepeatedReleasesChangeNothing) {
    for (int id : {-1, 2999, 3200, 3003}) {
        CUniqueWindowIDMgr pool;
        pool.Init(3000, 3199);
        for (int i = 0; i < 3; ++i)
            pool.AllocateID();
        pool.ReleaseID(id);
        pool.ReleaseID(id);
        EXPECT_EQ(pool.AllocateID(), 3003) << id;
    }
}

TEST(UniqueWindowIDMgr, ReleaseAllStartsAgainAtTheFirst) {
    CUniqueWindowIDMgr pool;
    pool.Init(5000, 5001);
    pool.AllocateID();
    pool.AllocateID();
    EXPECT_EQ(pool.AllocateID(), -1);
    pool.ReleaseAll();
    EXPECT_EQ(pool.AllocateID(), 5000);
}

// Before Init the pool answers -1 and ignores a release; a range of one ID gives that ID once.
TEST(UniqueWindowIDMgr, UninitialisedAndSingleIdPools) {
    CUniqueWindowIDMgr pool;
    EXPECT_EQ(pool.AllocateID(), -1); // 0..0 until Init: no array yet
    pool.ReleaseID(0);
    pool.Init(7000, 7000);
    EXPECT_EQ(pool.AllocateID(), 7000);
    EXPECT_EQ(pool.AllocateID(), -1);
}

// An empty CObject subclass, so the test has distinct object addresses to store.
class CHolder : public CObject {};

// Init takes no range here; a null object is refused without using up an ID, as &a still gets
// 5600, and GetObject gives nullptr for a free slot and for IDs on either side of the range.
TEST(ActiveXWindowIDMgr, SlotsHoldTheirObjects) {
    CActiveXWindowIDMgr pool;
    CHolder a, b;
    EXPECT_EQ(pool.AllocateID(&a), -1); // not initialised
    pool.Init();
    EXPECT_EQ(pool.AllocateID(nullptr), -1);
    EXPECT_EQ(pool.AllocateID(&a), 5600);
    EXPECT_EQ(pool.AllocateID(&b), 5601);
    EXPECT_EQ(pool.GetObject(5600), &a);
    EXPECT_EQ(pool.GetObject(5601), &b);
    EXPECT_EQ(pool.GetObject(5602), nullptr);
    EXPECT_EQ(pool.GetObject(5599), nullptr);
    EXPECT_EQ(pool.GetObject(5800), nullptr);
}

// The 200 allocations fill 5600..5799, so 5800 is the first ID outside; releasing 5700 clears its
// object and makes it next, and a second Init empties the whole pool.
TEST(ActiveXWindowIDMgr, FullPoolAndReleases) {
    CActiveXWindowIDMgr pool;
    pool.Init();
    CHolder holder;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(pool.AllocateID(&holder), 5600 + i);
    EXPECT_EQ(pool.AllocateID(&holder), -1);
    pool.ReleaseID(5700);
    pool.ReleaseID(5800); // outside: ignored
    EXPECT_EQ(pool.GetObject(5700), nullptr);
    EXPECT_EQ(pool.AllocateID(&holder), 5700);
    pool.Init();
    EXPECT_EQ(pool.AllocateID(&holder), 5600);
}

} // namespace
