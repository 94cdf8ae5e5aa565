// The slide-show engine driven step by step: a fake clock and the owner's own ticks in place of
// the worker. Placement, the decode cache, the cross-fade's alpha and the notices a window gets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "objects/SlideShowCtrl.h"
#include "objects/SlideShowObject.h"
#include "tests/support/PictureFiles.h"

namespace {

// Records the notices and counts the repaints.
class RecordingSink : public CSlideShowSink {
public:
    void Notify(int nNotice) override
    {
        // The same mutex as Take, so a notice is never added while Take swaps the list out.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notices.push_back(nNotice);
    }
    void Redraw(const CRect&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nRedraws;
    }
    // Unlike the notices, errors are appended without the lock.
    void ReportError(const CString& strMessage) override { m_errors.emplace_back(strMessage.GetString()); }
    // The notices since the last call.
    std::vector<int> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Hands back the notices gathered so far and leaves an empty list, so each call sees only
        // what came after the one before.
        return std::exchange(m_notices, {});
    }

    std::vector<std::string> m_errors;

private:
    std::mutex m_mutex;
    std::vector<int> m_notices;
    int m_nRedraws = 0;
};

// A folder of small PNG pictures of the sizes given, removed afterwards.
class PictureFolder {
public:
    explicit PictureFolder(const std::vector<std::pair<int, int>>& sizes)
    {
        // The folder name comes from this object's address, so two folders alive at the same time
        // get different paths.
        m_folder = std::filesystem::temp_directory_path() /
                   ("kivora-slides-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_folder);
        for (size_t i = 0; i < sizes.size(); ++i) {
            const auto [w, h] = sizes[i];
            // Every sample of picture i has the value 40 * i; with colour type 2 (truecolour) a
            // PNG has three samples per pixel, hence w * h * 3.
            std::vector<uint8_t> samples(static_cast<size_t>(w * h * 3), static_cast<uint8_t>(40 * i));
            const std::vector<uint8_t> png = picturetest::MakePng(w, h, 2, samples);
            const std::filesystem::path path = m_folder / ("slide" + std::to_string(i) + ".png");
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                        static_cast<std::streamsize>(png.size()));
            m_paths.emplace_back(path.string().c_str());
        }
    }
    // Removes the folder together with every picture written into it.
    ~PictureFolder() { std::filesystem::remove_all(m_folder); }
    const std::vector<CString>& Paths() const { return m_paths; }

private:
    std::filesystem::path m_folder;
    std::vector<CString> m_paths;
};

// A control without worker over a clock the test moves, with a recording sink and the slides.
struct Show {
    explicit Show(const std::vector<CString>& slides, int nInterval = 3000)
    {
        // The clock lambda captures this and reads now, so a Show must stay where it was built. A
        // copy or move would leave the control reading the old object's clock.
        control = CKoSlideShowCtrl::Create([this] { return now; }, 10, false);
        control->SetSink(sink);
        control->SetBorder(false);
        // A borderless 100 x 50 area at the origin; a 3000 ms interval unless the caller gives
        // another.
        control->SetRect(CRect(0, 0, 100, 50));
        control->SetInterval(nInterval);
        for (const CString& strPath : slides)
            control->AddSlide(-1, strPath);
    }
    // Moves the clock on and ticks once.
    void TickAt(uint32_t nTime)
    {
        now = nTime;
        control->Tick();
    }

    // The clock starts at 1000, so the first play happens at 1000 and the 3000 ms interval ends at
    // 4000.
    uint32_t now = 1000;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<CKoSlideShowCtrl> control;
};

// Keeps only the file names, so comparisons do not depend on the temporary folder's path.
std::vector<std::string> Names(const std::vector<CString>& paths)
{
    std::vector<std::string> names;
    for (const CString& strPath : paths)
        names.push_back(std::filesystem::path(strPath.GetString()).filename().string());
    return names;
}

