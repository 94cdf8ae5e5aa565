// The PDF and QuickTime objects' control operations against a recording control: which dispatch
// calls each makes with which values, and the statuses without a control, with a refused call and
// without a movie; the QuickTime event prefixes with hostile names.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "objects/PDFObject.h"
#include "objects/QuickTimeObject.h"

namespace {

// Records every call as "<target><kind><dispid>(<values>)": target "" for the control and "movie."
// for the movie; kind "M", "G" or "P"; values "b1", "i5", "f2.5", "d1", "s'text'".
class CRecordingControl : public CQuickTimeControl {
public:
    // Holds each call as one text, in order, so a test compares the whole sequence, including the
    // attach, detach and listen steps that have no dispid.
    std::vector<std::string> calls;
    // Refusal is checked after recording, so a refused call still appears in calls. Attaching and
    // listening look up kQtMovie and kListenersAdd in this set too.
    std::set<long> refused;       // dispids whose calls fail
    bool bLive = true;
    // Copied into bMovie by every attach, so a test can have the control open a file without
    // producing a movie.
    bool bMovieOffered = true;    // the control reports a movie after opening a file
    bool bMovie = false;
    bool bLoadAnswer = true;      // the PDF control's answer to loading a file
    // Returned by every successful call that passes a result pointer, except a load-file call on
    // the control itself, which answers bLoadAnswer.
    CDispatchValue answer;        // the answer of every getter

