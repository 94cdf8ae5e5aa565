// The kit for test ActiveX controls: an in-process control server whose classes are described by
// tables. A control DLL is TestControlKit.cpp plus one source file that defines
// TestControlClasses(); the build function kivora_test_control (tests/activex/CMakeLists.txt)
// makes it, puts it in bin/test-controls and the registration fixture registers it for the
// current user.
//
// Each control is a windowed, in-place activated control whose window fills itself with the
// class's colour (into the device context a WM_PAINT carries in wParam, when it carries one):
// IOleObject, IOleInPlaceObject, IOleInPlaceActiveObject, IViewObject2 (fills its rectangle),
// IPersistStreamInit, IOleControl, IDispatch over the class's member table,
// IConnectionPointContainer with one connection point for the class's source interface,
// IProvideClassInfo2 answering that interface.
//
// Failures on request, for tests of the error roads: the environment variable
// KIVORA_TEST_CONTROL_FAIL, else the text value "Fail" of HKCU\Software\Kivora\TestControls,
// holds a list separated by ';' of "<class name>.create" (creating the control fails with E_FAIL)
// and "<class name>.<dispid>" (calls of that dispatch ID fail with DISP_E_EXCEPTION and the
// description "test failure"). It is read at each creation and each call.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

// A VARIANT that owns its value.
class TestVariant {
public:
    TestVariant() { ::VariantInit(&m_v); }
    TestVariant(int n) : TestVariant(static_cast<long>(n)) {}
    TestVariant(long n);
    TestVariant(bool b);
    TestVariant(double d);
    TestVariant(const char* psz);  // ANSI text, stored as a BSTR
    TestVariant(const std::string& str) : TestVariant(str.c_str()) {}
    explicit TestVariant(const VARIANT& v);  // copies (by-reference values are dereferenced)
    TestVariant(const TestVariant& other);
    TestVariant& operator=(const TestVariant& other);
    ~TestVariant() { ::VariantClear(&m_v); }

    VARTYPE Type() const { return m_v.vt; }
    long AsLong() const;  // 0 when not convertible
    double AsDouble() const;
    bool AsBool() const;
    std::string AsText() const;  // ANSI; empty when not convertible
    const VARIANT& Get() const { return m_v; }
    // Copies the value into an uninitialised or cleared VARIANT.
    void CopyTo(VARIANT* pv) const;

private:
    VARIANT m_v;
};

class TestControl;

// One member of the control's dispatch interface: a property (no method; get and put store the
// value) or a method called with the arguments in natural order.
struct TestMember {
    DISPID dispid;
    const char* name;  // for GetIDsOfNames
    TestVariant initial;
    std::function<HRESULT(TestControl& control, const std::vector<TestVariant>& args, TestVariant& result)> method;
};

struct TestControlClass {
    const char* name;  // registry description and the name the failure switches use
    CLSID clsid;
    IID sourceIID;  // the outgoing dispinterface; GUID_NULL for a control without events
    // Whether IProvideClassInfo2 is offered (a host must then be told the source interface).
    bool bProvideClassInfo = true;
    COLORREF fill = RGB(40, 80, 160);
    std::vector<TestMember> members;
    // Called once the control is active in place (its window exists).
    std::function<void(TestControl& control)> onActivate;
};

// The member of this ID, when a class has one, answers the keys offered to the in-place active
// object: it is called with the message and the key (wParam) and its result answers (S_OK: taken).
// Without it only F5 is taken, standing for an accelerator the control handles.
inline constexpr DISPID kTestAcceleratorMember = 0x7FFF0001;

// The running control, as the class's callbacks see it.
class TestControl {
public:
    virtual const TestControlClass& Class() const = 0;
    // Calls every connected sink's Invoke with the event (arguments in natural order).
    virtual void FireEvent(DISPID dispid, const std::vector<TestVariant>& args) = 0;
    // The same from the control window's timer after nDelayMs (events arrive from the message loop).
    virtual void FireEventLater(UINT nDelayMs, DISPID dispid, const std::vector<TestVariant>& args) = 0;
    // A property's current value (created empty for an ID not in the table).
    virtual TestVariant& Property(DISPID dispid) = 0;
    virtual HWND Window() const = 0;  // null until active in place
    virtual IUnknown* Site() const = 0;  // the client site (no reference added), null before one is set

protected:
    ~TestControl() = default;
};

// Defined by each control DLL: the classes it serves.
const std::vector<TestControlClass>& TestControlClasses();

// A GUID from its registry text form "{...}" (for the class tables).
GUID TestGuid(const char* pszText);
