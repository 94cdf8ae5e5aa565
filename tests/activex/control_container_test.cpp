// The ActiveX container against the generic test control (GenericTestControl.dll, registered by
// the fixture): creation and in-place activation on the given rectangle, the window operations,
// the paint into a given device context, calls by dispatch ID and their failures, events to the
// parent's handler, the site manager.
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

#include <string>

#include "platform/activex/controlcontainer.h"
#include "platform/activex/controlsite.h"
#include "platform/activex/controlwnd.h"
#include "platform/activex/occmanager.h"
#include "tests/activex/ControlHostWindow.h"
#include "tests/activex/GenericTestControl.h"

namespace {

namespace gc = generic_control;

// The child ID every test gives the wrapper; the event test expects events to reach the host
// carrying this ID.
constexpr UINT kControlID = 3001;

class OleEnvironment : public ::testing::Environment {
public:
    // OLE is initialised once on the test thread before any test creates a control, and
    // uninitialised after the last test, so every test runs in the same apartment.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr))); }
    void TearDown() override { ::OleUninitialize(); }
};
// Google Test takes ownership of the environment; the pointer is kept only so the registration
// runs during static initialisation, before the tests run.
const auto* const g_pOle = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

// Sets the test controls' failure switch for one test.
class FailureSwitch {
public:
    // The test control reads this variable at each creation and each call, so the switch covers
    // exactly the calls made while this object lives. A null value deletes the variable, so
    // leaving the scope turns the switch off.
    explicit FailureSwitch(const char* pszList) { ::SetEnvironmentVariableA("KIVORA_TEST_CONTROL_FAIL", pszList); }
    ~FailureSwitch() { ::SetEnvironmentVariableA("KIVORA_TEST_CONTROL_FAIL", nullptr); }
};

HWND ControlWindowOf(const COleControlWnd& wnd)
{
    // FindWindowExA searches only direct children of the wrapper, by the window class the test
    // controls use; the result is null when the control made no window of its own.
    return ::FindWindowExA(wnd.GetSafeHwnd(), nullptr, "KivoraTestControl", nullptr);
}

// GetWindowRect gives screen coordinates; MapWindowPoints with a null source converts both corners
// (the RECT read as two POINTs) into the parent's client coordinates. A wrapper created at (10,
// 20, 210, 170) therefore reads back those same numbers.
RECT WindowRectInParent(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

SIZE ClientSize(HWND hWnd)
{
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    // A client rectangle starts at (0, 0), so its right and bottom edges are the width and the
    // height.
    return SIZE{rc.right, rc.bottom};
}

class ControlContainer : public ::testing::Test {
protected:
    // The rectangle is 200 x 150 in the host's client coordinates. A failed assertion here ends
    // only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test. The create
    // result is printed in hex because it is an HRESULT.
    void Create(COleControlWnd& wnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, REFCLSID clsid = gc::kClsid)
    {
        const RECT rect{10, 20, 210, 170};
        ASSERT_TRUE(wnd.CreateControl(clsid, "TestWindow", dwStyle, rect, &host, kControlID))
            << std::hex << wnd.GetCreateResult();
    }

    // Each test gets a fresh host window, so its recorded events and its onEvent handler start
    // empty.
    CControlHostWindow host;
};

TEST_F(ControlContainer, CreationActivatesTheControlInPlaceOnTheRectangle)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    ASSERT_TRUE(wnd.IsWindow());
    EXPECT_EQ(::GetParent(wnd.GetSafeHwnd()), host.GetSafeHwnd());
    EXPECT_EQ(wnd.GetDlgCtrlID(), static_cast<int>(kControlID));
    const RECT rc = WindowRectInParent(wnd.GetSafeHwnd());
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right, 210);
    EXPECT_EQ(rc.bottom, 170);
    EXPECT_TRUE(::IsWindowVisible(wnd.GetSafeHwnd()));

    // The control's window fills the wrapper's client area: 210 - 10 = 200 wide and 170 - 20 = 150
    // high.
    HWND hWndControl = ControlWindowOf(wnd);
    ASSERT_NE(hWndControl, nullptr) << "the control made no window in its host";
    EXPECT_TRUE(::IsWindowVisible(hWndControl));
    const SIZE size = ClientSize(hWndControl);
    EXPECT_EQ(size.cx, 200);
    EXPECT_EQ(size.cy, 150);
    EXPECT_NE(wnd.GetControlUnknown(), nullptr);
}

