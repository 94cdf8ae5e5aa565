// Records set from description tables: every field form, defaults for what is left out, list
// elements by class, events by name, and faults that name the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "objects/KoEvent.h"
#include "objects/BaseObject.h"
#include "platform/classlib/archive.h"
#include "tests/platform/zip/ZipTestSupport.h"
#include "tests/support/RecordTestSupport.h"
#include "tests/tools/project_builder/LuaDescriptionWriter.h"
#include "tools/project_builder/DescriptionTable.h"
#include "tools/project_builder/LuaRecordVisitor.h"
#include "util/KoFont.h"
#include "util/ListObjects.h"

// A kind for the tests (registered classes have linkage): the base part and one field of its own.
class CBuilderTestKind : public CKivoraBaseObject {
    DECLARE_SERIAL(CBuilderTestKind)
public:
    // Objects of this kind start with the two default events in kEvents, which the list-element
    // and events tests count.
    CBuilderTestKind() : CKivoraBaseObject(kKindHotspot, kEvents, 2) {}
    void Exchange(CRecordVisitor& visitor) override
    {
        // Base fields first, then a version marker and Caption, so one description table sets the
        // base fields and Caption side by side by name.
        CKivoraBaseObject::Exchange(visitor);
        visitor.Version();
        visitor.Text("Caption", m_strCaption);
    }
    // The second entry's arguments are what the events test expects to remain after a script is
    // set through a name that differs in case.
    static constexpr KoDefaultEvent kEvents[] = {{"On Click", ""}, {"On Key", "number e_Key"}};
    // The list-element test expects an element whose table leaves Caption out to keep this value.
    CString m_strCaption = "caption";
};
// Registering the class lets CreateObject make it and lets a table's class = "CBuilderTestKind"
// name it.
IMPLEMENT_SERIAL(CBuilderTestKind, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

// A record with a field of every form the visitor knows.
class CBuilderTestRecord : public CKoRecord {
    DECLARE_SERIAL(CBuilderTestRecord)
public:
    ~CBuilderTestRecord() override
    {
        // The lists own their elements, including those the reader creates from a table.
        DeleteListObjects(m_events);
        DeleteListObjects(m_objects);
    }
    // The names given here are the keys a description table uses and the paths the fault messages
    // quote; the writer and DumpFields both follow this order.
    void Exchange(CRecordVisitor& visitor) override
    {
        visitor.Version();
        visitor.Int("Number", m_nNumber);
        visitor.DWord("Colour", m_dwColour);
        visitor.Word("Small", m_wSmall);
        visitor.Byte("Tiny", m_bTiny);
        visitor.Bool("Flag", m_bFlag);
        visitor.Double("Ratio", m_dRatio);
        visitor.Text("Name", m_strName);
        visitor.Time("When", m_time);
        visitor.Rect("Area", m_rect);
        visitor.Size("Extent", m_size);
        visitor.Record("Font", m_font);
        // EventList's declared class can be created from an empty table, while ObjectList's
        // elements must name a class or a kind, as the fault cases show.
        visitor.List("EventList", m_events, RUNTIME_CLASS(CKoEvent));
        visitor.List("ObjectList", m_objects, RUNTIME_CLASS(CKivoraBaseObject));
        visitor.TextList("Lines", m_lines);
        visitor.Bytes("Data", m_data);
    }
    // Defaults are non-zero, so the left-out test can tell a kept default from a reset field.
    int m_nNumber = 5;
    DWORD m_dwColour = 0xFFFFFF;
    WORD m_wSmall = 7;
    BYTE m_bTiny = 9;
    bool m_bFlag = false;
    double m_dRatio = 1.5;
    CString m_strName = "name";
    CTime m_time;
    CRect m_rect{1, 2, 3, 4};
    CSize m_size{10, 20};
    CKoFont m_font;
    CObList m_events;
    CObList m_objects;
    CStringList m_lines;
    CByteArray m_data;
};
IMPLEMENT_SERIAL(CBuilderTestRecord, CKoRecord, VERSIONABLE_SCHEMA | 1)

// A record whose part and base part use one field name.
class CBuilderTestRepeatedName : public CBuilderTestKind {
    DECLARE_SERIAL(CBuilderTestRepeatedName)
public:
    void Exchange(CRecordVisitor& visitor) override
    {
        CBuilderTestKind::Exchange(visitor);
        // The fault test expects a table setting Reserved1 on this class to be refused with "more
        // than one field of this name" rather than setting either field.
        visitor.Int("Reserved1", m_nOwnReserved);
    }
    int m_nOwnReserved = 0;
};
IMPLEMENT_SERIAL(CBuilderTestRepeatedName, CBuilderTestKind, VERSIONABLE_SCHEMA | 1)

namespace {

// Runs Lua source that returns a table and sets the record from it.
void SetFromLua(const std::string& source, CKoRecord& record, const std::string& folder = {})
{
    // The state is closed even when the assertion below returns early or a DescriptionError
    // escapes from SetFields, which the fault test relies on.
    std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), lua_close);
    luaL_openlibs(lua.get());
    // A non-zero load result skips the call; either failure makes the left side 1, the message is
    // the error value on top of the stack, and the assertion returns before SetFields runs.
    ASSERT_EQ(luaL_loadstring(lua.get(), source.c_str()) || lua_pcall(lua.get(), 0, 1, 0), 0)
        << lua_tostring(lua.get(), -1);
    // The returned table is at index -1; "t" is the root every fault message starts from, e.g.
    // "t.Font.Hieght", and folder is where {file = ...} paths are looked up.
    builder::CLuaRecordVisitor::SetFields(lua.get(), -1, "t", folder, record);
    // Only the returned table should remain on the stack.
    EXPECT_EQ(lua_gettop(lua.get()), 1) << "the visitor left values on the stack";
}

