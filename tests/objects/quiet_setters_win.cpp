// Setters that give an object what it has already paint nothing and leave nothing to paint, so a
// page whose timer sets the same values again and again stays quiet; a real change still paints at
// once, and only the part it changed: the progress bar's text and position.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/KoProgressCtrl.h"
#include "objects/ProgressObject.h"
#include "tests/support/MessagePump_win.h"
#include "tests/support/PaintWatch_win.h"
#include "tests/support/TestObjectHost.h"

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);

// A shown host whose objects are made by the test; the windowed ones make their windows at once.
class CShownHost : public CTestHostWindow {
public:
    CShownHost() : CTestHostWindow(WS_POPUP | WS_VISIBLE) {}

    template <class T>
    T* Add(const char* pszName, const CRect& rect, const std::function<void(T&)>& setup = nullptr)
    {
        auto* pObject = new T;
        pObject->m_strObjectName = pszName;
        pObject->m_rect = rect;
        if (setup)
            setup(*pObject);
        m_page.AddObject(pObject);
        if (g_WindowedKinds.Contains(pObject->m_nKind))
            pObject->Draw(this, nullptr, nullptr, 0);
        return pObject;
    }
    // Paints what waits to be painted, the windows' own posted work first.
    void Settle()
    {
        PumpMessages();
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
};

struct Step {
    const char* pszWhat;
    std::function<void()> change;
    int nPaints;  // during the call
};

// Each step paints the watched window as often as it says, at once: nothing is left to paint.
void ExpectPaints(const CPaintWatch& watch, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        const int nBefore = watch.Paints();
        step.change();
        EXPECT_EQ(watch.Paints() - nBefore, step.nPaints) << step.pszWhat;
        EXPECT_FALSE(watch.HasPending()) << step.pszWhat;
    }
}

// The pixels of the window's client rectangle part that are not the background colour.
int MarkedPixels(HWND hWnd, const CRect& rect)
{
    const HDC hDC = ::GetDC(hWnd);
    int nMarked = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            nMarked += ::GetPixel(hDC, x, y) != kBackground ? 1 : 0;
    ::ReleaseDC(hWnd, hDC);
    return nMarked;
}

TEST(QuietSetters, ProgressBarRepaintsOnlyWhatChanged)
{
    CShownHost host;
    auto* pBar = host.Add<CKivoraProgressObject>("Bar", CRect(10, 10, 310, 34), [](CKivoraProgressObject& bar) {
        bar.m_bUseCustomColors = true;
        bar.m_crBackgroundColor = kBackground;
        bar.m_nXPStyle = 1;
    });
    CKoProgressCtrl* pControl = pBar->GetControl();
    ASSERT_NE(pControl, nullptr);
    host.Settle();
    const HWND hBar = pControl->GetSafeHwnd();
    CRect client;
    pControl->GetClientRect(&client);
    CPaintWatch watch(hBar);

    ExpectPaints(watch, {{"no text again", [&] { pBar->SetText(""); }, 0}});
    // The text shows at once, painted over a band across the bar around it.
    ExpectPaints(watch, {{"a new text", [&] { pBar->SetText("Loading"); }, 1}});
    const CRect band = watch.LastArea();
    EXPECT_EQ(band.top, client.top);
    EXPECT_EQ(band.bottom, client.bottom);
    EXPECT_GT(band.left, client.left);
    EXPECT_LT(band.right, client.right);
    EXPECT_GT(MarkedPixels(hBar, band), 0);
    EXPECT_EQ(MarkedPixels(hBar, CRect(client.left, client.top, band.left, client.bottom)), 0);
    EXPECT_EQ(pBar->m_strText, CString("Loading"));

    ExpectPaints(watch, {
                            {"the text again", [&] { pBar->SetText("Loading"); }, 0},
                            {"the position again", [&] { pControl->SetPos(0); }, 0},
                            {"no text", [&] { pBar->SetText(""); }, 1},
                        });
    EXPECT_EQ(MarkedPixels(hBar, client), 0);

    // Filled to the upper bound, the whole bar is painted again at once; only once.
    const int nBefore = watch.Paints();
    pControl->SetPos(100);
    EXPECT_GT(watch.Paints(), nBefore);
    EXPECT_EQ(watch.LastArea(), client);
    EXPECT_FALSE(watch.HasPending());
    ExpectPaints(watch, {{"the upper bound again", [&] { pControl->SetPos(100); }, 0}});
    EXPECT_EQ(pControl->GetPos(), 100);
}

// The platform's bar shows no text: a new one is kept and paints nothing.
TEST(QuietSetters, PlatformProgressBarKeepsTheTextWithoutPainting)
{
    CShownHost host;
    auto* pBar = host.Add<CKivoraProgressObject>("Bar", CRect(10, 10, 310, 34));
    ASSERT_NE(pBar->GetControl(), nullptr);
    host.Settle();
    CPaintWatch watch(pBar->GetControl()->GetSafeHwnd());
    ExpectPaints(watch, {{"a new text", [&] { pBar->SetText("Loading"); }, 0}});
    EXPECT_EQ(pBar->GetControl()->m_strText, CString("Loading"));
}

}  // namespace