TEST_F(ControlContainer, TheStyleDecidesVisibilityAndEnabledState)
{
    struct Case {
        DWORD dwStyle;
        bool bVisible;
        bool bEnabled;
    };
    const Case cases[] = {
        {WS_CHILD | WS_VISIBLE, true, true},
        {WS_CHILD, false, true},
        {WS_CHILD | WS_VISIBLE | WS_DISABLED, true, false},
    };
    // Each iteration creates its own wrapper and destroys it at the end of the loop body. Without
    // WS_VISIBLE the wrapper starts hidden; WS_DISABLED leaves it visible but disabled.
    for (const Case& c : cases) {
        COleControlWnd wnd;
        ASSERT_NO_FATAL_FAILURE(Create(wnd, c.dwStyle));
        EXPECT_EQ(::IsWindowVisible(wnd.GetSafeHwnd()) != FALSE, c.bVisible) << std::hex << c.dwStyle;
        EXPECT_EQ(::IsWindowEnabled(wnd.GetSafeHwnd()) != FALSE, c.bEnabled) << std::hex << c.dwStyle;
    }
}

TEST_F(ControlContainer, TheControlFollowsMovesShowsAndGoesWithItsWindow)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    HWND hWndControl = ControlWindowOf(wnd);
    ASSERT_NE(hWndControl, nullptr);

    // The control's window must follow the new size of 100 x 80, and hiding the wrapper must hide
    // it too.
    wnd.MoveWindow(50, 60, 100, 80);
    const RECT rc = WindowRectInParent(wnd.GetSafeHwnd());
    EXPECT_EQ(rc.left, 50);
    EXPECT_EQ(rc.top, 60);
    const SIZE size = ClientSize(hWndControl);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 80);

    wnd.ShowWindow(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(hWndControl));
    wnd.ShowWindow(SW_SHOW);
    EXPECT_TRUE(::IsWindowVisible(hWndControl));

    // Destroying the wrapper must also destroy the control's window and release the control,
    // leaving the host with no child window.
    wnd.DestroyWindow();
    EXPECT_FALSE(wnd.IsWindow());
    EXPECT_FALSE(::IsWindow(hWndControl));
    EXPECT_EQ(wnd.GetControlUnknown(), nullptr);
    EXPECT_EQ(::GetWindow(host.GetSafeHwnd(), GW_CHILD), nullptr);
}

// The generic control's colour (GenericTestControl.cpp).
constexpr COLORREF kGenericFill = RGB(40, 80, 160);

TEST_F(ControlContainer, APaintIntoAGivenDeviceContextDrawsTheControlThere)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    // A white picture larger than the control, whose origin puts the control's corner at (5, 7).
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 260, 200);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    RECT all{0, 0, 260, 200};
    ::FillRect(hMemory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetWindowOrgEx(hMemory, -5, -7, nullptr);
    // The device context travels in wParam; the test control paints into it instead of calling
    // BeginPaint.
    wnd.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(hMemory), 0);
    ::SetWindowOrgEx(hMemory, 0, 0, nullptr);
    // The control is 200 x 150.
    EXPECT_EQ(::GetPixel(hMemory, 5, 7), kGenericFill);
    // The origin is reset before reading, so these are device pixels. The 200 x 150 control covers
    // x 5..204 and y 7..156, so (204, 156) is its last pixel, and (4, 7), (205, 156) and (204,
    // 157) lie just outside it.
    EXPECT_EQ(::GetPixel(hMemory, 204, 156), kGenericFill);
    EXPECT_EQ(::GetPixel(hMemory, 4, 7), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(hMemory, 205, 156), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(hMemory, 204, 157), RGB(255, 255, 255));
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
}

