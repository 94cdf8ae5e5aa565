/*
 * Converts plain values to and from VARIANTs and makes dispatch calls, either through the
 * container's control window, which throws on failure, or straight on an IDispatch. CVariantArgs
 * owns the converted arguments for one call and clears them when it goes, so the BSTRs made for
 * text arguments are freed on every path. InvokeRaw reverses the arguments into the order Invoke
 * takes and names the argument of a put. Each caller turns the result VARIANT back into a plain
 * value and clears it, whether the call worked or not.
 */
#include "objects/DispatchCalls_win.h"

#include <vector>

#include "platform/activex/bstrtext.h"
#include "platform/activex/controlwnd.h"

namespace {

// Any kind other than Get or Put is a method call.
WORD DispatchFlags(DispatchKind kind)
{
    switch (kind) {
    case DispatchKind::Get: return DISPATCH_PROPERTYGET;
    case DispatchKind::Put: return DISPATCH_PROPERTYPUT;
    default: return DISPATCH_METHOD;
    }
}

// The arguments as VARIANTs, cleared when it goes.
class CVariantArgs {
public:
    // The vector is sized first so that each VARIANT is filled in place; DispatchValueToVariant
    // initialises each one, so clearing all of them later is valid even for empty values.
    explicit CVariantArgs(std::initializer_list<CDispatchValue> args) : m_args(args.size())
    {
        size_t i = 0;
        for (const CDispatchValue& arg : args)
            DispatchValueToVariant(arg, &m_args[i++]);
    }
    ~CVariantArgs()
    {
        for (VARIANT& v : m_args)
            ::VariantClear(&v);
    }
    // A copy would clear the same BSTRs twice, so copying is not allowed.
    CVariantArgs(const CVariantArgs&) = delete;
    CVariantArgs& operator=(const CVariantArgs&) = delete;

    VARIANT* Data() { return m_args.data(); }
    UINT Count() const { return static_cast<UINT>(m_args.size()); }

private:
    std::vector<VARIANT> m_args;
};

}  // namespace

void DispatchValueToVariant(const CDispatchValue& value, VARIANT* pv)
{
    ::VariantInit(pv);
    // Empty keeps the VT_EMPTY left by VariantInit; Float narrows the double to a float.
    switch (value.GetType()) {
    case CDispatchValue::Type::Bool:
        pv->vt = VT_BOOL;
        pv->boolVal = value.AsBool() ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case CDispatchValue::Type::Int:
        pv->vt = VT_I4;
        pv->lVal = value.AsInt();
        break;
    case CDispatchValue::Type::Float:
        pv->vt = VT_R4;
        pv->fltVal = static_cast<float>(value.AsDouble());
        break;
    case CDispatchValue::Type::Double:
        pv->vt = VT_R8;
        pv->dblVal = value.AsDouble();
        break;
    case CDispatchValue::Type::Text: {
        pv->vt = VT_BSTR;
        const CString strText = value.AsText();
        pv->bstrVal = AllocBstrFromAnsi(strText.GetString(), strText.GetLength());
        break;
    }
    case CDispatchValue::Type::Empty:
        break;
    }
}

CDispatchValue DispatchValueFromVariant(const VARIANT& v)
{
    VARIANT value;
    ::VariantInit(&value);
    // A value by reference is read through it.
    if (FAILED(::VariantCopyInd(&value, const_cast<VARIANT*>(&v))))
        return CDispatchValue();
    CDispatchValue result;
    switch (value.vt) {
    case VT_BOOL: result = CDispatchValue::Bool(value.boolVal != VARIANT_FALSE); break;
    case VT_I1: result = CDispatchValue::Int(value.cVal); break;
    case VT_UI1: result = CDispatchValue::Int(value.bVal); break;
    case VT_I2: result = CDispatchValue::Int(value.iVal); break;
    case VT_UI2: result = CDispatchValue::Int(value.uiVal); break;
    case VT_I4: result = CDispatchValue::Int(value.lVal); break;
    // Values above INT_MAX wrap through the cast: 0xFFFFFFFF becomes -1.
    case VT_UI4: result = CDispatchValue::Int(static_cast<int>(value.ulVal)); break;
    case VT_INT: result = CDispatchValue::Int(value.intVal); break;
    case VT_UINT: result = CDispatchValue::Int(static_cast<int>(value.uintVal)); break;
    case VT_R4: result = CDispatchValue::Float(value.fltVal); break;
    case VT_R8: result = CDispatchValue::Double(value.dblVal); break;
    case VT_BSTR: result = CDispatchValue::Text(AnsiFromBstr(value.bstrVal)); break;
    // Dates, objects, arrays and the other types give an empty value.
    default: break;
    }
    ::VariantClear(&value);
    return result;
}

