// A hosted ActiveX control as its object drives it: dispatch calls by DISPID with plain values.
// The Windows back end makes the calls on the live control; tests give a recording double. A call
// that the control refuses is a failed result here, never an exception.
#pragma once

#include <initializer_list>

#include "platform/classlib/text.h"

// The status of an operation whose dispatch call the control refused.
inline constexpr int kStatusControlCallFailed = 1115;

// A value handed to a dispatch call or returned by one.
class CDispatchValue {
public:
    enum class Type { Empty, Bool, Int, Float, Double, Text };

    CDispatchValue() = default;
    static CDispatchValue Bool(bool b) { return CDispatchValue(Type::Bool, b ? 1 : 0, 0.0, CString()); }
    static CDispatchValue Int(int n) { return CDispatchValue(Type::Int, n, 0.0, CString()); }
    static CDispatchValue Float(double d) { return CDispatchValue(Type::Float, 0, d, CString()); }
    static CDispatchValue Double(double d) { return CDispatchValue(Type::Double, 0, d, CString()); }
    static CDispatchValue Text(const CString& str) { return CDispatchValue(Type::Text, 0, 0.0, str); }

    Type GetType() const { return m_type; }
    // The value as a number: an integer, a flag as 0 or 1, a floating value truncated.
    int AsInt() const { return m_type == Type::Float || m_type == Type::Double ? static_cast<int>(m_d) : m_n; }
    double AsDouble() const { return m_type == Type::Float || m_type == Type::Double ? m_d : m_n; }
    bool AsBool() const { return AsInt() != 0; }
    const CString& AsText() const { return m_str; }

private:
    CDispatchValue(Type type, int n, double d, const CString& str) : m_type(type), m_n(n), m_d(d), m_str(str) {}

    Type m_type = Type::Empty;
    int m_n = 0;
    double m_d = 0.0;
    CString m_str;
};

enum class DispatchKind { Method, Get, Put };

class CHostedControl {
public:
    // The control's window exists.
    virtual bool IsLive() const = 0;
    // Calls the control; false when the call failed. A method's or a getter's answer goes to
    // pResult when one is given.
    virtual bool Invoke(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                        CDispatchValue* pResult = nullptr) = 0;

protected:
    ~CHostedControl() = default;
};