// Worked cases in the 100 x 50 area at (10, 10). 200 x 100 scaled by 0.5 fills it exactly. A 50 x
// 50 square fits at scale 1 and is centred at left 10 + (100 - 50) / 2 = 35. With no-enlarge, 20 x
// 10 keeps its size at (10 + 40, 10 + 20). Natural size is cut at the area's right edge, so 200 x
// 20 becomes 10..110.
TEST(SlideShowEngine, PlacesPicturesByModeInTheArea)
{
    const CRect area(10, 10, 110, 60);  // 100 x 50
    struct Case {
        const char* pszName;
        int nMode;
        bool bNoEnlarge;
        int w, h;
        CRect expected;
    };
    const Case cases[] = {
        {"fit shrinks keeping proportions", kSlideFit, false, 200, 100, CRect(10, 10, 110, 60)},
        {"fit centres a square", kSlideFit, false, 50, 50, CRect(35, 10, 85, 60)},
        {"fit enlarges a small picture", kSlideFit, false, 20, 10, CRect(10, 10, 110, 60)},
        {"no-enlarge keeps a small picture's size, centred", kSlideFit, true, 20, 10, CRect(50, 30, 70, 40)},
        {"no-enlarge fits a picture as wide as the area", kSlideFit, true, 100, 10, CRect(10, 30, 110, 40)},
        {"stretch takes the whole area", kSlideStretch, false, 7, 300, area},
        {"natural size from the top-left, clipped", kSlideNatural, false, 200, 20, CRect(10, 10, 110, 30)},
        {"natural size of a small picture", kSlideNatural, false, 30, 20, CRect(10, 10, 40, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKoSlideShowCtrl::CalcDisplayRect(area, c.nMode, c.bNoEnlarge, c.w, c.h), c.expected) << c.pszName;
}

// Natural mode draws the 30 x 20 picture unscaled at the border-inset corner (1, 1). Fit mode
// scales the 200 x 100 picture by min(98 / 200, 48 / 100) = 0.48 to 96 x 48, centred at left 1 +
// (98 - 96) / 2 = 2. Decoded images come out at 32 bits and fully opaque.
TEST(SlideShowEngine, DecodesSlidesToTheirDisplayRectangle)
{
    PictureFolder pictures({{200, 100}, {30, 20}});
    Show show(pictures.Paths());
    show.control->SetBorder(true);  // the area is 1 pixel inside: 98 x 48 from (1, 1)
    show.control->SetResizeMode(kSlideNatural);
    show.control->GoToSlide(1);
    CKoSlideShowCtrl::DrawPlan plan = show.control->GetDrawPlan();
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].topLeft, CPoint(1, 1));
    EXPECT_EQ(plan.items[0].pImage->GetWidth(), 30);
    EXPECT_EQ(plan.items[0].pImage->GetBitDepth(), 32);
    EXPECT_EQ(plan.items[0].nAlpha, 255);
    show.control->SetResizeMode(kSlideFit);
    show.control->GoToSlide(0);
    plan = show.control->GetDrawPlan();
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].pImage->GetWidth(), 96);  // 98 x 48 holds 96 x 48 at the picture's 2:1
    EXPECT_EQ(plan.items[0].pImage->GetHeight(), 48);
    EXPECT_EQ(plan.items[0].topLeft, CPoint(2, 1));
}

// A slide whose file does not exist gives an empty draw plan, but Navigate(2) still moves on from
// index 0 to index 1 and draws that slide.
TEST(SlideShowEngine, AMissingPictureShowsNothingAndTheShowGoesOn)
{
    PictureFolder pictures({{20, 20}});
    Show show({"/no/such/picture.png", pictures.Paths()[0]});
    show.control->GoToSlide(0);
    EXPECT_TRUE(show.control->GetDrawPlan().items.empty());
    show.control->Navigate(2);
    EXPECT_EQ(show.control->GetCurrentIndex(), 1);
    EXPECT_EQ(show.control->GetDrawPlan().items.size(), 1u);
}