TEST_F(ControlContainer, PropertiesAndMethodsGoByDispatchID)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    CString strText;
    // "hello" and 42 are the generic class's initial values. The text with byte 0xE9 checks that
    // an ANSI string survives the round trip through a BSTR.
    wnd.GetProperty(gc::kText, VT_BSTR, &strText);
    EXPECT_STREQ(strText, "hello");
    wnd.SetProperty(gc::kText, VT_BSTR, "w\xE9lt");  // an ANSI text with a character above 127
    wnd.GetProperty(gc::kText, VT_BSTR, &strText);
    EXPECT_STREQ(strText, "w\xE9lt");

    long nNumber = 0;
    wnd.GetProperty(gc::kNumber, VT_I4, &nNumber);
    EXPECT_EQ(nNumber, 42);
    wnd.SetProperty(gc::kNumber, VT_I4, 7L);
    short nShort = 0;
    // The value was stored as VT_I4 and is read back as VT_I2, so the result type is converted on
    // the way out.
    wnd.GetProperty(gc::kNumber, VT_I2, &nShort);
    EXPECT_EQ(nShort, 7);

    static const BYTE parms[] = VTS_I4 VTS_I4;
    long nSum = 0;
    wnd.InvokeHelper(gc::kAdd, DISPATCH_METHOD, VT_I4, &nSum, parms, 2L, 3L);
    EXPECT_EQ(nSum, 5);

    VARIANT args[2];
    for (VARIANT& v : args) {
        ::VariantInit(&v);
        v.vt = VT_I4;
    }
    args[0].lVal = 40;
    args[1].lVal = 2;
    VARIANT result;
    // Addition gives 42 whichever way round the two arguments arrive, so this checks the count and
    // the sum, not the order.
    wnd.InvokeVariants(gc::kAdd, DISPATCH_METHOD, &result, args, 2);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 42);
    ::VariantClear(&result);
}

TEST_F(ControlContainer, TheSiteGivesTheAmbientProperties)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    BOOL bUserMode = FALSE;
    // The control answers these methods from its site's ambient properties. The display name is
    // the window name Create passed, "TestWindow".
    wnd.InvokeHelper(gc::kUserMode, DISPATCH_METHOD, VT_BOOL, &bUserMode, nullptr);
    EXPECT_TRUE(bUserMode);
    CString strName;
    wnd.InvokeHelper(gc::kDisplayName, DISPATCH_METHOD, VT_BSTR, &strName, nullptr);
    EXPECT_STREQ(strName, "TestWindow");
}

TEST_F(ControlContainer, FailedCallsThrowTheDispatchExceptionWithTheStatus)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    {
        // The entry names class "Generic" and dispatch ID 8, the ID that kBroken must call for the
        // test to throw. The expected code 1001 and source "Generic" come from the control's
        // exception information.
        FailureSwitch fail("Generic.8");
        try {
            wnd.InvokeHelper(gc::kBroken, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
            ADD_FAILURE() << "no exception";
        } catch (const COleDispatchException& e) {
            EXPECT_EQ(e.m_scError, DISP_E_EXCEPTION);
            EXPECT_EQ(e.m_wCode, 1001);
            EXPECT_STREQ(e.m_strDescription, "test failure");
            EXPECT_STREQ(e.m_strSource, "Generic");
        }
    }
    // Outside the block the switch is gone, so this call must return without throwing.
    wnd.InvokeHelper(gc::kBroken, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);  // the switch is off again

    try {
        // 99 is expected to be absent from the generic control's member table.
        wnd.InvokeHelper(99, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const COleDispatchException& e) {
        EXPECT_EQ(e.m_scError, DISP_E_MEMBERNOTFOUND);
    }
    // A result that does not convert to the asked type.
    wnd.SetProperty(gc::kText, VT_BSTR, "not a number");
    long n = 0;
    // The stored text cannot convert to VT_I4, and the wrapper must report that as a dispatch
    // exception.
    EXPECT_THROW(wnd.GetProperty(gc::kText, VT_I4, &n), COleDispatchException);

    COleControlWnd none;
    // A wrapper that was never created has no control, and a call on it is expected to throw
    // rather than crash.
    EXPECT_THROW(none.GetProperty(gc::kText, VT_I4, &n), COleDispatchException);
}

TEST_F(ControlContainer, EventsReachTheParentWithTheControlIDAndArguments)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    static const BYTE parms[] = VTS_I4 VTS_BSTR VTS_I4;
    // kFire's first argument is the dispatch ID of the event to raise (150) and the rest are its
    // arguments. The host records arguments as text, so 7L arrives as "7".
    wnd.InvokeHelper(gc::kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 150L, "cmd", 7L);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].nControlID, kControlID);
    EXPECT_EQ(host.events[0].dispid, 150);
    EXPECT_EQ(host.events[0].args, (std::vector<std::string>{"cmd", "7"}));

    static const BYTE laterParms[] = VTS_I4 VTS_I4 VTS_BSTR;
    // Here the arguments are a delay of 10 ms, event ID 197 and one argument. The event is fired
    // from the control window's timer, so it only arrives while messages are pumped, within at
    // most 5000 ms.
    wnd.InvokeHelper(gc::kFireLater, DISPATCH_METHOD, VT_EMPTY, nullptr, laterParms, 10L, 197L, "later");
    EXPECT_EQ(host.events.size(), 1u);  // not yet: it comes from the message loop
    ASSERT_TRUE(PumpUntil([&] { return host.events.size() == 2; }, 5000));
    EXPECT_EQ(host.events[1].dispid, 197);
    EXPECT_EQ(host.events[1].args, (std::vector<std::string>{"later"}));
}

