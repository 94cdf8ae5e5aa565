// The page view's record of what its kept memory shows: a whole picture of a page stays current
// until a script runs, the page or the client size changes, or a paint does not draw in place.
#include "core/KeptPicture.h"

#include <gtest/gtest.h>

namespace {

// Only the pages' addresses count.
const CKivoraMenuPage* Page(int n)
{
    static const char pages[2] = {};
    return reinterpret_cast<const CKivoraMenuPage*>(&pages[n]);
}

const CRect kClient(0, 0, 800, 600);
const CRect kPart(100, 100, 200, 150);

struct PaintAfter {
    const char* what;
    const CKivoraMenuPage* pPage;
    CRect rectClient;
    CRect area;
    bool bInPlace;
    bool bObjectsDrawn;
    unsigned nScripts;
    bool bCurrent;  // for the painted page, client and script count afterwards
};

TEST(KeptPicture, AWholePictureStaysCurrentUntilSomethingChanges)
{
    CKeptPicture kept;
    EXPECT_FALSE(kept.IsCurrent(Page(0), kClient, 0));  // nothing painted yet
    kept.NotePaint(Page(0), kClient, kClient, true, true, 5);
    EXPECT_TRUE(kept.IsCurrent(Page(0), kClient, 5));
    EXPECT_FALSE(kept.IsCurrent(Page(0), kClient, 6));  // a script ran since
    EXPECT_FALSE(kept.IsCurrent(Page(1), kClient, 5));  // another page is current
    EXPECT_FALSE(kept.IsCurrent(Page(0), CRect(0, 0, 640, 480), 5));  // the client size changed

    const PaintAfter paints[] = {
        {"a part drawn in place", Page(0), kClient, kPart, true, true, 5, true},
        {"a part after a script", Page(0), kClient, kPart, true, true, 6, false},
        {"a part of another page", Page(1), kClient, kPart, true, true, 5, false},
        {"a part at another client size", Page(0), CRect(0, 0, 640, 480), kPart, true, true, 5, false},
        {"a part not in place", Page(0), kClient, kPart, false, true, 5, false},
        {"the whole not in place", Page(0), kClient, kClient, false, true, 5, false},
        {"the whole without objects", Page(0), kClient, kClient, true, false, 5, false},
        {"the whole after a script", Page(0), kClient, kClient, true, true, 6, true},
        {"the whole of another page", Page(1), kClient, kClient, true, true, 5, true},
    };
    for (const PaintAfter& paint : paints) {
        CKeptPicture picture;
        picture.NotePaint(Page(0), kClient, kClient, true, true, 5);
        picture.NotePaint(paint.pPage, paint.rectClient, paint.area, paint.bInPlace, paint.bObjectsDrawn, paint.nScripts);
        EXPECT_EQ(picture.IsCurrent(paint.pPage, paint.rectClient, paint.nScripts), paint.bCurrent) << paint.what;
        // Once lost, a part drawn in place does not make the picture whole again.
        picture.NotePaint(paint.pPage, paint.rectClient, kPart, true, true, paint.nScripts);
        EXPECT_EQ(picture.IsCurrent(paint.pPage, paint.rectClient, paint.nScripts), paint.bCurrent) << paint.what;
    }
}

}  // namespace