TEST(LuaRecordVisitor, SetsEveryFieldFromItsTable)
{
    // Each class is filled, written as a table, read back into a fresh default object and compared
    // field by field through DumpFields.
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CBuilderTestRecord), RUNTIME_CLASS(CBuilderTestKind),
                                  RUNTIME_CLASS(CKoEvent), RUNTIME_CLASS(CKoFont)}) {
        SCOPED_TRACE(pClass->m_lpszClassName);
        std::unique_ptr<CKoRecord> pFilled(static_cast<CKoRecord*>(pClass->CreateObject()));
        recordtest::FillFields(*pFilled);
        // FillFields leaves ObjectList empty because its declared class cannot be created, so two
        // objects of a derived class are added here and make the writer emit class keys.
        if (auto* pRecord = dynamic_cast<CBuilderTestRecord*>(pFilled.get())) {
            // Objects of a derived class, texts with every byte value.
            for (int i = 0; i < 2; ++i) {
                auto* pObject = new CBuilderTestKind;
                // Different seeds give the two elements different values, so a swap or a repeat
                // would show in the comparison.
                recordtest::FillFields(*pObject, 10 + i);
                pRecord->m_objects.AddTail(pObject);
            }
            std::string bytes;
            for (int c = 0; c < 256; ++c)
                bytes += static_cast<char>(c);
            // All 256 byte values, including zero, the quote and the backslash, test every escape
            // LuaString writes.
            pRecord->m_strName = CString(bytes.data(), 256);
        }
        std::unique_ptr<CKoRecord> pRead(static_cast<CKoRecord*>(pClass->CreateObject()));
        // pRead starts from defaults, and every filled field differs from its default, so any
        // field the reader skipped shows up as a difference.
        SetFromLua("return " + buildertest::LuaTableOf(*pFilled), *pRead);
        EXPECT_EQ(recordtest::DumpFields(*pRead), recordtest::DumpFields(*pFilled));
    }
}