// A wrapper that knows the source interface of a control that does not tell it.
class CNoClassInfoWnd : public COleControlWnd {
protected:
    // This class answers no IProvideClassInfo2, so only an override that names its source
    // interface lets the wrapper connect to its events.
    const IID* GetEventIID() const override { return &gc::kNoClassInfoEventsIid; }
};

TEST_F(ControlContainer, AControlWithoutClassInfoSendsEventsToAWrapperThatNamesTheInterface)
{
    static const BYTE parms[] = VTS_I4;
    COleControlWnd plain;
    ASSERT_NO_FATAL_FAILURE(Create(plain, WS_CHILD | WS_VISIBLE, gc::kNoClassInfoClsid));
    plain.InvokeHelper(gc::kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 1L);
    // host.events accumulates across both wrappers, so the single event later proves that the
    // plain wrapper delivered none.
    EXPECT_TRUE(host.events.empty());

    CNoClassInfoWnd wrapper;
    ASSERT_NO_FATAL_FAILURE(Create(wrapper, WS_CHILD | WS_VISIBLE, gc::kNoClassInfoClsid));
    wrapper.InvokeHelper(gc::kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 2L);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].dispid, 2);
}

TEST_F(ControlContainer, NoEventArrivesFromADestroyedControl)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    IDispatch* pDispatch = nullptr;
    // This reference keeps the control object alive after DestroyWindow. Invoke must still
    // succeed, but the event must reach no one because the host is gone with the window.
    ASSERT_TRUE(SUCCEEDED(
        wnd.GetControlUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch))));
    wnd.DestroyWindow();

    // The control object outlives its window here; what it fires now reaches no one.
    VARIANT arg;
    ::VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = 150;
    DISPPARAMS params{&arg, nullptr, 1, 0};
    EXPECT_EQ(pDispatch->Invoke(gc::kFire, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                                nullptr),
              S_OK);
    pDispatch->Release();
    EXPECT_TRUE(host.events.empty());
}

TEST_F(ControlContainer, AHandlerMayDestroyTheControlDuringItsEvent)
{
    auto* pWnd = new COleControlWnd;
    ASSERT_NO_FATAL_FAILURE(Create(*pWnd));
    // pWnd is captured by reference, so the null written inside the handler is seen after
    // InvokeHelper returns. The wrapper is deleted while its own call into the control is still on
    // the stack.
    host.onEvent = [&] {
        delete pWnd;  // as a script that deletes the object would
        pWnd = nullptr;
    };
    static const BYTE parms[] = VTS_I4;
    pWnd->InvokeHelper(gc::kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 150L);
    EXPECT_EQ(pWnd, nullptr);
    EXPECT_EQ(host.events.size(), 1u);
    EXPECT_EQ(::GetWindow(host.GetSafeHwnd(), GW_CHILD), nullptr);
}

