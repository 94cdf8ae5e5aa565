// The routing of hosted controls' events: the control-ID ranges choose the kind's entry point,
// the arguments arrive converted in natural order, and nothing thrown by an entry point escapes.
// The entry points are this test's own, recording what reaches them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ControlEventSinks.h"

namespace {

// One record per call that reaches an entry point: kind says which of the three entry points at
// the end of the file was called, and texts and ints hold every argument read both ways, by index.
struct Routed {
    std::string kind;
    UINT nControlID;
    DISPID dispid;
    std::vector<std::string> texts;
    std::vector<long> ints;
};
// Filled by Record. It is cleared in SetUp and again for each routing case, so each check sees
// only the calls it caused.
std::vector<Routed> g_routed;
// When set, Record throws after recording, so a test can see both that the call arrived and that
// the throw did not escape RouteControlEvent.
bool g_bThrow = false;

// Reads GetText(i) and GetInt(i) for every index below GetCount, so each test can compare both
// conversions of the same argument. It pushes the record before any throw, so a failing call still
// leaves its entry.
void Record(const char* pszKind, UINT nControlID, DISPID dispid, const CControlEventArgs& args)
{
    Routed routed{pszKind, nControlID, dispid, {}, {}};
    for (int i = 0; i < args.GetCount(); ++i) {
        routed.texts.push_back(static_cast<const char*>(args.GetText(i)));
        routed.ints.push_back(args.GetInt(i));
    }
    g_routed.push_back(routed);
    if (g_bThrow)
        throw std::runtime_error("entry point failed");
}

// The context is passed through untouched; no test reads the document.
alignas(16) unsigned char g_docStorage[16];
CControlEventContext Context()
{
    return CControlEventContext{*reinterpret_cast<CRuntimeDoc*>(g_docStorage),
                                *reinterpret_cast<CObjectHost*>(g_docStorage), nullptr};
}

// Owns the VARIANTs it is given and clears them on destruction, which frees the BSTRs that Text
// allocates. VariantClear on a VT_BYREF entry does not free what it points to, so by-reference
// targets stay the caller's to free.
class VariantArgs {
public:
    // Stores the arguments last first, as a dispatch call does.
    explicit VariantArgs(std::vector<VARIANT> natural) : m_args(natural.rbegin(), natural.rend()) {}
    ~VariantArgs()
    {
        for (VARIANT& v : m_args)
            ::VariantClear(&v);
    }
    DISPPARAMS* Params()
    {
        // No named arguments. cArgs is the count, so six arguments give cArgs 6 with rgvarg[0]
        // holding the last natural argument. The pointer is valid only while this object lives.
        m_params = DISPPARAMS{m_args.data(), nullptr, static_cast<UINT>(m_args.size()), 0};
        return &m_params;
    }

private:
    std::vector<VARIANT> m_args;
    DISPPARAMS m_params{};
};

// The returned VARIANT owns a fresh BSTR. It is freed either by VariantArgs' destructor or by the
// caller.
VARIANT Text(const wchar_t* pwsz)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = ::SysAllocString(pwsz);
    return v;
}

VARIANT Long(long n)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

class ControlEventRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_routed.clear();
        g_bThrow = false;
    }
};

// The cases sit on both edges of each range, each 200 IDs wide: 3000–3199 go to flash, 3200–3399
// to web and 5600–5799 to quicktime. 2999, 3400, 5599 and 5800 reach no entry point.
TEST_F(ControlEventRouting, TheControlIDRangeChoosesTheKind)
{
    struct Case {
        UINT nControlID;
        const char* pszKind;  // null: dropped
    };
    const Case cases[] = {
        {2999, nullptr}, {3000, "flash"}, {3199, "flash"}, {3200, "web"}, {3399, "web"},
        {3400, nullptr}, {5599, nullptr}, {5600, "quicktime"}, {5799, "quicktime"}, {5800, nullptr},
    };
    for (const Case& c : cases) {
        g_routed.clear();
        // Zero arguments, so only the control ID and the dispid are checked here.
        DISPPARAMS none{};
        RouteControlEvent(Context(), c.nControlID, 7, &none);
        if (c.pszKind == nullptr) {
            EXPECT_TRUE(g_routed.empty()) << c.nControlID;
            continue;
        }
        ASSERT_EQ(g_routed.size(), 1u) << c.nControlID;
        EXPECT_EQ(g_routed[0].kind, c.pszKind);
        EXPECT_EQ(g_routed[0].nControlID, c.nControlID);
        EXPECT_EQ(g_routed[0].dispid, 7);
    }
}

