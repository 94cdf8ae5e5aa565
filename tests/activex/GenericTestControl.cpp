// The generic test control of the container's tests: two properties, methods that compute, fire
// events now or later and read the site's ambient properties, and a method the failure switch
// breaks. "Generic" names its source interface through IProvideClassInfo2, "GenericNoClassInfo"
// does not (its host must know the interface).
#include "tests/activex/GenericTestControl.h"

#include <olectl.h>

#include "tests/activex/TestControlKit.h"

namespace {

// An ambient property of the control's site, or empty.
TestVariant Ambient(TestControl& control, DISPID dispid)
{
    IDispatch* pAmbient = nullptr;
    // The ambient properties are read through the site's IDispatch. With no site, or a site
    // without IDispatch, the result is an empty TestVariant.
    if (control.Site() == nullptr ||
        FAILED(control.Site()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pAmbient))))
        return TestVariant();
    VARIANT v;
    ::VariantInit(&v);
    DISPPARAMS none{};
    // The HRESULT is not checked. A failed get leaves v as VT_EMPTY from VariantInit, so the
    // result is empty as well.
    pAmbient->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
    pAmbient->Release();
    TestVariant result(v);
    ::VariantClear(&v);
    return result;
}

// Each class builds its own copy of this table. Members with a null method are properties, which
// the control seeds with their initial value.
std::vector<TestMember> Members()
{
    using Args = const std::vector<TestVariant>&;
    return {
        {generic_control::kText, "Text", TestVariant("hello"), nullptr},
        {generic_control::kNumber, "Number", TestVariant(42), nullptr},
        {generic_control::kAdd, "Add", TestVariant(),
         [](TestControl&, Args args, TestVariant& result) {
             if (args.size() != 2)
                 return DISP_E_BADPARAMCOUNT;
             // Arguments go through AsLong, so Add("2", 3) converts the text and returns 5, and an
             // argument that does not convert counts as 0.
             result = TestVariant(args[0].AsLong() + args[1].AsLong());
             return S_OK;
         }},
        {generic_control::kFire, "Fire", TestVariant(),
         [](TestControl& control, Args args, TestVariant&) {
             if (args.empty())
                 return DISP_E_BADPARAMCOUNT;
             // The first argument is the event's DISPID and the rest are passed on in order:
             // Fire(7, "a") fires DISPID 7 with the single argument "a".
             control.FireEvent(args[0].AsLong(), std::vector<TestVariant>(args.begin() + 1, args.end()));
             return S_OK;
         }},
        {generic_control::kFireLater, "FireLater", TestVariant(),
         [](TestControl& control, Args args, TestVariant&) {
             if (args.size() < 2)
                 return DISP_E_BADPARAMCOUNT;
             // FireLater(100, 7, x) queues DISPID 7 with x, to be fired from the control's timer
             // after about 100 ms. It does nothing while the control has no window.
             control.FireEventLater(static_cast<UINT>(args[0].AsLong()), args[1].AsLong(),
                                    std::vector<TestVariant>(args.begin() + 2, args.end()));
             return S_OK;
         }},
        {generic_control::kUserMode, "UserMode", TestVariant(),
         [](TestControl& control, Args, TestVariant& result) {
             result = Ambient(control, DISPID_AMBIENT_USERMODE);
             return S_OK;
         }},
        {generic_control::kDisplayName, "DisplayName", TestVariant(),
         [](TestControl& control, Args, TestVariant& result) {
             result = Ambient(control, DISPID_AMBIENT_DISPLAYNAME);
             return S_OK;
         }},
        {generic_control::kBroken, "Broken", TestVariant(),
         [](TestControl&, Args, TestVariant&) { return S_OK; }},
    };
}

}  // namespace

const std::vector<TestControlClass>& TestControlClasses()
{
    // The static keeps these entries alive for as long as the DLL is loaded. This matters because
    // factories and controls hold references to them, not copies.
    static const std::vector<TestControlClass> classes = {
        {"Generic", generic_control::kClsid, generic_control::kEventsIid, true, RGB(40, 80, 160), Members(), nullptr},
        {"GenericNoClassInfo", generic_control::kNoClassInfoClsid, generic_control::kNoClassInfoEventsIid, false,
         RGB(160, 80, 40), Members(), nullptr},
    };
    return classes;
}