TEST(LuaRecordVisitor, FieldsLeftOutKeepTheirDefaults)
{
    CBuilderTestRecord expected;
    CBuilderTestRecord record;
    SetFromLua("return {}", record);
    EXPECT_EQ(recordtest::DumpFields(record), recordtest::DumpFields(expected));

    // The same record again: only the named fields change, and Font = { Height = 12 } changes one
    // field of the nested record while its other fields keep their defaults.
    SetFromLua("return { Font = { Height = 12 }, Flag = true, Number = false }", record);
    expected.m_font.m_nHeight = 12;
    expected.m_bFlag = true;
    // The test expects false given for the integer field Number to set it to 0.
    expected.m_nNumber = 0;
    EXPECT_EQ(recordtest::DumpFields(record), recordtest::DumpFields(expected));
}

TEST(LuaRecordVisitor, ListElementsTakeTheirClassAndKeepTheirDefaults)
{
    CBuilderTestRecord record;
    SetFromLua(R"lua(return { ObjectList = { { class = "CBuilderTestKind", ObjectName = "A" },
                                          { class = "CBuilderTestKind", Caption = "B" } },
                           EventList = { {}, { EventName = "On Timer" } } })lua",
               record);
    ASSERT_EQ(record.m_objects.GetCount(), 2);
    auto* pFirst = static_cast<CBuilderTestKind*>(record.m_objects.GetHead());
    auto* pSecond = static_cast<CBuilderTestKind*>(record.m_objects.GetTail());
    EXPECT_EQ(pFirst->m_strObjectName, CString("A"));
    // The first element's table left Caption out, so it keeps the constructor's value.
    EXPECT_EQ(pFirst->m_strCaption, CString("caption"));
    EXPECT_EQ(pSecond->m_strCaption, CString("B"));
    // The second element's table gave no events, yet the element holds the two from kEvents.
    EXPECT_EQ(pSecond->m_EventList.GetCount(), 2) << "default events";
    ASSERT_EQ(record.m_events.GetCount(), 2);
    EXPECT_EQ(static_cast<CKoEvent*>(record.m_events.GetTail())->m_strEventName, CString("On Timer"));
}

TEST(LuaRecordVisitor, EventsSetScriptsByNameAndAddMissingEvents)
{
    CBuilderTestRecord record;
    // "on key" differs in case from "On Key"; the test expects it to set that event's script and
    // keep its arguments, and "On Show", which is not in kEvents, to be added as a third event at
    // the end.
    SetFromLua(R"lua(return { ObjectList = { { class = "CBuilderTestKind",
        events = { ["on key"] = "k()", ["On Show"] = "s()", ["On Click"] = "c()" } } } })lua",
               record);
    auto* pObject = static_cast<CBuilderTestKind*>(record.m_objects.GetHead());
    ASSERT_EQ(pObject->m_EventList.GetCount(), 3);
    EXPECT_EQ(pObject->GetEventScript("On Click"), CString("c()"));
    EXPECT_EQ(pObject->FindEvent("On Key")->m_strScript, CString("k()"));
    EXPECT_EQ(pObject->FindEvent("On Key")->m_strArguments, CString("number e_Key"));
    EXPECT_EQ(static_cast<CKoEvent*>(pObject->m_EventList.GetTail())->m_strEventName, CString("On Show"));
    EXPECT_EQ(pObject->GetEventScript("On Show"), CString("s()"));
}

TEST(LuaRecordVisitor, BytesComeFromATextOrAFile)
{
    ziptest::TempFolder folder;
    // The bytes include zero and 0xFF, so the file must be read as raw bytes, not as text.
    const std::string bytes("\0\1\2 data \xFF", 11);
    ziptest::WriteFileBytes(folder / "sub/data.bin", bytes);
    CBuilderTestRecord record;
    // The path is relative to the folder passed here.
    SetFromLua(R"lua(return { Data = { file = "sub/data.bin" } })lua", record, folder.Path());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.m_data.GetData()),
                          static_cast<size_t>(record.m_data.GetSize())),
              bytes);
    // The Lua literal holds a zero byte, and the array ends up with 4 bytes rather than 15: the
    // old contents are replaced and the length comes from Lua, not from a terminator.
    SetFromLua(R"lua(return { Data = "ab\0c" })lua", record);
    EXPECT_EQ(record.m_data.GetSize(), 4);
}

