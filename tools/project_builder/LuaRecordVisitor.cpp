/*
 * Fills a record from a Lua table by serving as the visitor of the record's Exchange. For each
 * field name, Exchange calls one method here, which looks up that key in the table at m_index,
 * checks the value's Lua type and range, and assigns it; a missing key leaves the field as it was.
 * SetFields is the entry point: it fixes the table's stack index, runs Exchange, then
 * CheckAllKeysUsed rejects every key no field took. Nested records go back through SetFields and
 * list elements through MakeElement, each with a longer path for errors. Every failing branch pops
 * what it pushed before throwing, so the caller's stack stays balanced.
 */
#include "tools/project_builder/LuaRecordVisitor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "objects/KoEvent.h"
#include "tools/project_builder/DescriptionTable.h"
#include "tools/project_builder/MemberStream.h"
#include "tools/project_builder/ObjectKinds.h"
#include "util/ListObjects.h"

namespace builder {
namespace {

// Pops the value on top of the stack as a byte string; the caller checked that it is a string.
std::string PopString(lua_State* lua) {
    // The std::string is built before the pop because the pointer from lua_tolstring is valid only
    // while the value is on the stack; passing the length keeps embedded NUL bytes.
    size_t length = 0;
    const char* text = lua_tolstring(lua, -1, &length);
    std::string value(text, length);
    lua_pop(lua, 1);
    return value;
}

// Callers take the type name before popping the value, since the message needs it after the stack
// is cleaned.
std::string TypeOfTop(lua_State* lua) {
    return luaL_typename(lua, -1);
}

// Binary mode keeps the bytes exactly as stored; on a failed open `ok` is false and the result is
// empty.
std::string ReadWholeFile(const std::string& path, bool& ok) {
    std::ifstream file(path, std::ios::binary);
    ok = static_cast<bool>(file);
    return ok ? std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()) : std::string();
}

}  // namespace

CLuaRecordVisitor::CLuaRecordVisitor(lua_State* lua, int index, std::string path, const std::string& folder)
    : m_lua(lua), m_index(index), m_path(std::move(path)), m_folder(folder) {}

void CLuaRecordVisitor::SetFields(lua_State* lua, int index, const std::string& path, const std::string& folder,
                                  CKoRecord& record) {
    // A relative index would point elsewhere once values are pushed, so it is made absolute: with
    // 5 values on the stack, -1 becomes 5. Pseudo-indices (LUA_REGISTRYINDEX and below) are left
    // alone.
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(lua) + index + 1;
    if (lua_type(lua, index) != LUA_TTABLE)
        throw DescriptionError(path + ": expected a table, got " + luaL_typename(lua, index));
    // Nested records and lists push a few values per level.
    if (!lua_checkstack(lua, 8)) throw DescriptionError(path + ": records nested too deeply");
    // The visitor keeps `folder` by reference, so the string must outlive the visitor; here it is
    // the caller's argument.
    CLuaRecordVisitor visitor(lua, index, path, folder);
    record.Exchange(visitor);
    // This must run after Exchange, because only then has every field name been added to m_used.
    visitor.CheckAllKeysUsed();
}

std::string CLuaRecordVisitor::Path(const std::string& name) const {
    return m_path.empty() ? name : m_path + "." + name;
}

void CLuaRecordVisitor::Fail(const std::string& name, const std::string& problem) const {
    throw DescriptionError(Path(name) + ": " + problem);
}

// The name goes into m_fields even when the key is absent, so a record that passes a name twice is
// refused only when the table actually has a value for it. lua_rawget reads the table directly,
// without metamethods.
bool CLuaRecordVisitor::Push(const char* name) {
    const bool repeated = !m_fields.insert(name).second;
    m_used.insert(name);
    lua_pushstring(m_lua, name);
    lua_rawget(m_lua, m_index);
    if (lua_isnil(m_lua, -1)) {
        lua_pop(m_lua, 1);
        return false;
    }
    if (repeated) {
        lua_pop(m_lua, 1);
        Fail(name, "the record has more than one field of this name, so the table cannot tell them apart");
    }
    return true;
}