bool InvokeControl(COleControlWnd& control, long nDispID, DispatchKind kind,
                   std::initializer_list<CDispatchValue> args, CDispatchValue* pResult)
{
    CVariantArgs variants(args);
    VARIANT result;
    ::VariantInit(&result);
    // The container reports a failed call by throwing; it is caught here and becomes false, and
    // the result is cleared in case it holds anything.
    try {
        control.InvokeVariants(nDispID, DispatchFlags(kind), &result, variants.Data(), variants.Count());
    } catch (const CException&) {
        ::VariantClear(&result);
        return false;
    }
    // The result is optional: with no pointer it is only cleared.
    if (pResult != nullptr)
        *pResult = DispatchValueFromVariant(result);
    ::VariantClear(&result);
    return true;
}

namespace {

// One call on a dispatch object: arguments in natural order, a put with its named argument.
HRESULT InvokeRaw(IDispatch* pDispatch, long nDispID, WORD wFlags, VARIANT* pArgs, UINT nArgs, VARIANT* pResult)
{
    if (pDispatch == nullptr)
        return E_POINTER;
    // Plain copies with no ownership: CVariantArgs still owns the values, so this vector must not
    // be cleared. For the arguments (a, b, c) it holds c, b, a.
    std::vector<VARIANT> reversed(pArgs, pArgs + nArgs);  // the call takes the last argument first
    for (UINT i = 0; i < nArgs; ++i)
        reversed[i] = pArgs[nArgs - 1 - i];
    DISPID dispidPut = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, nArgs, 0};
    // A put must name its single value DISPID_PROPERTYPUT, or Invoke does not accept it as the new
    // value.
    if (wFlags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &dispidPut;
        params.cNamedArgs = 1;
    }
    EXCEPINFO info{};
    UINT nArgError = 0;
    // A put asks for no result, so null goes in its place.
    const HRESULT hr = pDispatch->Invoke(nDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                         wFlags == DISPATCH_PROPERTYPUT ? nullptr : pResult, &info, &nArgError);
    ::SysFreeString(info.bstrSource);
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrHelpFile);
    return hr;
}

}  // namespace

bool InvokeDispatch(IDispatch* pDispatch, long nDispID, DispatchKind kind,
                    std::initializer_list<CDispatchValue> args, CDispatchValue* pResult)
{
    CVariantArgs variants(args);
    VARIANT result;
    ::VariantInit(&result);
    // A null object gives E_POINTER from InvokeRaw and so false.
    const HRESULT hr = InvokeRaw(pDispatch, nDispID, DispatchFlags(kind), variants.Data(), variants.Count(), &result);
    if (SUCCEEDED(hr) && pResult != nullptr)
        *pResult = DispatchValueFromVariant(result);
    ::VariantClear(&result);
    return SUCCEEDED(hr);
}

namespace {

// Its own reference is added before VariantClear releases the variant's, so the caller ends up
// holding exactly one; any other type, or a null object, gives null.
IDispatch* TakeDispatch(VARIANT& v)
{
    IDispatch* pDispatch = nullptr;
    if (v.vt == VT_DISPATCH && v.pdispVal != nullptr) {
        pDispatch = v.pdispVal;
        pDispatch->AddRef();
    }
    ::VariantClear(&v);
    return pDispatch;
}

}  // namespace

// A property that is not an object still counts as success, with null in *ppResult.
bool GetDispatchProperty(COleControlWnd& control, long nDispID, IDispatch** ppResult)
{
    *ppResult = nullptr;
    VARIANT result;
    ::VariantInit(&result);
    try {
        control.InvokeVariants(nDispID, DISPATCH_PROPERTYGET, &result, nullptr, 0);
    } catch (const CException&) {
        ::VariantClear(&result);
        return false;
    }
    *ppResult = TakeDispatch(result);
    return true;
}

bool GetDispatchProperty(IDispatch* pDispatch, long nDispID, IDispatch** ppResult)
{
    *ppResult = nullptr;
    VARIANT result;
    ::VariantInit(&result);
    if (FAILED(InvokeRaw(pDispatch, nDispID, DISPATCH_PROPERTYGET, nullptr, 0, &result))) {
        ::VariantClear(&result);
        return false;
    }
    *ppResult = TakeDispatch(result);
    return true;
}
