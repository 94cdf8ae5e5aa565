// The theme helper under Wine: with the system's theme library its calls reach the library;
// without the library, or with a library that lacks the functions, they fall back.
#include <windows.h>

#include <gtest/gtest.h>

#include "util/KoThemeHelperST.h"

namespace {

class CTestThemeHelper : public CKoThemeHelperST {
public:
    explicit CTestThemeHelper(LPCSTR pszLibrary) : CKoThemeHelperST(pszLibrary) {}
};

// Every call of the helper on a null theme, as its result codes.
struct Results {
    HRESULT partSize, themeInt, margins, textExtent, background, text, close;
    BOOL transparent;
};

Results CallAll(CKoThemeHelperST& helper)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    SIZE size{};
    int nValue = 0;
    MARGINS margins{};
    RECT extent{}, rect{0, 0, 20, 20};
    Results results{
        helper.GetThemePartSize(nullptr, CKoThemeHelperST::kPopupItemPart, &size),
        helper.GetThemeInt(nullptr, CKoThemeHelperST::kPopupItemPart, &nValue),
        helper.GetThemeMargins(nullptr, CKoThemeHelperST::kPopupItemPart, &margins),
        helper.GetThemeTextExtent(nullptr, hDC, "Open", &extent),
        helper.DrawThemeBackground(nullptr, nullptr, hDC, 1, 1, &rect, nullptr),
        helper.DrawThemeText(nullptr, hDC, 1, 1, "Open", -1, 0, 0, &rect),
        helper.CloseThemeData(nullptr),
        helper.IsThemeBackgroundPartiallyTransparent(nullptr, 1),
    };
    ::DeleteDC(hDC);
    return results;
}

TEST(ThemeHelper, FallsBackWithoutTheLibraryOrItsFunctions) {
    for (LPCSTR pszLibrary : {"kvnothere.dll", "kernel32.dll"}) {
        CTestThemeHelper helper(pszLibrary);
        const Results r = CallAll(helper);
        for (HRESULT hr : {r.partSize, r.themeInt, r.margins, r.textExtent, r.background, r.text,
                           r.close})
            EXPECT_EQ(hr, E_FAIL) << pszLibrary;
        EXPECT_FALSE(r.transparent);
        EXPECT_FALSE(helper.IsAppThemed());
        EXPECT_EQ(helper.OpenThemeData(nullptr, L"MENU"), nullptr);
    }
}

// The theme library answers a null theme itself, with its own error rather than the fallback.
TEST(ThemeHelper, ReachesTheSystemLibrary) {
    CKoThemeHelperST helper;
    ASSERT_TRUE(helper.IsThemeLibraryLoaded());
    const Results r = CallAll(helper);
    for (HRESULT hr : {r.partSize, r.themeInt, r.margins, r.textExtent, r.background, r.text})
        EXPECT_NE(hr, E_FAIL);
    EXPECT_FALSE(r.transparent);
}

} // namespace
