// Setters that give an object what it has already paint nothing and leave nothing to paint, so a
// page whose timer sets the same values again and again stays quiet; a real change still paints at
// once, and only the part it changed: the progress bar's text and position, the check box's state
// and caption, the radio buttons of a group and the texts of the windowless Label, Paragraph and
// Button; the markup button's caption and the input field's text, which paint in the normal
// course, leave nothing to paint when they stay.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "controls/KoProgressCtrl.h"
#include "objects/ButtonObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/EditFieldObject.h"
#include "objects/ParagraphObject.h"
#include "objects/ProgressObject.h"
#include "objects/QelCheckBox_win.h"
#include "objects/QelEditField_win.h"
#include "objects/QelRadioButton_win.h"
#include "objects/RadioButtonObject.h"
#include "objects/TextObject.h"
#include "objects/xButtonObject.h"
#include "objects/xButtonObjectWnd_win.h"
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

TEST(QuietSetters, CheckBoxRepaintsOnAChangeOnly)
{
    CShownHost host;
    auto* pBox = host.Add<CKivoraCheckBoxObject>("Box", CRect(10, 10, 200, 32));
    CQelCheckBox* pControl = pBox->GetControl();
    ASSERT_NE(pControl, nullptr);
    host.Settle();
    CPaintWatch watch(pControl->GetSafeHwnd());
    ExpectPaints(watch, {
                            {"unchecked again", [&] { pBox->SetChecked(false); }, 0},
                            {"checked", [&] { pBox->SetChecked(true); }, 1},
                            {"checked again", [&] { pBox->SetChecked(true); }, 0},
                            {"a caption", [&] { pControl->SetText("Terms", true); }, 1},
                            {"the caption again", [&] { pControl->SetText("Terms", true); }, 0},
                        });
    EXPECT_TRUE(pBox->GetChecked());
}

// Checking another button of the group repaints the two that changed, not the third.
TEST(QuietSetters, RadioGroupRepaintsTheButtonsThatChanged)
{
    CShownHost host;
    std::vector<CKivoraRadioButtonObject*> radios;
    for (int i = 0; i < 3; ++i) {
        const char* pszNames[] = {"Small", "Medium", "Large"};
        radios.push_back(host.Add<CKivoraRadioButtonObject>(pszNames[i], CRect(10, 10 + 30 * i, 200, 32 + 30 * i),
                                                            [](CKivoraRadioButtonObject& radio) {
                                                                radio.m_strGroupID = "Size";
                                                            }));
        ASSERT_NE(radios.back()->GetControl(), nullptr);
    }
    host.m_page.CheckRadioInGroup("Size", "Small", 1);
    host.Settle();
    std::vector<std::unique_ptr<CPaintWatch>> watches;
    for (auto* pRadio : radios)
        watches.push_back(std::make_unique<CPaintWatch>(pRadio->GetControl()->GetSafeHwnd()));
    const auto paints = [&] {
        std::vector<int> counts;
        for (const auto& pWatch : watches)
            counts.push_back(pWatch->Paints());
        return counts;
    };

    host.m_page.CheckRadioInGroup("Size", "Small", 1);
    EXPECT_EQ(paints(), (std::vector<int>{0, 0, 0}));
    host.m_page.CheckRadioInGroup("Size", "Medium", 1);
    EXPECT_EQ(paints(), (std::vector<int>{1, 1, 0}));
    for (const auto& pWatch : watches)
        EXPECT_FALSE(pWatch->HasPending());
    EXPECT_EQ(host.m_page.FindCheckedRadio("Size"), radios[1]);
}

TEST(QuietSetters, MarkupButtonRepaintsANewCaptionOnly)
{
    CShownHost host;
    auto* pButton = host.Add<CKivoraxButtonObject>("Go", CRect(10, 10, 160, 50),
                                                   [](CKivoraxButtonObject& button) { button.m_strText = "Go"; });
    ASSERT_NE(pButton->GetButton(), nullptr);
    host.Settle();
    CPaintWatch watch(pButton->GetButton()->GetSafeHwnd());
    ExpectPaints(watch, {{"the caption again", [&] { pButton->SetText("Go"); }, 0}});
    // A new one is painted in the normal course.
    pButton->SetText("<Bold>Stop</Bold>");
    EXPECT_TRUE(watch.HasPending());
    EXPECT_EQ(pButton->GetButton()->GetWindowText(), CString("<Bold>Stop</Bold>"));
}

// The text it shows already leaves the field as the user has it: its caret and nothing to paint.
TEST(QuietSetters, InputFieldKeepsItsCaretForTheSameText)
{
    CShownHost host;
    auto* pField = host.Add<CKivoraEditFieldObject>("Name", CRect(10, 10, 210, 33),
                                                    [](CKivoraEditFieldObject& field) { field.m_strText = "Ada"; });
    CQelEditField* pControl = pField->GetControl();
    ASSERT_NE(pControl, nullptr);
    host.Settle();
    pControl->SetSel(2, 2);
    CPaintWatch watch(pControl->GetSafeHwnd());

    pField->SetText("Ada");
    int nStart = -1;
    int nEnd = -1;
    pControl->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 2);
    EXPECT_EQ(nEnd, 2);
    EXPECT_FALSE(watch.HasPending());
    EXPECT_EQ(watch.Paints(), 0);

    pField->SetText("Grace");
    EXPECT_EQ(pControl->GetWindowText(), CString("Grace"));
    EXPECT_TRUE(watch.HasPending() || watch.Paints() > 0);
}

// The windowless kinds repaint their part of the page at once for a new text only.
TEST(QuietSetters, WindowlessTextsRepaintThePageOnAChangeOnly)
{
    CShownHost host;
    auto* pLabel = host.Add<CKivoraTextObject>("Label", CRect(10, 10, 200, 30),
                                               [](CKivoraTextObject& label) { label.m_strText = "Ready"; });
    auto* pParagraph = host.Add<CKivoraParagraphObject>(
        "Text", CRect(10, 40, 200, 100), [](CKivoraParagraphObject& paragraph) { paragraph.m_strText = "Ready"; });
    auto* pButton = host.Add<CKivoraButtonObject>("Go", CRect(10, 110, 150, 140),
                                                  [](CKivoraButtonObject& button) { button.m_strText = "Go"; });
    pLabel->SetText("Ready");  // sized to its text
    host.Settle();
    CPaintWatch watch(host.GetSafeHwnd());
    ExpectPaints(watch, {
                            {"the label's text again", [&] { pLabel->SetText("Ready"); }, 0},
                            {"a new label text", [&] { pLabel->SetText("Steady"); }, 1},
                            {"the paragraph's text again", [&] { pParagraph->SetText("Ready"); }, 0},
                            {"a new paragraph text", [&] { pParagraph->SetText("Steady"); }, 1},
                            {"the button's caption again", [&] { pButton->SetText("Go"); }, 0},
                            {"a new caption", [&] { pButton->SetText("Stop"); }, 1},
                        });
}

}  // namespace