// Slide 7 repeats slide 6's file. Visiting 0 to 4 fills the five places. Slide 5 evicts slide0.
// Revisiting 2 leaves the order as it was, so this is insertion order, not last use. Slide 6
// evicts slide1. Slide 7 finds its file already cached, which gives 2, 3, 4, 5, 6.
TEST(SlideShowEngine, TheCacheKeepsTheFiveLatestPicturesOldestFirst)
{
    PictureFolder pictures({{8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}});
    std::vector<CString> slides = pictures.Paths();
    slides.push_back(pictures.Paths()[6]);  // the same file twice is decoded once
    Show show(slides);
    for (int i = 0; i < 5; ++i)
        show.control->GoToSlide(i);
    EXPECT_EQ(Names(show.control->GetCacheOrder()),
              (std::vector<std::string>{"slide0.png", "slide1.png", "slide2.png", "slide3.png", "slide4.png"}));
    show.control->GoToSlide(5);  // the sixth evicts the oldest
    show.control->GoToSlide(2);  // a cached slide changes nothing
    show.control->GoToSlide(6);
    show.control->GoToSlide(7);
    EXPECT_EQ(Names(show.control->GetCacheOrder()),
              (std::vector<std::string>{"slide2.png", "slide3.png", "slide4.png", "slide5.png", "slide6.png"}));

    // A move keeps the cache; a new size clears it and decodes the current slide again.
    show.control->SetRect(CRect(5, 5, 105, 55));
    // Same 100 x 50 size at a new position: the decoded pictures still fit, so all five stay.
    EXPECT_EQ(show.control->GetCacheOrder().size(), 5u);
    show.control->SetRect(CRect(5, 5, 85, 55));
    // Width 80 clears the cache; only the current slide 7, whose file is slide6.png, is decoded
    // again.
    EXPECT_EQ(Names(show.control->GetCacheOrder()), (std::vector<std::string>{"slide6.png"}));
    // So does NoEnlarge, but not the resize mode.
    show.control->GoToSlide(0);
    show.control->SetResizeMode(kSlideStretch);
    // GoToSlide(0) added slide0 to slide6 (two entries), and the change of resize mode kept both.
    EXPECT_EQ(show.control->GetCacheOrder().size(), 2u);
    show.control->SetNoEnlarge(true);
    // NoEnlarge clears the cache and decodes only the current slide 0.
    EXPECT_EQ(Names(show.control->GetCacheOrder()), (std::vector<std::string>{"slide0.png"}));
}

TEST(SlideShowEngine, TheCrossFadeStepsTheAlphaOverFifteenPercentOfTheInterval)
{
    PictureFolder pictures({{20, 20}, {20, 20}});
    Show show(pictures.Paths(), 3000);
    // 15 % of 3000 ms is 450 ms. A step of 6 reaches 252 after 42 ticks and is capped at 255 on
    // the 43rd.
    EXPECT_EQ(show.control->GetAlphaStep(), 6);  // 450 ms at 10 ms: 43 steps
    show.control->SetTransitions(true);
    show.control->Play(true);
    // Play posts the slide change first, then the play notice, and the fade of the first slide
    // starts at alpha 0.
    EXPECT_EQ(show.sink->Take(), (std::vector<int>{kSlideShowSlideChanged, kSlideShowPlay}));
    EXPECT_EQ(show.control->GetIncomingAlpha(), 0);
    // Ticks at 1010 through 1420: 42 steps of 6 give 252, and the outgoing alpha is 255 - 252 = 3.
    for (int i = 1; i <= 42; ++i)
        show.TickAt(1000 + 10 * i);
    EXPECT_EQ(show.control->GetIncomingAlpha(), 252);
    EXPECT_EQ(show.control->GetOutgoingAlpha(), 3);
    // The 43rd tick would give 258, which is capped at 255, and the outgoing picture drops to 0.
    show.TickAt(1430);
    EXPECT_EQ(show.control->GetIncomingAlpha(), 255);
    EXPECT_EQ(show.control->GetOutgoingAlpha(), 0);

    // The next slide fades in over the one before.
    show.TickAt(4000);
    EXPECT_EQ(show.sink->Take(), (std::vector<int>{kSlideShowSlideChanged}));
    EXPECT_EQ(show.control->GetCurrentIndex(), 1);
    show.TickAt(4010);
    const CKoSlideShowCtrl::DrawPlan plan = show.control->GetDrawPlan();
    // While fading, the plan holds the incoming slide first at the step's alpha 6, then the
    // outgoing one at 255 - 6 = 249.
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(Names({plan.items[0].strPath, plan.items[1].strPath}),
              (std::vector<std::string>{"slide1.png", "slide0.png"}));
    EXPECT_EQ(plan.items[0].nAlpha, 6);
    EXPECT_EQ(plan.items[1].nAlpha, 249);
}

TEST(SlideShowEngine, AnIntervalUnderFourMillisecondsFadesInOneStep)
{
    PictureFolder pictures({{20, 20}, {20, 20}});
    // Intervals of 0, 1 and 3 ms all give a step of 255, so a single 10 ms tick finishes the fade;
    // each needs its own Show for its own clock.
    for (int nInterval : {0, 1, 3}) {
        Show show(pictures.Paths(), nInterval);
        EXPECT_EQ(show.control->GetAlphaStep(), 255) << nInterval;
        show.control->SetTransitions(true);
        show.control->GoToSlideByScript(1);
        show.TickAt(show.now + 10);
        EXPECT_EQ(show.control->GetIncomingAlpha(), 255) << nInterval;
    }
}

