// The slide-show engine with its real worker: script-like calls change the slides, the settings
// and the playing state while the worker moves slides on, decodes and fades. Run under the host
// build's sanitizers, a shared access without the control's lock shows up as a use after free.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "objects/SlideShowCtrl.h"
#include "tests/support/PictureFiles.h"

namespace {

class CountingSink : public CSlideShowSink {
public:
    void Notify(int nNotice) override
    {
        if (nNotice == kSlideShowSlideChanged)
            ++nSlideChanges;
    }
    void Redraw(const CRect&) override { ++nRedraws; }
    void ReportError(const CString&) override { ++nErrors; }

    std::atomic<int> nSlideChanges{0};
    std::atomic<int> nRedraws{0};
    std::atomic<int> nErrors{0};
};

std::vector<CString> WritePictures(const std::filesystem::path& folder, int nCount)
{
    std::filesystem::create_directories(folder);
    std::vector<CString> paths;
    for (int i = 0; i < nCount; ++i) {
        const uint32_t nSide = 16 + 8 * static_cast<uint32_t>(i);
        std::vector<uint8_t> samples(nSide * nSide * 4, static_cast<uint8_t>(30 * i));
        const std::vector<uint8_t> png = picturetest::MakePng(nSide, nSide, 6, samples);
        const std::filesystem::path path = folder / ("p" + std::to_string(i) + ".png");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
        paths.emplace_back(path.string().c_str());
    }
    return paths;
}

TEST(SlideShowWorker, ScriptCallsAndTheWorkerShareTheShowSafely)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kivora-slide-stress";
    const std::vector<CString> pictures = WritePictures(folder, 8);
    auto sink = std::make_shared<CountingSink>();
    auto control = CKoSlideShowCtrl::Create({}, 1);
    std::weak_ptr<CKoSlideShowCtrl> watch = control;
    control->SetSink(sink);
    control->SetRect(CRect(0, 0, 60, 40));
    control->SetInterval(5);
    control->SetLoop(true);
    control->SetTransitions(true);
    for (const CString& strPath : pictures)
        control->AddSlide(-1, strPath);
    control->Play(true);
    EXPECT_TRUE(control->IsWorkerAlive());

    // The user-interface side: every kind of change, over and over, while the worker runs.
    for (int i = 0; i < 3000; ++i) {
        const CString& strPath = pictures[static_cast<size_t>(i) % pictures.size()];
        switch (i % 12) {
        case 0: control->AddSlide(i % 5, strPath); break;
        case 1: control->DeleteSlide(i % 7); break;
        case 2: control->GoToSlideByScript(i % 6); break;
        case 3: control->Navigate(i % 5); break;
        case 4: control->SetRect(CRect(0, 0, 40 + i % 30, 40)); break;
        case 5: control->SetNoEnlarge(i % 2 == 0); break;
        case 6: {
            const CKoSlideShowCtrl::DrawPlan plan = control->GetDrawPlan();
            for (const CKoSlideShowCtrl::DrawItem& item : plan.items)
                EXPECT_LE(item.pImage->GetWidth(), plan.rect.Width());
            break;
        }
        case 7: control->Pause(); break;
        case 8: control->Play(i % 3 == 0); break;
        case 9:
            if (i % 120 == 9)
                control->ClearSlides();
            else
                control->SetInterval(1 + i % 4);
            break;
        case 10:
            if (i % 240 == 10)
                control->ReplaceSlides(pictures);
            else
                control->SetBorder(i % 2 == 0);
            break;
        default:
            EXPECT_LE(control->GetCacheOrder().size(), static_cast<size_t>(CKoSlideShowCtrl::kCacheSize));
            if (control->GetSlideCount() < 3)
                control->ReplaceSlides(pictures);
            break;
        }
        if (i % 50 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(sink->nSlideChanges.load(), 0);
    // A stop waits a tick for the worker; on a loaded machine the worker may still be finishing a
    // cross-fade then, and the stop is pending until a later one (the next draw's) ends it.
    control->Stop();
    for (int i = 0; i < 1000 && control->IsWorkerAlive(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        control->Stop();
    }
    EXPECT_FALSE(control->IsWorkerAlive()) << "the worker did not end within 10 s of the stop";
    EXPECT_EQ(sink->nErrors.load(), 0);
    control.reset();
    EXPECT_TRUE(watch.expired());  // the stopped worker holds the engine no longer
    std::filesystem::remove_all(folder);
}

}  // namespace
