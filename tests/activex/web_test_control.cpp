// The web browser's stand-in: serves the browser control's class identifier, but is never
// registered with the others; a test loads it and offers its class object in its own process only
// (CoRegisterClassObject), or an end-to-end case registers it for its one run, so the other tests
// keep the system's browser. It records every key offered to it: property 1000 holds their
// virtual-key codes as "9,65,", and each is logged as "Web key 9" (TestCallLog.h); it takes Tab
// and Delete and leaves every other key to its host.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/activex/TestCallLog.h"
#include "tests/activex/TestControlKit.h"

namespace {

constexpr DISPID kOfferedKeys = 1000;

// Arguments: the message and the key.
HRESULT OfferKey(TestControl& control, const std::vector<TestVariant>& args, TestVariant&)
{
    const long nKey = args[1].AsLong();
    TestVariant& keys = control.Property(kOfferedKeys);
    keys = TestVariant(keys.AsText() + std::to_string(nKey) + ",");
    AppendTestCallLog("Web", "key " + std::to_string(nKey));
    const bool bTaken = args[0].AsLong() == WM_KEYDOWN && (nKey == VK_TAB || nKey == VK_DELETE);
    return bTaken ? S_OK : S_FALSE;
}

}  // namespace

const std::vector<TestControlClass>& TestControlClasses()
{
    static const std::vector<TestControlClass> classes = {{
        "WebBrowserStandIn",
        TestGuid("{8856F961-340A-11D0-A96B-00C04FD705A2}"),
        GUID_NULL,
        true,
        RGB(240, 240, 240),
        {{kOfferedKeys, "OfferedKeys", TestVariant(""), nullptr},
         {kTestAcceleratorMember, "OfferKey", TestVariant(), OfferKey}},
        nullptr,
    }};
    return classes;
}
