// Dispatch calls with plain values (objects/HostedControl.h) made on a hosted control window or on
// a dispatch object the control handed out. A failed call is a false result: the container's
// dispatch exception is caught here and goes no further.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "objects/HostedControl.h"

class COleControlWnd;

// The value as a VARIANT (the caller clears it), and a VARIANT as a value (empty for types that
// have no plain value).
void DispatchValueToVariant(const CDispatchValue& value, VARIANT* pv);
CDispatchValue DispatchValueFromVariant(const VARIANT& v);

bool InvokeControl(COleControlWnd& control, long nDispID, DispatchKind kind,
                   std::initializer_list<CDispatchValue> args, CDispatchValue* pResult);
bool InvokeDispatch(IDispatch* pDispatch, long nDispID, DispatchKind kind,
                    std::initializer_list<CDispatchValue> args, CDispatchValue* pResult);
// A property that is a dispatch object: *ppResult gets it (null when the answer is none; the caller
// releases it); false when the call failed.
bool GetDispatchProperty(COleControlWnd& control, long nDispID, IDispatch** ppResult);
bool GetDispatchProperty(IDispatch* pDispatch, long nDispID, IDispatch** ppResult);
