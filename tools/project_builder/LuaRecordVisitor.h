// Sets a record's fields from a Lua table of a project description.
//
// The table's keys are the field names the record's Exchange passes; a field left out keeps the
// value the record's constructor gave it, a key the record does not have is an error. Forms:
// integers from numbers (Int also from booleans), Bool from booleans, Text from strings, Time from
// a number of seconds, Rect from {left, top, right, bottom}, Size from {width, height}, a record
// in place from a table, a list from an array of tables, a text list from an array of strings and
// bytes from a string or from {file = "path"}.
//
// A list element is made of the list's element class, or of the class its `class` key names
// (registered, derived from the element class), or, in object lists, of the kind its `kind` key
// names ("Button", "Label", ...). A record with an event list also takes an `events` table that
// sets scripts by event name: { ["On Click"] = "script" } (adding the event when the record
// lacks it).
//
// Errors are DescriptionError naming the field's path, e.g. "pages[2].ObjectList[1].Rect: ...".
#pragma once

#include <set>
#include <string>

#include "util/RecordVisitor.h"

struct lua_State;

namespace builder {

class CLuaRecordVisitor : public CRecordVisitor {
public:
    // Sets the record's fields from the table at stack index `index`. `path` names the table in
    // errors; relative {file = ...} paths are taken from `folder` (empty: the working folder).
    static void SetFields(lua_State* lua, int index, const std::string& path, const std::string& folder,
                          CKoRecord& record);

    void Version() override {}
    void Int(const char* name, int& value) override;
    void DWord(const char* name, DWORD& value) override;
    void Word(const char* name, WORD& value) override;
    void Byte(const char* name, BYTE& value) override;
    void Bool(const char* name, bool& value) override;
    void Double(const char* name, double& value) override;
    void Text(const char* name, CString& value) override;
    void Time(const char* name, CTime& value) override;
    void Rect(const char* name, CRect& value) override;
    void Size(const char* name, CSize& value) override;
    void Record(const char* name, CKoRecord& value) override;
    void List(const char* name, CObList& list, CRuntimeClass* elementClass) override;
    void TextList(const char* name, CStringList& list) override;
    void Bytes(const char* name, CByteArray& bytes) override;

private:
    CLuaRecordVisitor(lua_State* lua, int index, std::string path, const std::string& folder);

    // Pushes the field's value and returns true; pushes nothing and returns false when absent.
    // A value for a name that the record passes twice is refused.
    bool Push(const char* name);
    std::string Path(const std::string& name) const;
    [[noreturn]] void Fail(const std::string& name, const std::string& problem) const;
    // The value on top of the stack as an integer in [low, high]; pops it.
    long long PopInteger(const std::string& name, long long low, long long high, bool allowBoolean);
    // Reads the field `name`, an array of `count` integers, into values.
    void IntegerArray(const char* name, int* values, int count, const char* form);
    // Makes one element of a list from the table on top of the stack.
    CKoRecord* MakeElement(const std::string& path, CRuntimeClass* elementClass);
    void SetEventScripts(CObList& events);
    // Refuses the keys no field took.
    void CheckAllKeysUsed() const;

    lua_State* m_lua;
    int m_index;  // absolute stack index of the table
    std::string m_path;
    const std::string& m_folder;
    std::set<std::string> m_used;    // keys taken, by fields or otherwise
    std::set<std::string> m_fields;  // field names the record passed
};

}  // namespace builder
