// The plain values of the hosted controls' dispatch calls as VARIANTs and back: every type keeps
// its value, texts keep their ANSI characters, values by reference are read through it, and types
// without a plain value read as empty.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include "objects/DispatchCalls_win.h"

namespace {

TEST(DispatchValues, EveryTypeSurvivesTheVariant)
{
    const struct {
        const char* pszName;
        CDispatchValue value;
        VARTYPE vt;
    } cases[] = {
        {"bool", CDispatchValue::Bool(true), VT_BOOL},
        {"int", CDispatchValue::Int(-32768), VT_I4},
        {"float", CDispatchValue::Float(2.5), VT_R4},
        {"double", CDispatchValue::Double(1e-3), VT_R8},
        {"text", CDispatchValue::Text("Seite \xE4 \"1\""), VT_BSTR},
        {"empty text", CDispatchValue::Text(""), VT_BSTR},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszName);
        VARIANT v;
        DispatchValueToVariant(test.value, &v);
        EXPECT_EQ(v.vt, test.vt);
        const CDispatchValue back = DispatchValueFromVariant(v);
        EXPECT_EQ(back.GetType(), test.value.GetType());
        EXPECT_EQ(back.AsInt(), test.value.AsInt());
        EXPECT_DOUBLE_EQ(back.AsDouble(), test.value.AsDouble());
        EXPECT_EQ(back.AsText(), test.value.AsText());
        ::VariantClear(&v);
    }
}

TEST(DispatchValues, ValuesByReferenceAreReadAndOthersAreEmpty)
{
    long nValue = 1500;
    VARIANT byRef;
    ::VariantInit(&byRef);
    byRef.vt = VT_I4 | VT_BYREF;
    byRef.plVal = &nValue;
    EXPECT_EQ(DispatchValueFromVariant(byRef).AsInt(), 1500);

    VARIANT date;
    ::VariantInit(&date);
    date.vt = VT_DATE;
    date.date = 1.0;
    EXPECT_EQ(DispatchValueFromVariant(date).GetType(), CDispatchValue::Type::Empty);

    VARIANT empty;
    ::VariantInit(&empty);
    EXPECT_EQ(DispatchValueFromVariant(empty).GetType(), CDispatchValue::Type::Empty);
}

// A call on no dispatch object fails instead of crashing.
TEST(DispatchValues, ACallWithoutAnObjectFails)
{
    CDispatchValue result;
    EXPECT_FALSE(InvokeDispatch(nullptr, 1, DispatchKind::Get, {}, &result));
    IDispatch* pDispatch = reinterpret_cast<IDispatch*>(1);
    EXPECT_FALSE(GetDispatchProperty(static_cast<IDispatch*>(nullptr), 4, &pDispatch));
    EXPECT_EQ(pDispatch, nullptr);
}

}  // namespace
