/*
 * Converts the VARIANT arguments of a control event into CControlEventArg values that hold their
 * own copies, and sends the event by control-ID range to one kind's entry point. CControlEventArgs
 * reverses the DISPPARAMS order and drops named arguments. RouteControlEvent builds it only for an
 * ID inside a range and catches anything the entry point throws, as HandleQuickTimeMovieEnd does
 * for the posted movie end. Each object argument holds a reference that the copy constructor,
 * assignment and destructor keep counted.
 */
#include "core/ControlEventSinks.h"

#include <cstdlib>
#include <vector>

#include "platform/activex/bstrtext.h"

namespace {

struct CIDRange {
    UINT nFirst;
    UINT nLast;
    // Receives the context, the control ID, the event's DISPID and the converted arguments.
    void (*pfnRoute)(const CControlEventContext&, UINT, DISPID, const CControlEventArgs&);
};

// The control-ID ranges of the kinds whose controls report events.
const CIDRange kRanges[] = {
    {3000, 3199, RouteFlashEvent},
    {3200, 3399, RouteWebEvent},
    {5600, 5799, RouteQuickTimeEvent},
};

}  // namespace

CControlEventArg::CControlEventArg(const VARIANT& v)
{
    VARIANT value;
    ::VariantInit(&value);
    // By-reference values (a browser's URL, QuickTime's cancel flag) are read through the reference.
    if (FAILED(::VariantCopyInd(&value, const_cast<VARIANT*>(&v))))
        return;
    // After a failed copy the argument stays empty. The copy is cleared at the end, so only the
    // converted values taken below survive.
    switch (value.vt) {
    case VT_BSTR:
        m_nType = typeText;
        m_strText = AnsiFromBstr(value.bstrVal);
        break;
    case VT_BOOL:
        m_nType = typeInteger;
        m_nValue = value.boolVal != VARIANT_FALSE ? 1 : 0;
        break;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_DECIMAL:
        if (SUCCEEDED(::VariantChangeType(&value, &value, 0, VT_R8))) {
            m_nType = typeReal;
            m_dValue = value.dblVal;
            // Reals keep an integer form for GetInt, truncated toward zero while inside the long
            // range, e.g. 2.9 gives 2 and -2.9 gives -2; outside that range it is 0.
            m_nValue = static_cast<long>(m_dValue >= -2147483648.0 && m_dValue <= 2147483647.0 ? m_dValue : 0);
        }
        break;
    case VT_DISPATCH:
        m_nType = typeObject;
        m_pObject = value.pdispVal;
        // The reference is added because VariantClear below releases the copy's own reference.
        if (m_pObject != nullptr)
            m_pObject->AddRef();
        break;
    case VT_EMPTY:
    case VT_NULL:
        break;
    default:
        // Every other type is coerced to a 32-bit integer; when the coercion fails the argument
        // stays empty.
        if (SUCCEEDED(::VariantChangeType(&value, &value, 0, VT_I4))) {
            m_nType = typeInteger;
            m_nValue = value.lVal;
        }
        break;
    }
    ::VariantClear(&value);
}

CControlEventArg::CControlEventArg(const CControlEventArg& other)
    : m_nType(other.m_nType), m_nValue(other.m_nValue), m_dValue(other.m_dValue), m_strText(other.m_strText),
      m_pObject(other.m_pObject)
{
    if (m_pObject != nullptr)
        m_pObject->AddRef();
}

CControlEventArg& CControlEventArg::operator=(const CControlEventArg& other)
{
    if (this == &other)
        return *this;
    // Adding the incoming reference before releasing the old one keeps the object alive when both
    // sides hold the same pointer.
    if (other.m_pObject != nullptr)
        other.m_pObject->AddRef();
    if (m_pObject != nullptr)
        m_pObject->Release();
    m_nType = other.m_nType;
    m_nValue = other.m_nValue;
    m_dValue = other.m_dValue;
    m_strText = other.m_strText;
    m_pObject = other.m_pObject;
    return *this;
}

CControlEventArg::~CControlEventArg()
{
    if (m_pObject != nullptr)
        m_pObject->Release();
}

long CControlEventArg::GetInt() const
{
    switch (m_nType) {
    case typeInteger:
    case typeReal:
        return m_nValue;
    case typeText:
        // Leading digits are read and the rest ignored, e.g. "42px" gives 42; text that doesn't
        // start with a number gives 0.
        return std::strtol(m_strText, nullptr, 10);
    default:
        return 0;
    }
}

CString CControlEventArg::GetText() const
{
    CString strText;
    switch (m_nType) {
    case typeText:
        return m_strText;
    case typeInteger:
        strText.Format("%ld", m_nValue);
        return strText;
    case typeReal:
        // %.15g prints up to 15 significant digits, e.g. 0.1 prints as "0.1" and 1e20 as "1e+20".
        strText.Format("%.15g", m_dValue);
        return strText;
    default:
        return strText;
    }
}

CControlEventArgs::CControlEventArgs(const DISPPARAMS* pParams)
{
    if (pParams == nullptr || pParams->rgvarg == nullptr)
        return;
    // DISPPARAMS holds the positional arguments last first, after any named ones.
    m_args.reserve(pParams->cArgs);
    // Example: cArgs 3 and cNamedArgs 0 take rgvarg[2], [1] and [0], in that order, so the event's
    // first argument comes first; named arguments sit at rgvarg[0] to rgvarg[cNamedArgs-1] and are
    // skipped.
    for (UINT i = pParams->cArgs; i > pParams->cNamedArgs; --i)
        m_args.emplace_back(pParams->rgvarg[i - 1]);
}

const CControlEventArg& CControlEventArgs::operator[](int nIndex) const
{
    // One shared empty argument is returned for every out-of-range index, negative ones included.
    static const CControlEventArg empty;
    if (nIndex < 0 || nIndex >= GetCount())
        return empty;
    return m_args[static_cast<size_t>(nIndex)];
}

void RouteControlEvent(const CControlEventContext& context, UINT nControlID, DISPID dispid,
                       const DISPPARAMS* pParams)
{
    for (const CIDRange& range : kRanges) {
        if (nControlID < range.nFirst || nControlID > range.nLast)
            continue;
        try {
            range.pfnRoute(context, nControlID, dispid, CControlEventArgs(pParams));
        } catch (...) {
            // A failed event is dropped; the control's call must return normally.
        }
        // Returns after the first range that holds the ID, whether or not its entry point
        // succeeded; an ID in no range runs nothing.
        return;
    }
}

void HandleQuickTimeMovieEnd(const CControlEventContext& context, WPARAM wParam, LPARAM lParam)
{
    try {
        RouteQuickTimeMovieEnd(context, static_cast<UINT>(wParam), static_cast<long>(lParam));
    } catch (...) {
        // Nothing leaves the window procedure.
    }
}
