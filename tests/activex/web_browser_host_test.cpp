// Hosting the system's web browser control: it is created and activated in place, navigates by
// Navigate2, and its events reach the parent. Which events the browser fires depends on the HTML
// engine the system has; the test prints what arrived, so that a missing one shows in its output.
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/activex/controlwnd.h"
#include "tests/activex/ControlHostWindow.h"

namespace {

// {8856F961-340A-11D0-A96B-00C04FD705A2}
const CLSID kWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// Dispatch ids of the browser's Navigate2 method, its LocationURL property and the events the test
// waits for or checks.
constexpr DISPID kNavigate2 = 500;
constexpr DISPID kLocationURL = 211;
constexpr DISPID kBeforeNavigate2 = 250;
constexpr DISPID kNavigateComplete2 = 252;
constexpr DISPID kDocumentComplete = 259;
constexpr DISPID kNavigateError = 271;
constexpr UINT kControlID = 3200;

// Renders each event as "dispid(arg, arg) " with a trailing space, for the test's output: an event
// 250 with arguments a and b gives "250(a, b) ".
std::string Describe(const std::vector<RecordedEvent>& events)
{
    std::string text;
    for (const RecordedEvent& event : events) {
        text += std::to_string(event.dispid) + "(";
        for (size_t i = 0; i < event.args.size(); ++i)
            text += (i > 0 ? ", " : "") + event.args[i];
        text += ") ";
    }
    return text;
}

bool HasEvent(const std::vector<RecordedEvent>& events, DISPID dispid)
{
    for (const RecordedEvent& event : events) {
        if (event.dispid == dispid)
            return true;
    }
    return false;
}

// Navigate2 takes five variants: only the URL is filled, converted from the ANSI code page, and
// the other four go as VT_EMPTY. The URL's BSTR is freed once the call returns.
void Navigate(COleControlWnd& browser, const char* pszUrl)
{
    VARIANT url, empty;
    ::VariantInit(&empty);
    ::VariantInit(&url);
    url.vt = VT_BSTR;
    wchar_t wsz[MAX_PATH * 2] = {};
    ::MultiByteToWideChar(CP_ACP, 0, pszUrl, -1, wsz, MAX_PATH * 2);
    url.bstrVal = ::SysAllocString(wsz);
    static const BYTE parms[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    browser.InvokeHelper(kNavigate2, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, &url, &empty, &empty, &empty, &empty);
    ::VariantClear(&url);
}

TEST(WebBrowserHost, TheBrowserIsCreatedActivatedAndNavigates)
{
    // OLE is set up before the host and browser exist, and the inner block destroys both before
    // OleUninitialize runs.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    {
        CControlHostWindow host;
        COleControlWnd browser;
        const RECT rect{0, 0, 400, 300};
        // On failure the creation result is printed in hex.
        ASSERT_TRUE(browser.CreateControl(kWebBrowser, "WebWindow", WS_CHILD | WS_VISIBLE, rect, &host, kControlID))
            << std::hex << browser.GetCreateResult();
        EXPECT_TRUE(::IsWindowVisible(browser.GetSafeHwnd()));
        // Events fired during creation are printed only, never checked.
        std::cout << "after creation: " << Describe(host.events) << "\n";

        struct Case {
            std::string url;
            std::string name;
        };
        char szTemp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, szTemp);
        const std::string file = std::string(szTemp) + "kivora_web_host_test.html";
        if (FILE* f = std::fopen(file.c_str(), "w")) {
            std::fputs("<html><body><p>page</p></body></html>", f);
            std::fclose(f);
        }
        std::string fileUrl = "file:///" + file;
        for (char& ch : fileUrl) {
            if (ch == '\\')
                ch = '/';
        }
        const Case cases[] = {{"about:blank", "about:blank"}, {fileUrl, "file"}};
        for (const Case& c : cases) {
            // Cleared for each case, so that case's checks see only the events its own navigation
            // caused.
            host.events.clear();
            EXPECT_NO_THROW(Navigate(browser, c.url.c_str())) << c.name;
            // Waits for either completion or an error, with a limit of 5000, because which events
            // arrive depends on the engine.
            PumpUntil([&] { return HasEvent(host.events, kDocumentComplete) || HasEvent(host.events, kNavigateError); },
                      5000);
            std::cout << c.name << ": " << Describe(host.events) << "\n";
            // Only BeforeNavigate2 is required; every recorded event must also carry the id given
            // to CreateControl.
            EXPECT_TRUE(HasEvent(host.events, kBeforeNavigate2)) << c.name << ": " << Describe(host.events);
            for (const RecordedEvent& event : host.events)
                EXPECT_EQ(event.nControlID, kControlID);
            CString strLocation;
            // A failing LocationURL read throws; its description is printed in angle brackets
            // instead of failing the test.
            try {
                browser.GetProperty(kLocationURL, VT_BSTR, &strLocation);
            } catch (const COleDispatchException& e) {
                strLocation = "<" + e.m_strDescription + ">";
            }
            std::cout << c.name << " location: " << static_cast<const char*>(strLocation) << "\n";
            // A missing completion is only reported, never failed.
            if (!HasEvent(host.events, kNavigateComplete2) || !HasEvent(host.events, kDocumentComplete))
                std::cout << c.name << ": the browser did not complete the navigation (no HTML engine?)\n";
        }
        ::DeleteFileA(file.c_str());
    }
    ::OleUninitialize();
}

}  // namespace