    // Clearing bLive makes the objects treat the control as gone, so no later call reaches it.
    bool IsLive() const override { return bLive; }
    bool Invoke(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                CDispatchValue* pResult) override
    {
        return Record("", nDispID, kind, args, pResult);
    }
    bool HasMovie() const override { return bMovie; }
    bool InvokeMovie(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                     CDispatchValue* pResult) override
    {
        return Record("movie.", nDispID, kind, args, pResult);
    }
    bool AttachMovie() override
    {
        calls.push_back("attach");
        bMovie = bMovieOffered;
        // bMovie follows the offer even when the attach itself is refused.
        return refused.count(kQtMovie) == 0;
    }
    void DetachMovie() override
    {
        calls.push_back("detach");
        bMovie = false;
    }
    bool AddMovieListener(int nClass, int nID) override
    {
        calls.push_back("listen " + std::to_string(nClass) + " " + std::to_string(nID));
        return refused.count(kListenersAdd) == 0;
    }

private:
    bool Record(const char* pszTarget, long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                CDispatchValue* pResult)
    {
        std::string call = pszTarget;
        // Any kind that is neither a method nor a getter is written as a put, "P".
        call += kind == DispatchKind::Method ? "M" : kind == DispatchKind::Get ? "G" : "P";
        call += std::to_string(nDispID) + "(";
        for (const CDispatchValue& arg : args) {
            // A comma precedes every value except the first, which follows the opening bracket
            // directly.
            if (call.back() != '(')
                call += ",";
            switch (arg.GetType()) {
            case CDispatchValue::Type::Bool: call += "b" + std::to_string(arg.AsInt()); break;
            case CDispatchValue::Type::Int: call += "i" + std::to_string(arg.AsInt()); break;
            case CDispatchValue::Type::Float: call += "f" + Number(arg.AsDouble()); break;
            case CDispatchValue::Type::Double: call += "d" + Number(arg.AsDouble()); break;
            case CDispatchValue::Type::Text: call += "s'" + std::string(arg.AsText().GetString()) + "'"; break;
            case CDispatchValue::Type::Empty: call += "-"; break;
            }
        }
        calls.push_back(call + ")");
        if (refused.count(nDispID) != 0)
            return false;
        if (pResult != nullptr)
            *pResult = nDispID == kPdfLoadFile && *pszTarget == '\0' ? CDispatchValue::Bool(bLoadAnswer) : answer;
        return true;
    }
    static std::string Number(double d)
    {
        char text[32];
        // %g keeps the short form, so 2.5 prints as "2.5", 150 as "150" and 0 as "0", matching the
        // expected call texts.
        std::snprintf(text, sizeof text, "%g", d);
        return text;
    }
};

using Calls = std::vector<std::string>;

// One PDF operation: what it does to an object, the calls it makes with a control and its status.
struct PDFCase {
    const char* pszName;
    // Returns the operation's status, which the test compares with 0, kStatusPDFNoControl or
    // kStatusControlCallFailed.
    int (*pfnRun)(CKivoraPDFObject&);
    Calls calls;
};

// An empty file counts as the same file and makes no call. So do a file not applied, a repeated
// scroll bar value, and an unknown or negative direction. Texts pass through as given, and only
// the exact spelling "ActualSize" gets its own call, which ignores the view offset.
const PDFCase kPDFCases[] = {
    {"new file", [](CKivoraPDFObject& o) { return o.SetFile("C:\\a.pdf", true); }, {"M2(s'C:\\a.pdf')"}},
    {"same file", [](CKivoraPDFObject& o) { return o.SetFile("", true); }, {}},
    {"file not applied", [](CKivoraPDFObject& o) { return o.SetFile("b.pdf", false); }, {}},
    {"scroll bars", [](CKivoraPDFObject& o) { return o.SetShowScrollbars(false, true); }, {"M25(b0)"}},
    {"same scroll bars", [](CKivoraPDFObject& o) { return o.SetShowScrollbars(true, true); }, {}},
    {"toolbar", [](CKivoraPDFObject& o) { return o.SetShowToolbar(false, true); }, {"M3(b0)"}},
    {"layout", [](CKivoraPDFObject& o) { return o.SetLayout("OneColumn", true); }, {"M12(s'OneColumn')"}},
    {"layout case differs", [](CKivoraPDFObject& o) { return o.SetLayout("singlepage", true); },
     {"M12(s'singlepage')"}},
    {"page mode", [](CKivoraPDFObject& o) { return o.SetPageMode("thumbs", true); }, {"M11(s'thumbs')"}},
    {"view", [](CKivoraPDFObject& o) { return o.ApplyView(); }, {"M19(s'FitH',f0)"}},
    {"actual size", [](CKivoraPDFObject& o) { o.SetView("ActualSize"); o.SetViewOffset(7); return o.ApplyView(); },
     {"M16(f100)"}},
    {"actual size in other letters", [](CKivoraPDFObject& o) { o.SetView("actualsize"); return o.ApplyView(); },
     {"M19(s'actualsize',f0)"}},
    {"zoom scroll", [](CKivoraPDFObject& o) { return o.SetZoomScroll(150, -3, 40); }, {"M17(f150,f-3,f40)"}},
    {"first page", [](CKivoraPDFObject& o) { return o.Navigate(0); }, {"M4()"}},
    {"back", [](CKivoraPDFObject& o) { return o.Navigate(5); }, {"M10()"}},
    {"unknown direction", [](CKivoraPDFObject& o) { return o.Navigate(6); }, {}},
    {"negative direction", [](CKivoraPDFObject& o) { return o.Navigate(-1); }, {}},
    {"page", [](CKivoraPDFObject& o) { return o.GoToPage(12); }, {"M8(i12)"}},
    {"print dialog", [](CKivoraPDFObject& o) { return o.PrintWithDialog(); }, {"M15()"}},
    {"print all", [](CKivoraPDFObject& o) { return o.Print(9, -1, true); }, {"M24(b1)"}},
    {"print pages", [](CKivoraPDFObject& o) { return o.Print(2, 4, false); }, {"M22(i2,i4,b0)"}},
    {"named destination", [](CKivoraPDFObject& o) { return o.SetNamedDest("chapter \"2\""); },
     {"M13(s'chapter \"2\"')"}},
};

// With a control every case reports 0 and makes its calls; without one a case that calls reports
// 8000 and one that calls nothing 0 (the new value stays stored either way); a refused call 1115.
TEST(HostedMediaObjects, PDFOperationsCallTheControlAndReportTheirStatus)
{
    // Each case runs three times, on fresh objects: with a recording control, without any control,
    // and with a control that refuses every call.
    for (const PDFCase& test : kPDFCases) {
        SCOPED_TRACE(test.pszName);
        CRecordingControl control;
        CKivoraPDFObject live;
        live.AttachControl(&control);
        EXPECT_EQ(test.pfnRun(live), 0);
        EXPECT_EQ(control.calls, test.calls);

        CKivoraPDFObject without;
        // The unknown and negative directions make no call, yet still report the missing control.
        // They are therefore excluded from the rule that a case without calls reports 0.
        EXPECT_EQ(test.pfnRun(without), test.calls.empty() && std::string(test.pszName) != "unknown direction" &&
                                                std::string(test.pszName) != "negative direction"
                                            ? 0
                                            : kStatusPDFNoControl);

        CRecordingControl refusing;
        // The range -600 to 29 covers every dispid the PDF cases call, so every call those cases
        // make is refused.
        for (long id = -600; id < 30; ++id)
            refusing.refused.insert(id);
        CKivoraPDFObject refused;
        refused.AttachControl(&refusing);
        // A case that makes no call never meets the refusal, so its status stays 0.
        EXPECT_EQ(test.pfnRun(refused), test.calls.empty() ? 0 : kStatusControlCallFailed);
    }
}

TEST(HostedMediaObjects, PDFValuesStayStoredWhateverTheControlDid)
{
    CRecordingControl control;
    // Only the layout call is refused; the stored layout still changes while the status reports
    // the failure.
    control.refused = {kPdfSetLayoutMode};
    CKivoraPDFObject pdf;
    pdf.AttachControl(&control);
    EXPECT_EQ(pdf.SetLayout("TwoColumnLeft", true), kStatusControlCallFailed);
    EXPECT_EQ(pdf.m_strLayout, "TwoColumnLeft");
    control.bLive = false;  // the window went away: no call reaches the control
    EXPECT_EQ(pdf.SetPageMode("bookmarks", true), kStatusPDFNoControl);
    EXPECT_EQ(pdf.m_strPage, "bookmarks");
    // The page mode call never reached the control once it stopped being live, so only the layout
    // call was recorded.
    EXPECT_EQ(control.calls, Calls{"M12(s'TwoColumnLeft')"});
}

TEST(HostedMediaObjects, PDFFileTheControlDoesNotLoadBecomesItsSource)
{
    CRecordingControl control;
    control.bLoadAnswer = false;
    CKivoraPDFObject pdf;
    pdf.AttachControl(&control);
    EXPECT_EQ(pdf.SetFile("x.pdf", true), 0);
    // Because the load answered false, the object also puts the file as the control's source
    // property, the P1 call.
    EXPECT_EQ(control.calls, (Calls{"M2(s'x.pdf')", "P1(s'x.pdf')"}));
    control.calls.clear();
    control.refused = {kPdfSrc};
    // The load call still succeeds here, but the refused source put turns the whole operation into
    // a failed call. The new file name is kept anyway.
    EXPECT_EQ(pdf.SetFile("y.pdf", true), kStatusControlCallFailed);
    EXPECT_EQ(pdf.m_strFile, "y.pdf");
}

TEST(HostedMediaObjects, PDFViewChangesReachTheControlOnlyThroughApplyView)
{
    CRecordingControl control;
    CKivoraPDFObject pdf;
    pdf.AttachControl(&control);
    // SetView and SetViewOffset report whether the stored value changed, so repeating "FitV" gives
    // false.
    EXPECT_TRUE(pdf.SetView("FitV"));
    EXPECT_FALSE(pdf.SetView("FitV"));
    EXPECT_TRUE(pdf.SetViewOffset(30));
    // Storing view values makes no call. ApplyView then sends the view text and the offset
    // together in one call.
    EXPECT_TRUE(control.calls.empty());
    EXPECT_EQ(pdf.ApplyView(), 0);
    EXPECT_EQ(control.calls, Calls{"M19(s'FitV',f30)"});
}

// The movie operations: readiness first (7000 without control, 7001 without movie), then the
// movie's calls; a refused call 1115 with the failure value.
TEST(HostedMediaObjects, QuickTimeMovieOperationsCheckReadinessAndReportRefusedCalls)
{
    struct Case {
        const char* pszName;
        // Runs one operation, returning its success and writing its status through the pointer.
        bool (*pfnRun)(CKivoraQuickTimeObject&, int*);
        Calls calls;
    };
    const Case cases[] = {
        {"play", [](CKivoraQuickTimeObject& o, int* p) { return o.Play(1.5, p); }, {"movie.M10023(d1.5)"}},
        {"pause", [](CKivoraQuickTimeObject& o, int* p) { return o.Pause(p); }, {"movie.M10022()"}},
        {"volume", [](CKivoraQuickTimeObject& o, int* p) { return o.SetVolume(0.25, p); }, {"movie.P1010(f0.25)"}},
        {"mute", [](CKivoraQuickTimeObject& o, int* p) { return o.SetMute(true, p); }, {"movie.P1008(b1)"}},
        {"seek", [](CKivoraQuickTimeObject& o, int* p) { return o.Seek(2.5, p); },
         {"movie.G1082()", "movie.P1081(i1500)"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pszName);
        CRecordingControl control;
        // Every getter answers 600, which the seek case reads as the movie's time scale: 2.5
        // seconds times 600 gives the 1500 units it puts.
        control.answer = CDispatchValue::Int(600);
        CKivoraQuickTimeObject qt;
        int nStatus = -1;
        // Without a control the operation fails with kStatusQuickTimeNoControl. With a control but
        // no movie it fails with kStatusQuickTimeNoMovie. Neither case makes a call.
        EXPECT_FALSE(test.pfnRun(qt, &nStatus));
        EXPECT_EQ(nStatus, kStatusQuickTimeNoControl);
        qt.AttachControl(&control);
        EXPECT_FALSE(test.pfnRun(qt, &nStatus));
        EXPECT_EQ(nStatus, kStatusQuickTimeNoMovie);
        EXPECT_TRUE(control.calls.empty());
        control.bMovie = true;
        EXPECT_TRUE(test.pfnRun(qt, &nStatus));
        EXPECT_EQ(nStatus, 0);
        EXPECT_EQ(control.calls, test.calls);
        // The refused set covers the dispids used by all five operations, so each case's last run
        // fails with kStatusControlCallFailed.
        control.refused = {kMoviePlay, kMoviePause, kMovieVolume, kMovieMute, kMovieTime};
        EXPECT_FALSE(test.pfnRun(qt, &nStatus));
        EXPECT_EQ(nStatus, kStatusControlCallFailed);
    }
}

TEST(HostedMediaObjects, QuickTimeTimesAreSecondsOfTheMoviesTimeScale)
{
    CRecordingControl control;
    control.bMovie = true;
    CKivoraQuickTimeObject qt;
    qt.AttachControl(&control);
    int nStatus = -1;
    control.answer = CDispatchValue::Int(600);
    // The single getter answer serves as both duration and time scale, so 600 over 600 gives a
    // length of 1.0 second.
    EXPECT_DOUBLE_EQ(qt.GetLength(&nStatus), 1.0);
    control.answer = CDispatchValue::Int(0);  // a movie without a time scale has no length
    EXPECT_DOUBLE_EQ(qt.GetLength(&nStatus), 0.0);
    // A time scale of 0 gives a length of 0.0 and still a status of 0.
    EXPECT_EQ(nStatus, 0);
    // 1e12 seconds times 600 is 6e14 units, far more than the integer the seek's put carries, so
    // the seek fails with the call-failed status.
    control.answer = CDispatchValue::Int(600);
    EXPECT_FALSE(qt.Seek(1e12, &nStatus));  // beyond what the movie's units hold
    EXPECT_EQ(nStatus, kStatusControlCallFailed);
    // With the time-scale getter refused, the current position reads 0.0 and the status reports
    // the failed call.
    control.refused = {kMovieTimeScale};
    EXPECT_DOUBLE_EQ(qt.GetCurrentPos(&nStatus), 0.0);
    EXPECT_EQ(nStatus, kStatusControlCallFailed);
}

TEST(HostedMediaObjects, QuickTimeLoadOpensTheFileAttachesTheMovieAndListens)
{
    CRecordingControl control;
    CKivoraQuickTimeObject qt;
    qt.AttachControl(&control);
    int nStatus = -1;
    // With both flags true, the load makes three movie calls after adding the two listeners. The
    // second load, with both flags false, makes none of them.
    EXPECT_TRUE(qt.LoadMovie("m.mov", true, true, &nStatus));
    EXPECT_EQ(nStatus, 0);
    EXPECT_EQ(qt.m_strMovieFile, "m.mov");
    // Detach comes before setting the file and attach after it. Two listeners are then added with
    // the class and ids shown.
    const Calls expected = {"detach", "P52(s'm.mov')", "attach", "listen 1937006964 1918989413",
                            "listen 1937006964 1835363940", "movie.P1012(b1)", "movie.M10023(d1)",
                            "movie.P1049(b1)"};
    EXPECT_EQ(control.calls, expected);

    // A file the control cannot open: no movie, false with status 0.
    control.calls.clear();
    // The attach now finds no movie, so the load stops right after it, with no listeners and no
    // movie calls.
    control.bMovieOffered = false;
    EXPECT_FALSE(qt.LoadMovie("bad.mov", false, false, &nStatus));
    EXPECT_EQ(nStatus, 0);
    // The autostart flag passed to the load is stored even though no movie came.
    EXPECT_FALSE(qt.m_bAutostart);
    EXPECT_EQ(control.calls, (Calls{"detach", "P52(s'bad.mov')", "attach"}));

    // A refused open: 1115.
    control.refused = {kQtURL};
    // Refusing the open call, P52 (kQtURL), makes the load fail with kStatusControlCallFailed.
    EXPECT_FALSE(qt.LoadMovie("c.mov", false, false, &nStatus));
    EXPECT_EQ(nStatus, kStatusControlCallFailed);
}

TEST(HostedMediaObjects, QuickTimeSettersStoreAndReachALiveControl)
{
    CRecordingControl control;
    CKivoraQuickTimeObject qt;
    // Without a control the setter only stores its value, and a sizing of 0 is stored as 2.
    EXPECT_EQ(qt.SetFullScreenSizing(0), 0);
    EXPECT_EQ(qt.m_nFullScreenSizing, 2);
    qt.AttachControl(&control);
    EXPECT_EQ(qt.SetFullScreenFlags(7), 0);
    EXPECT_EQ(qt.SetFullScreenSizing(3), 0);
    EXPECT_EQ(qt.SetFullScreenOption(5), 0);
    // Switching full screen on makes two calls, an integer put of 4 and then a boolean put, after
    // the three values set before it.
    EXPECT_EQ(qt.SetFullScreen(true), 0);
    EXPECT_EQ(qt.SetShowControls(true), 0);
    EXPECT_EQ(control.calls, (Calls{"P23(i7)", "P51(i3)", "P50(i5)", "P21(i4)", "P18(b1)", "P12(b1)"}));
    control.refused = {kQtSizing};
    // With the sizing call refused, switching full screen off fails, yet the stored flag still
    // becomes false.
    EXPECT_EQ(qt.SetFullScreen(false), kStatusControlCallFailed);
    EXPECT_FALSE(qt.m_bFullScreen);
    // Out-of-range values are replaced: a sizing mode of 9 is stored as 1, and a border style of 9
    // as 2.
    qt.SetSizingMode(9);
    qt.SetBorderStyle(9);
    EXPECT_EQ(qt.m_nSizingMode, 1);
    EXPECT_EQ(qt.m_nBorderStyle, 2);
}

// Names go into the prefixes escaped; the modifiers and numbers as Lua values.
TEST(HostedMediaObjects, QuickTimeEventPrefixesEscapeTheNameAndSpellTheModifiers)
{
    CKivoraQuickTimeObject qt;
    qt.m_strObjectName = "Movie \"1\"\nx";
    // The quotes and the newline in the name are escaped as \" and \n inside the Lua string, and
    // the rate prints with six decimals.
    EXPECT_EQ(qt.RateChangePrefix(1.5).GetText(), "local this=\"Movie \\\"1\\\"\\nx\"; local e_Rate=1.500000;");
    // An infinite rate is written as 0.000000 instead.
    EXPECT_EQ(qt.RateChangePrefix(std::numeric_limits<double>::infinity()).GetText(), "local this=\"Movie \\\"1\\\"\\nx\"; local e_Rate=0.000000;");
    EXPECT_EQ(qt.ErrorPrefix(-32768, 3).GetText(),
              "local this=\"Movie \\\"1\\\"\\nx\";local e_ErrorCode=-32768;local e_ErrorOrigin=3");
    qt.m_strObjectName = "M";
    // Button 1 with modifiers 5 is spelled as ctrl false, alt true and shift true. The
    // object-relative and the other coordinates follow as given, negatives included.
    EXPECT_EQ(qt.MousePrefix(1, 5, 10, -2, 110, 98).GetText(),
              "local this=\"M\";local e_Button=1;local e_Modifiers = {};e_Modifiers.ctrl=false;"
              "e_Modifiers.alt=true;e_Modifiers.shift=true;local e_XObject=10;local e_YObject=-2;local e_X=110;"
              "local e_Y=98;");
}

}  // namespace