// Traced per argument as text and int: "cmd" gives "cmd" and 0, -3 gives "-3" and -3, 2.5 gives
// "2.5" and 2 (truncated), and "12" gives "12" and 12. The URL, passed by reference to a BSTR
// VARIANT, arrives narrowed with 0 as its int. The by-reference VARIANT_TRUE gives "1" and 1.
TEST_F(ControlEventRouting, ArgumentsArriveConvertedInNaturalOrder)
{
    VARIANT_BOOL bCancel = VARIANT_TRUE;
    VARIANT byRef;
    ::VariantInit(&byRef);
    byRef.vt = VT_BOOL | VT_BYREF;
    byRef.pboolVal = &bCancel;
    BSTR bstrUrl = ::SysAllocString(L"file:///C:/caf\u00E9.html");
    VARIANT urlRef;
    ::VariantInit(&urlRef);
    urlRef.vt = VT_VARIANT | VT_BYREF;
    // url is made as a BSTR VARIANT and then has its placeholder string freed and swapped for
    // bstrUrl, so url alone owns the URL string.
    VARIANT url = Text(L"");
    ::SysFreeString(url.bstrVal);
    url.bstrVal = bstrUrl;
    urlRef.pvarVal = &url;
    VARIANT real;
    ::VariantInit(&real);
    real.vt = VT_R8;
    real.dblVal = 2.5;
    {
        VariantArgs args({Text(L"cmd"), Long(-3), real, Text(L"12"), urlRef, byRef});
        RouteControlEvent(Context(), 3200, 250, args.Params());
    }
    ::VariantClear(&url);
    ASSERT_EQ(g_routed.size(), 1u);
    EXPECT_EQ(g_routed[0].texts, (std::vector<std::string>{"cmd", "-3", "2.5", "12", "file:///C:/caf\xE9.html", "1"}));
    EXPECT_EQ(g_routed[0].ints, (std::vector<long>{0, -3, 2, 12, 0, 1}));
}

// Every entry point throws here. Both calls must still return normally, and each must record once.
// A null DISPPARAMS reads as zero arguments, and an out-of-range index, above or below, reads 0 or
// "".
TEST_F(ControlEventRouting, MissingArgumentsReadEmptyAndFailuresStayInside)
{
    g_bThrow = true;
    VariantArgs args({Long(1)});
    EXPECT_NO_THROW(RouteControlEvent(Context(), 5600, 1, args.Params()));
    EXPECT_NO_THROW(RouteControlEvent(Context(), 3000, 150, nullptr));
    ASSERT_EQ(g_routed.size(), 2u);
    EXPECT_TRUE(g_routed[1].texts.empty());
    CControlEventArgs none;
    EXPECT_EQ(none.GetInt(3), 0);
    EXPECT_STREQ(none.GetText(-1), "");
}

}  // namespace

// Defined outside the anonymous namespace, so they have external linkage and are the entry points
// RouteControlEvent calls in this test.
void RouteFlashEvent(const CControlEventContext&, UINT nControlID, DISPID dispid, const CControlEventArgs& args)
{
    Record("flash", nControlID, dispid, args);
}

void RouteWebEvent(const CControlEventContext&, UINT nControlID, DISPID dispid, const CControlEventArgs& args)
{
    Record("web", nControlID, dispid, args);
}

void RouteQuickTimeEvent(const CControlEventContext&, UINT nControlID, DISPID dispid, const CControlEventArgs& args)
{
    Record("quicktime", nControlID, dispid, args);
}

void RouteQuickTimeMovieEnd(const CControlEventContext&, UINT, long) {}