// Each expected message is looked for as a substring, so a case may give only the start of a
// longer message, e.g. "expected an integer from" without the range.
TEST(LuaRecordVisitor, FaultsNameTheField)
{
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"return { Nmae = 'x' }", "t.Nmae: unknown field"},
        {"return { [1] = 2 }", "t.[number]: unknown field"},
        {"return { ObjectList = { {class = 'CBuilderTestKind'}, {class = 'CBuilderTestKind', ObjectNam = 'x'} } }",
         "t.ObjectList[2].ObjectNam: unknown field"},
        {"return { Font = { Hieght = 1 } }", "t.Font.Hieght: unknown field"},
        {"return { Font = { events = { ['On Click'] = 'x' } } }", "t.Font.events: unknown field"},
        {"return { Number = 2^31 }", "t.Number: expected an integer from"},
        {"return { Number = 0.5 }", "t.Number: expected an integer"},
        {"return { Number = '1' }", "t.Number: expected an integer, got string"},
        {"return { Colour = -1 }", "t.Colour: expected an integer from 0 to 4294967295"},
        {"return { Small = 65536 }", "t.Small: expected an integer from 0 to 65535"},
        {"return { Tiny = 256 }", "t.Tiny: expected an integer from 0 to 255"},
        {"return { Flag = 1 }", "t.Flag: expected a boolean"},
        {"return { Ratio = 'x' }", "t.Ratio: expected a number"},
        {"return { Name = 1 }", "t.Name: expected a text"},
        {"return { When = 'now' }", "t.When: expected an integer"},
        {"return { Area = {1, 2, 3} }", "t.Area: expected {left, top, right, bottom}"},
        {"return { Area = {1, 2, 3, 4, x = 5} }", "t.Area: expected {left, top, right, bottom}"},
        {"return { Area = {1, 2, 3, 'x'} }", "t.Area[4]: expected an integer"},
        {"return { Extent = 5 }", "t.Extent: expected {width, height}"},
        {"return { Font = 'Arial' }", "t.Font: expected a table"},
        {"return { EventList = { 'x' } }", "t.EventList[1]: expected a table"},
        {"return { ObjectList = { {} } }", "t.ObjectList[1]: CKivoraBaseObject cannot be made"},
        {"return { ObjectList = { {class = 'CKoFont'} } }", "t.ObjectList[1]: CKoFont is not a CKivoraBaseObject"},
        {"return { ObjectList = { {class = 'CNoSuchClass'} } }", "t.ObjectList[1].class: \"CNoSuchClass\" is not a registered class"},
        {"return { ObjectList = { {kind = 'Buton'} } }", "t.ObjectList[1].kind: \"Buton\" is not an object kind"},
        {"return { ObjectList = { {kind = 'Button', class = 'CBuilderTestKind'} } }", "t.ObjectList[1]: give a class or a kind"},
        {"return { ObjectList = { {class = 'CBuilderTestKind', events = { ['On Click'] = 1 }} } }",
         "t.ObjectList[1].events: expected event names mapped to scripts"},
        {"return { ObjectList = { {class = 'CBuilderTestRepeatedName', Reserved1 = 1} } }",
         "t.ObjectList[1].Reserved1: the record has more than one field of this name"},
        {"return { Lines = { 'a', 2 } }", "t.Lines[2]: expected a text"},
        {"return { Data = 5 }", "t.Data: expected a text or {file = \"path\"}, got number"},
        {"return { Data = { path = 'x' } }", "t.Data: expected a text or {file = \"path\"}"},
        {"return { Data = { file = 'no/such/file' } }", "t.Data: cannot read \"no/such/file\""},
    };
    // Each case gets a fresh record; the DescriptionError from SetFields passes through
    // SetFromLua, and a case that throws nothing counts as a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CBuilderTestRecord record;
        try {
            SetFromLua(c.source, record);
            ADD_FAILURE() << "no error";
        } catch (const builder::DescriptionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