// Booleans become 1 or 0 only when allowBoolean is set (Int and Byte). Any other value must be a
// whole number within [low, high]: 3.5 fails the floor test, 300 for a Byte fails the range, and
// NaN fails because it never equals its own floor. The value is popped before Fail so the stack
// stays balanced.
long long CLuaRecordVisitor::PopInteger(const std::string& name, long long low, long long high, bool allowBoolean) {
    if (allowBoolean && lua_type(m_lua, -1) == LUA_TBOOLEAN) {
        const bool value = lua_toboolean(m_lua, -1) != 0;
        lua_pop(m_lua, 1);
        return value ? 1 : 0;
    }
    if (lua_type(m_lua, -1) != LUA_TNUMBER) {
        const std::string got = TypeOfTop(m_lua);
        lua_pop(m_lua, 1);
        Fail(name, "expected an integer, got " + got);
    }
    const double number = lua_tonumber(m_lua, -1);
    lua_pop(m_lua, 1);
    if (number != std::floor(number) || number < static_cast<double>(low) || number > static_cast<double>(high))
        Fail(name, "expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    // The number is whole and within [low, high], so the conversion keeps its value.
    return static_cast<long long>(number);
}

void CLuaRecordVisitor::Int(const char* name, int& value) {
    if (Push(name)) value = static_cast<int>(PopInteger(name, INT_MIN, INT_MAX, true));
}

void CLuaRecordVisitor::DWord(const char* name, DWORD& value) {
    // Booleans are refused here, unlike Int and Byte, and negative numbers fail the range 0 to
    // UINT32_MAX.
    if (Push(name)) value = static_cast<DWORD>(PopInteger(name, 0, UINT32_MAX, false));
}

void CLuaRecordVisitor::Word(const char* name, WORD& value) {
    if (Push(name)) value = static_cast<WORD>(PopInteger(name, 0, UINT16_MAX, false));
}

void CLuaRecordVisitor::Byte(const char* name, BYTE& value) {
    if (Push(name)) value = static_cast<BYTE>(PopInteger(name, 0, UINT8_MAX, true));
}

void CLuaRecordVisitor::Bool(const char* name, bool& value) {
    if (!Push(name)) return;
    if (lua_type(m_lua, -1) != LUA_TBOOLEAN) {
        const std::string got = TypeOfTop(m_lua);
        lua_pop(m_lua, 1);
        Fail(name, "expected a boolean, got " + got);
    }
    value = lua_toboolean(m_lua, -1) != 0;
    lua_pop(m_lua, 1);
}

void CLuaRecordVisitor::Double(const char* name, double& value) {
    if (!Push(name)) return;
    if (lua_type(m_lua, -1) != LUA_TNUMBER) {
        const std::string got = TypeOfTop(m_lua);
        lua_pop(m_lua, 1);
        Fail(name, "expected a number, got " + got);
    }
    value = lua_tonumber(m_lua, -1);
    lua_pop(m_lua, 1);
}

void CLuaRecordVisitor::Text(const char* name, CString& value) {
    if (!Push(name)) return;
    if (lua_type(m_lua, -1) != LUA_TSTRING) {
        const std::string got = TypeOfTop(m_lua);
        lua_pop(m_lua, 1);
        Fail(name, "expected a text, got " + got);
    }
    value = ToText(PopString(m_lua));
}

void CLuaRecordVisitor::Time(const char* name, CTime& value) {
    // Lua numbers are doubles: integers beyond 2^53 cannot be told apart.
    constexpr long long kExact = 1LL << 53;
    // The range is ±2^53 seconds, passed to CTime as is.
    if (Push(name)) value = CTime(PopInteger(name, -kExact, kExact, false));
}

// The array must have exactly `count` elements and only numeric keys, so {1, 2, 3, 4, x = 5} is
// refused as a Rect. Each element is then checked alone and reported as, for example, "Rect[3]".
void CLuaRecordVisitor::IntegerArray(const char* name, int* values, int count, const char* form) {
    if (!Push(name)) return;
    const std::string problem = std::string("expected ") + form;
    if (lua_type(m_lua, -1) != LUA_TTABLE || static_cast<int>(lua_objlen(m_lua, -1)) != count) {
        lua_pop(m_lua, 1);
        Fail(name, problem);
    }
    const int table = lua_gettop(m_lua);
    lua_pushnil(m_lua);
    // lua_next leaves the key and the value. Popping the value keeps the key for the next step; on
    // failure the key and the table are popped together.
    while (lua_next(m_lua, table) != 0) {
        const bool inArray = lua_type(m_lua, -2) == LUA_TNUMBER;
        lua_pop(m_lua, 1);
        if (!inArray) {
            lua_pop(m_lua, 2);
            Fail(name, problem);
        }
    }
    for (int i = 0; i < count; ++i) {
        lua_rawgeti(m_lua, table, i + 1);
        values[i] = static_cast<int>(PopInteger(std::string(name) + "[" + std::to_string(i + 1) + "]", INT_MIN,
                                                INT_MAX, false));
    }
    lua_pop(m_lua, 1);
}

void CLuaRecordVisitor::Rect(const char* name, CRect& value) {
    // The array starts with the current sides because IntegerArray returns without writing when
    // the key is absent, so the rectangle is then rebuilt unchanged.
    int sides[4] = {value.left, value.top, value.right, value.bottom};
    IntegerArray(name, sides, 4, "{left, top, right, bottom}");
    value = CRect(sides[0], sides[1], sides[2], sides[3]);
}

void CLuaRecordVisitor::Size(const char* name, CSize& value) {
    int extent[2] = {static_cast<int>(value.cx), static_cast<int>(value.cy)};
    IntegerArray(name, extent, 2, "{width, height}");
    value = CSize(extent[0], extent[1]);
}

// The sub-table is on top after Push, so lua_gettop gives its absolute index. Errors inside it
// name "parent.name.field".
void CLuaRecordVisitor::Record(const char* name, CKoRecord& value) {
    if (!Push(name)) return;
    SetFields(m_lua, lua_gettop(m_lua), Path(name), m_folder, value);
    lua_pop(m_lua, 1);
}

// The class is chosen by `kind` first, then by `class`, else the list's element class. For
// example, kind = "Button" picks the Button class, which must still derive from elementClass. An
// empty text counts as absent. The unique_ptr owns the new object until Exchange and the key check
// succeed, so a failing element is deleted.
CKoRecord* CLuaRecordVisitor::MakeElement(const std::string& path, CRuntimeClass* elementClass) {
    const int table = lua_gettop(m_lua);
    if (lua_type(m_lua, table) != LUA_TTABLE)
        throw DescriptionError(path + ": expected a table, got " + TypeOfTop(m_lua));
    auto textKey = [&](const char* key) {
        lua_getfield(m_lua, table, key);
        if (lua_isnil(m_lua, -1)) {
            lua_pop(m_lua, 1);
            return std::string();
        }
        if (lua_type(m_lua, -1) != LUA_TSTRING) {
            lua_pop(m_lua, 1);
            throw DescriptionError(path + "." + key + ": expected a text");
        }
        return PopString(m_lua);
    };
    const std::string className = textKey("class");
    const std::string kindName = textKey("kind");
    if (!className.empty() && !kindName.empty())
        throw DescriptionError(path + ": give a class or a kind, not both");

    CRuntimeClass* pClass = elementClass;
    if (!kindName.empty()) {
        pClass = FindObjectKind(kindName);
        if (!pClass) throw DescriptionError(path + ".kind: \"" + kindName + "\" is not an object kind");
    } else if (!className.empty()) {
        pClass = CRuntimeClass::FromName(className.c_str());
        if (!pClass) throw DescriptionError(path + ".class: \"" + className + "\" is not a registered class");
    }
    if (elementClass && !pClass->IsDerivedFrom(elementClass))
        throw DescriptionError(path + ": " + pClass->m_lpszClassName + " is not a " + elementClass->m_lpszClassName);
    if (!pClass->m_pfnCreateObject)
        throw DescriptionError(path + ": " + pClass->m_lpszClassName + " cannot be made; give a kind or a class");
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pRecord = dynamic_cast<CKoRecord*>(pObject.get());
    if (!pRecord) throw DescriptionError(path + ": " + pClass->m_lpszClassName + " is not a record");

    CLuaRecordVisitor visitor(m_lua, table, path, m_folder);
    // `class` and `kind` are marked as used beforehand; otherwise CheckAllKeysUsed would reject
    // the keys that chose the class.
    visitor.m_used = {"class", "kind"};
    if (!lua_checkstack(m_lua, 8)) throw DescriptionError(path + ": records nested too deeply");
    pRecord->Exchange(visitor);
    visitor.CheckAllKeysUsed();
    pObject.release();
    return pRecord;
}

// Elements are first built into `made`. Only when all of them succeed are the record's old
// elements deleted and replaced, so a failure at any index leaves the record's list untouched and
// deletes the partly built elements.
void CLuaRecordVisitor::List(const char* name, CObList& list, CRuntimeClass* elementClass) {
    if (Push(name)) {
        if (lua_type(m_lua, -1) != LUA_TTABLE) {
            const std::string got = TypeOfTop(m_lua);
            lua_pop(m_lua, 1);
            Fail(name, "expected an array of tables, got " + got);
        }
        const int table = lua_gettop(m_lua);
        const size_t count = lua_objlen(m_lua, table);
        CObList made;
        try {
            for (size_t i = 1; i <= count; ++i) {
                lua_rawgeti(m_lua, table, static_cast<int>(i));
                made.AddTail(MakeElement(Path(name) + "[" + std::to_string(i) + "]", elementClass));
                lua_pop(m_lua, 1);
            }
        } catch (...) {
            DeleteListObjects(made);
            throw;
        }
        lua_pop(m_lua, 1);
        DeleteListObjects(list);
        for (POSITION pos = made.GetHeadPosition(); pos;)
            list.AddTail(made.GetNext(pos));
    }
    // This also runs when the list key is absent, so `events` works on its own. The m_used test
    // lets only the first event list of a record take the table.
    if (elementClass && elementClass->IsDerivedFrom(RUNTIME_CLASS(CKoEvent)) && m_used.count("events") == 0)
        SetEventScripts(list);
}

// Each event name must map to a script text. An event the record already has keeps its place and
// gets the new script. Missing ones are added after sorting: {["On Show"] = "a", ["On Click"] =
// "b"} appends On Click, then On Show.
void CLuaRecordVisitor::SetEventScripts(CObList& events) {
    if (!Push("events")) return;
    if (lua_type(m_lua, -1) != LUA_TTABLE) {
        lua_pop(m_lua, 1);
        Fail("events", "expected a table of event names and scripts");
    }
    std::vector<std::pair<std::string, std::string>> scripts;
    const int table = lua_gettop(m_lua);
    lua_pushnil(m_lua);
    while (lua_next(m_lua, table) != 0) {
        if (lua_type(m_lua, -2) != LUA_TSTRING || lua_type(m_lua, -1) != LUA_TSTRING) {
            // The key, the value and the events table are on the stack, hence three pops.
            lua_pop(m_lua, 3);
            Fail("events", "expected event names mapped to scripts");
        }
        // PopString takes the value and leaves the key on top, which lua_next needs to go on.
        std::string script = PopString(m_lua);
        size_t length = 0;
        // The key is already known to be a string, so lua_tolstring does not convert it in place,
        // which would confuse lua_next.
        const char* eventName = lua_tolstring(m_lua, -1, &length);
        scripts.emplace_back(std::string(eventName, length), std::move(script));
    }
    lua_pop(m_lua, 1);
    // Events the record lacks are added in name order, not in the table's order.
    std::sort(scripts.begin(), scripts.end());
    for (const auto& [eventName, script] : scripts) {
        CKoEvent* pEvent = FindEvent(events, eventName.c_str());
        if (!pEvent) {
            pEvent = new CKoEvent();
            pEvent->m_strEventName = ToText(eventName);
            events.AddTail(pEvent);
        }
        pEvent->m_strScript = ToText(script);
    }
}

void CLuaRecordVisitor::TextList(const char* name, CStringList& list) {
    if (!Push(name)) return;
    if (lua_type(m_lua, -1) != LUA_TTABLE) {
        lua_pop(m_lua, 1);
        Fail(name, "expected an array of texts");
    }
    // As in List, the texts are collected first, and the record's list is cleared and refilled
    // only after every element proves to be a string.
    const int table = lua_gettop(m_lua);
    const size_t count = lua_objlen(m_lua, table);
    CStringList texts;
    for (size_t i = 1; i <= count; ++i) {
        lua_rawgeti(m_lua, table, static_cast<int>(i));
        if (lua_type(m_lua, -1) != LUA_TSTRING) {
            lua_pop(m_lua, 2);
            Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a text");
        }
        texts.AddTail(ToText(PopString(m_lua)));
    }
    lua_pop(m_lua, 1);
    list.RemoveAll();
    for (POSITION pos = texts.GetHeadPosition(); pos;)
        list.AddTail(texts.GetNext(pos));
}

// A string is used as the bytes themselves. A table must have exactly one key, `file`, with a text
// path. Relative paths are joined to m_folder; paths that start with a slash, a backslash or a
// drive letter like "C:" are kept. For example, folder "proj" and file "img/a.bin" give
// "proj/img/a.bin".
void CLuaRecordVisitor::Bytes(const char* name, CByteArray& bytes) {
    if (!Push(name)) return;
    std::string data;
    if (lua_type(m_lua, -1) == LUA_TSTRING) {
        data = PopString(m_lua);
    } else if (lua_type(m_lua, -1) == LUA_TTABLE) {
        const int table = lua_gettop(m_lua);
        int keys = 0;
        lua_pushnil(m_lua);
        // Counting every key makes a table such as {file = "a", x = 1} fail instead of ignoring x.
        while (lua_next(m_lua, table) != 0) {
            lua_pop(m_lua, 1);
            ++keys;
        }
        lua_getfield(m_lua, table, "file");
        if (keys != 1 || lua_type(m_lua, -1) != LUA_TSTRING) {
            lua_pop(m_lua, 2);
            Fail(name, "expected a text or {file = \"path\"}");
        }
        std::string file = PopString(m_lua);
        lua_pop(m_lua, 1);
        if (!m_folder.empty() && !file.empty() && file[0] != '/' && file[0] != '\\' &&
            !(file.size() > 1 && file[1] == ':'))
            file = m_folder + "/" + file;
        bool ok = false;
        data = ReadWholeFile(file, ok);
        // The table and the path were already popped, so nothing is left on the stack here.
        if (!ok) Fail(name, "cannot read \"" + file + "\"");
    } else {
        const std::string got = TypeOfTop(m_lua);
        lua_pop(m_lua, 1);
        Fail(name, "expected a text or {file = \"path\"}, got " + got);
    }
    // Sizes above INT_MAX are refused before the size is passed to SetSize.
    if (data.size() > INT_MAX) Fail(name, "more than 2 GB of bytes");
    bytes.SetSize(static_cast<INT_PTR>(data.size()));
    std::copy(data.begin(), data.end(), bytes.GetData());
}

// A key that is not a string is reported by its type, so a record table holding an array part
// fails as "[number]: unknown field". The key is popped before Fail.
void CLuaRecordVisitor::CheckAllKeysUsed() const {
    lua_pushnil(m_lua);
    while (lua_next(m_lua, m_index) != 0) {
        lua_pop(m_lua, 1);
        // Only the type is tested: converting the key in place would confuse lua_next.
        const bool isText = lua_type(m_lua, -1) == LUA_TSTRING;
        const std::string key = isText ? lua_tostring(m_lua, -1) : std::string("[") + luaL_typename(m_lua, -1) + "]";
        if (!isText || m_used.count(key) == 0) {
            lua_pop(m_lua, 1);
            Fail(key, "unknown field");
        }
    }
}

}  // namespace builder