TEST_F(ControlContainer, AFailedCreationLeavesNothingBehind)
{
    struct Case {
        const char* pszFail;
        CLSID clsid;
        HRESULT hr;
    };
    // {6B0B2D0E-0000-4000-8000-000000000001}: no such class.
    const CLSID kMissing = {0x6B0B2D0E, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
    const Case cases[] = {
        {"", kMissing, REGDB_E_CLASSNOTREG},
        {"Generic.create", gc::kClsid, E_FAIL},
    };
    for (const Case& c : cases) {
        FailureSwitch fail(c.pszFail);
        COleControlWnd wnd;
        const RECT rect{0, 0, 100, 100};
        // Either way the wrapper must keep the status and leave no window, no control and no child
        // of the host.
        EXPECT_FALSE(wnd.CreateControl(c.clsid, "Missing", WS_CHILD | WS_VISIBLE, rect, &host, kControlID));
        EXPECT_EQ(wnd.GetCreateResult(), c.hr);
        EXPECT_FALSE(wnd.IsWindow());
        EXPECT_EQ(wnd.GetControlUnknown(), nullptr);
        EXPECT_EQ(::GetWindow(host.GetSafeHwnd(), GW_CHILD), nullptr);
    }
}

TEST_F(ControlContainer, KeysGoToTheActiveControl)
{
    COleControlWnd wnd;
    ASSERT_NO_FATAL_FAILURE(Create(wnd));
    // The generic control takes F5 and declines 'A', so TranslateAccelerator must report each
    // answer.
    MSG msg{ControlWindowOf(wnd), WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
    EXPECT_TRUE(wnd.TranslateAccelerator(&msg));  // the test control takes F5
    msg.wParam = 'A';
    EXPECT_FALSE(wnd.TranslateAccelerator(&msg));
}

// A site answering one more interface, made by a manager that records its containers.
const IID kExtraIid = {0x0C5BD7A1, 0x3C3E, 0x4E3D, {0x9B, 0x51, 0x1D, 0x55, 0x3B, 0xD0, 0x70, 0x11}};

class CExtraSite : public COleControlSite {
public:
    using COleControlSite::COleControlSite;

protected:
    // Answers kExtraIid with the site's IOleClientSite pointer and adds a reference so the
    // caller's Release balances it; every other ID goes to the base class.
    HRESULT QueryExtraInterface(REFIID iid, void** ppvObj) override
    {
        if (iid != kExtraIid)
            return COleControlSite::QueryExtraInterface(iid, ppvObj);
        *ppvObj = static_cast<IOleClientSite*>(this);
        ExternalAddRef();
        return S_OK;
    }
};

class CRecordingManager : public COccManager {
public:
    // Called for each site a container needs. It records the container's window and returns the
    // site that answers kExtraIid.
    COleControlSite* CreateSite(COleControlContainer* pCtrlCont) override
    {
        containers.push_back(pCtrlCont->GetWindow());
        return new CExtraSite(pCtrlCont);
    }
    std::vector<HWND> containers;
};

TEST_F(ControlContainer, TheEnabledManagerMakesTheSites)
{
    CRecordingManager manager;
    // The manager is installed globally and lives on this stack frame. The inner block destroys
    // the wrapper and its site first, and the manager is uninstalled before it goes out of scope.
    AfxEnableControlContainer(&manager);
    {
        COleControlWnd wnd;
        ASSERT_NO_FATAL_FAILURE(Create(wnd));
        ASSERT_EQ(manager.containers.size(), 1u);
        EXPECT_EQ(manager.containers[0], host.GetSafeHwnd());
        IUnknown* pExtra = nullptr;
        ASSERT_EQ(wnd.GetControlSite()->QueryInterface(kExtraIid, reinterpret_cast<void**>(&pExtra)), S_OK);
        pExtra->Release();
        IUnknown* pService = nullptr;
        IServiceProvider* pProvider = nullptr;
        ASSERT_EQ(wnd.GetControlSite()->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&pProvider)),
                  S_OK);
        // kExtraIid is an interface of the site but is not offered as a service, so QueryService
        // must refuse it.
        EXPECT_EQ(pProvider->QueryService(kExtraIid, IID_IUnknown, reinterpret_cast<void**>(&pService)),
                  E_NOINTERFACE);
        pProvider->Release();
    }
    AfxEnableControlContainer(nullptr);
    // Passing null must restore a manager of the base COccManager type.
    EXPECT_EQ(typeid(*AfxGetOccManager()), typeid(COccManager));
}

}  // namespace