TEST(SlideShowEngine, PostsNoticesAsAWindowExpectsThem)
{
    PictureFolder pictures({{20, 20}, {20, 20}});
    struct Case {
        const char* pszName;
        bool bLoop;
        std::function<void(Show&)> steps;
        std::vector<int> notices;
        bool bPlaying;
    };
    // Traces with two slides and a 3000 ms interval. Without loop, the tick at 7000 runs past the
    // last slide, posts Finished and stops playing. With loop, it posts a change back to the first
    // slide instead. Navigate(3) from the first slide stops a non-looping show silently but wraps
    // a looping one to the last slide. GoToSlide(7) is out of range and posts nothing. Play(false)
    // posts its own slide change for the current slide.
    const std::vector<Case> cases = {
        {"play twice posts once", false, [](Show& s) { s.control->Play(true); s.control->Play(true); },
         {kSlideShowSlideChanged, kSlideShowPlay}, true},
        {"the end of a show without loop finishes without a pause", false,
         [](Show& s) { s.control->Play(true); s.TickAt(4000); s.TickAt(7000); },
         {kSlideShowSlideChanged, kSlideShowPlay, kSlideShowSlideChanged, kSlideShowFinished}, false},
        {"a looping show starts again", true,
         [](Show& s) { s.control->Play(true); s.TickAt(4000); s.TickAt(7000); },
         {kSlideShowSlideChanged, kSlideShowPlay, kSlideShowSlideChanged, kSlideShowSlideChanged}, true},
        {"pause posts while playing only", false,
         [](Show& s) { s.control->Play(true); s.control->Pause(); s.control->Pause(); },
         {kSlideShowSlideChanged, kSlideShowPlay, kSlideShowPause}, false},
        {"a paused show does not move on", false,
         [](Show& s) { s.control->Play(true); s.control->Pause(); s.TickAt(9000); },
         {kSlideShowSlideChanged, kSlideShowPlay, kSlideShowPause}, false},
        {"stop posts a pause", false, [](Show& s) { s.control->Play(true); s.control->Stop(); },
         {kSlideShowSlideChanged, kSlideShowPlay, kSlideShowPause}, false},
        {"previous before the first stops without notice", false,
         [](Show& s) { s.control->Play(true); s.control->Navigate(3); },
         {kSlideShowSlideChanged, kSlideShowPlay}, false},
        {"previous before the first loops to the last", true,
         [](Show& s) { s.control->GoToSlide(0); s.control->Navigate(3); },
         {kSlideShowSlideChanged, kSlideShowSlideChanged}, false},
        {"showing the current slide again posts again", false,
         [](Show& s) { s.control->GoToSlide(1); s.control->GoToSlide(1); s.control->GoToSlide(7); },
         {kSlideShowSlideChanged, kSlideShowSlideChanged}, false},
        {"play resumes at the current slide", false,
         [](Show& s) { s.control->GoToSlide(1); s.control->Play(false); },
         {kSlideShowSlideChanged, kSlideShowSlideChanged, kSlideShowPlay}, true},
    };
    // Each case starts from a fresh Show, so its notices count from creation.
    for (const Case& c : cases) {
        Show show(pictures.Paths());
        show.control->SetLoop(c.bLoop);
        c.steps(show);
        EXPECT_EQ(show.sink->Take(), c.notices) << c.pszName;
        EXPECT_EQ(show.control->IsPlaying(), c.bPlaying) << c.pszName;
    }
    Show empty({});
    // With no slides, both codes return -1 and post nothing.
    EXPECT_EQ(empty.control->Navigate(4), -1);  // random without slides does nothing
    EXPECT_EQ(empty.control->Navigate(1), -1);
    EXPECT_TRUE(empty.sink->Take().empty());
}

// Index 0 inserts in front. 1000000 lands at the end, index 3, with no empty slides between. -2 is
// refused with -1 and adds nothing.
TEST(SlideShowEngine, AddsAndDeletesSlidesWithinTheList)
{
    Show show({"a", "b"});
    EXPECT_EQ(show.control->AddSlide(0, "first"), 0);
    EXPECT_EQ(show.control->AddSlide(1000000, "far"), 3);  // past the end: appended, no padding
    EXPECT_EQ(show.control->AddSlide(-2, "below"), -1);
    EXPECT_EQ(show.control->GetSlides(), (std::vector<CString>{"first", "a", "b", "far"}));

    show.control->GoToSlide(1);
    // The list is first, a, b, far with "a" current at 1. Deleting it moves "b" into index 1, and
    // "b" becomes current.
    EXPECT_TRUE(show.control->DeleteSlide(1));  // the slide that moves in becomes current
    EXPECT_EQ(show.control->GetCurrentImagePath(), CString("b"));
    // Deleting "first" shifts "b" down to index 0, so it stays current.
    EXPECT_TRUE(show.control->DeleteSlide(0));  // one before the current: it keeps showing
    EXPECT_EQ(show.control->GetCurrentImagePath(), CString("b"));
    // Only "b" and "far" remain, so 2 and -1 are out of range and delete nothing.
    EXPECT_FALSE(show.control->DeleteSlide(2));
    EXPECT_FALSE(show.control->DeleteSlide(-1));
    EXPECT_TRUE(show.control->DeleteSlide(1));
    EXPECT_TRUE(show.control->DeleteSlide(0));
    // With the list empty, no slide is current and the index is -1.
    EXPECT_EQ(show.control->GetCurrentIndex(), -1);
}

TEST(SlideShowEngine, FillsFromAFolderPatternByPattern)
{
    std::vector<std::string> asked;
    // The lister records every pattern it is asked for, marking recursive ones, and finds one file
    // only for *.png and *.bmp.
    const auto lister = [&](const CString& strFolder, const char* pszPattern, bool bRecurse) {
        asked.push_back(std::string(pszPattern) + (bRecurse ? " deep" : ""));
        std::vector<CString> found;
        if (std::string(pszPattern) == "*.png" || std::string(pszPattern) == "*.bmp")
            found.push_back(strFolder + "\\x" + (pszPattern + 1));
        return found;
    };
    Show show({"old"});
    show.control->Play(true);
    // Discards the notices from Play, so the later check sees only what the fill posted.
    show.sink->Take();
    // The first fill replaces "old" and recurses. Its results follow the pattern order, .bmp
    // before .png.
    show.control->FillFromFolder("F", true, true, lister);
    EXPECT_EQ(asked.size(), 12u);
    EXPECT_EQ(asked[0], "*.bmp deep");
    EXPECT_EQ(asked[11], "*.pcd deep");
    EXPECT_EQ(show.control->GetSlides(), (std::vector<CString>{"F\\x.bmp", "F\\x.png"}));
    EXPECT_TRUE(show.control->IsPlaying());  // cleared while playing: it plays on
    EXPECT_TRUE(show.sink->Take().empty());
    // With both flags false, the two new files are appended to the two already there, giving 4.
    show.control->FillFromFolder("G", false, false, lister);
    EXPECT_EQ(show.control->GetSlideCount(), 4);
}

// The object keeps m_ImageFiles in step with the engine. Index 0 inserts at the head, 5 is out of
// range and ignored, and only -1 empties both. A resize mode of 7 is stored as 0.
TEST(SlideShowObject, KeepsItsStoredListEqualToTheEngines)
{
    CKivoraSlideShowObject object;
    object.AddSlide(-1, "one");
    object.AddSlide(0, "zero");
    EXPECT_EQ(object.m_ImageFiles.GetCount(), 2);
    EXPECT_EQ(object.m_ImageFiles.GetHead(), CString("zero"));
    object.DeleteSlide(5);  // out of range: nothing
    EXPECT_EQ(object.m_ImageFiles.GetCount(), 2);
    object.DeleteSlide(-1);  // only -1 clears
    EXPECT_EQ(object.m_ImageFiles.GetCount(), 0);
    EXPECT_EQ(object.GetSlideCount(), 0);
    object.SetImageFiles({"rel\\a.png", "b.png"});
    EXPECT_EQ(object.GetImageFiles(), (std::vector<CString>{"rel\\a.png", "b.png"}));
    EXPECT_EQ(object.m_ImageFiles.GetCount(), 2);
    object.SetResizeMode(7);
    EXPECT_EQ(object.m_nResizeMode, 0);
}

}  // namespace
