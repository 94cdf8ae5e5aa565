/*
 * Wraps a table returned by a Lua 5.1 description script and reads typed fields from it, throwing
 * DescriptionError with a dotted path such as pages[2].rect on any mismatch. Load runs the script
 * in a fresh Lua state held in a shared State. Every DescriptionTable, including nested ones from
 * Table and TableList, keeps that state alive and refers to its own table by a registry reference.
 * Each reader pushes the table from the registry, reads with raw access and pops back to the stack
 * height it started from, also before it throws, so the stack does not grow across calls.
 */
#include "tools/project_builder/DescriptionTable.h"

#include <cmath>
#include <set>

#include "tools/project_builder/LuaRecordVisitor.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace builder {

// Copying is deleted, so the lua_State has one owner object, shared through shared_ptr and closed
// when the last DescriptionTable holding it is destroyed.
struct DescriptionTable::State {
    lua_State* lua = luaL_newstate();
    std::string folder;  // of the description file: relative file names start there
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (lua) lua_close(lua);
    }
};

DescriptionTable::DescriptionTable(std::shared_ptr<State> state, int ref, std::string path)
    : state_(std::move(state)), ref_(ref), path_(std::move(path)) {}

DescriptionTable DescriptionTable::Load(const std::string& file) {
    auto state = std::make_shared<State>();
    lua_State* lua = state->lua;
    // luaL_newstate gives null when it cannot allocate.
    if (!lua) throw DescriptionError("out of memory");
    luaL_openlibs(lua);
    const auto slash = file.find_last_of("/\\");
    // With no slash in the file name, the folder stays empty.
    if (slash != std::string::npos) state->folder = file.substr(0, slash);
    // The chunk is run with exactly one result; a load or runtime error leaves its message on the
    // stack.
    if (luaL_loadfile(lua, file.c_str()) != 0 || lua_pcall(lua, 0, 1, 0) != 0) {
        const char* message = lua_tostring(lua, -1);
        throw DescriptionError(message ? message : "cannot run the description");
    }
    if (lua_type(lua, -1) != LUA_TTABLE)
        throw DescriptionError(std::string("the description must return a table, not ") + luaL_typename(lua, -1));
    // The root table gets an empty path, so FieldPath gives bare keys for its fields.
    return DescriptionTable(state, luaL_ref(lua, LUA_REGISTRYINDEX), "");
}

// A nested table with path "pages[1]" and key "rect" gives "pages[1].rect".
std::string DescriptionTable::FieldPath(const char* key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void DescriptionTable::Fail(const char* key, const std::string& problem) const {
    throw DescriptionError(FieldPath(key) + ": " + problem);
}

// Leaves the field's value, or nil when absent, on top of the stack and returns its Lua type;
// every caller must pop it.
int DescriptionTable::Push(const char* key) const {
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, ref_);
    lua_pushstring(lua, key);
    lua_rawget(lua, -2);
    lua_remove(lua, -2);
    return lua_type(lua, -1);
}

// Walks every key with lua_next; the first key not among keys throws, with a non-string key
// reported as its type in brackets, such as [number].
void DescriptionTable::AllowOnly(std::initializer_list<const char*> keys) const {
    const std::set<std::string> allowed(keys.begin(), keys.end());
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, ref_);
    lua_pushnil(lua);
    while (lua_next(lua, -2) != 0) {
        // Only the type is tested: converting the key in place would confuse lua_next.
        const bool known = lua_type(lua, -2) == LUA_TSTRING && allowed.count(lua_tostring(lua, -2)) != 0;
        if (!known) {
            const std::string name = lua_type(lua, -2) == LUA_TSTRING
                                         ? lua_tostring(lua, -2)
                                         : std::string("[") + luaL_typename(lua, -2) + "]";
            // Pops the value, the key and the table, so the stack is back where it started before
            // Fail throws.
            lua_pop(lua, 3);
            std::string list;
            for (const char* key : keys) list += std::string(list.empty() ? "" : ", ") + key;
            Fail(name.c_str(), "unknown field (known: " + list + ")");
        }
        // Pops only the value: lua_next needs the key left on top to find the next pair.
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
}

bool DescriptionTable::Has(const char* key) const {
    const int type = Push(key);
    lua_pop(state_->lua, 1);
    return type != LUA_TNIL;
}

// An absent field gives fallback; any non-string throws, so a number is never turned into text.
std::string DescriptionTable::Text(const char* key, const std::string& fallback) const {
    lua_State* lua = state_->lua;
    const int type = Push(key);
    if (type == LUA_TNIL) {
        lua_pop(lua, 1);
        return fallback;
    }
    if (type != LUA_TSTRING) {
        const std::string got = lua_typename(lua, type);
        lua_pop(lua, 1);
        Fail(key, "expected a text, got " + got);
    }
    size_t length = 0;
    // Copying by length keeps any zero bytes inside the string.
    const char* text = lua_tolstring(lua, -1, &length);
    std::string value(text, length);
    lua_pop(lua, 1);
    return value;
}

// Checks in double arithmetic: with low 0 and high 10, 2.5 fails as not whole and 11 fails the
// range. A nil field fails here too, so Int and Int64 rule out nil first.
int64_t DescriptionTable::Integer(const char* key, int64_t low, int64_t high) const {
    lua_State* lua = state_->lua;
    const int type = Push(key);
    const double number = type == LUA_TNUMBER ? lua_tonumber(lua, -1) : 0;
    const std::string got = lua_typename(lua, type);
    lua_pop(lua, 1);
    if (type != LUA_TNUMBER) Fail(key, "expected an integer, got " + got);
    if (number != std::floor(number) || number < static_cast<double>(low) || number > static_cast<double>(high))
        Fail(key, "expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int64_t>(number);
}

int32_t DescriptionTable::Int(const char* key, int32_t fallback) const {
    const int type = Push(key);
    lua_pop(state_->lua, 1);
    if (type == LUA_TNIL) return fallback;
    return static_cast<int32_t>(Integer(key, INT32_MIN, INT32_MAX));
}

int64_t DescriptionTable::Int64(const char* key, int64_t fallback) const {
    const int type = Push(key);
    lua_pop(state_->lua, 1);
    if (type == LUA_TNIL) return fallback;
    // Lua 5.1 numbers are doubles: integers beyond 2^53 cannot be told apart.
    constexpr int64_t kExact = int64_t{1} << 53;
    return Integer(key, -kExact, kExact);
}

// A boolean gives 1 or 0; anything else goes through Int, so an integer in range is also accepted
// and an absent field gives fallback.
int32_t DescriptionTable::Flag(const char* key, int32_t fallback) const {
    lua_State* lua = state_->lua;
    const int type = Push(key);
    const bool value = type == LUA_TBOOLEAN && lua_toboolean(lua, -1);
    lua_pop(lua, 1);
    if (type == LUA_TBOOLEAN) return value ? 1 : 0;
    return Int(key, fallback);
}

std::optional<DescriptionTable> DescriptionTable::Table(const char* key) const {
    lua_State* lua = state_->lua;
    const int type = Push(key);
    if (type == LUA_TNIL) {
        lua_pop(lua, 1);
        return std::nullopt;
    }
    if (type != LUA_TTABLE) {
        const std::string got = lua_typename(lua, type);
        lua_pop(lua, 1);
        Fail(key, "expected a table, got " + got);
    }
    // luaL_ref pops the nested table and gives it its own registry reference, with the path
    // extended by key.
    return DescriptionTable(state_, luaL_ref(lua, LUA_REGISTRYINDEX), FieldPath(key));
}

// Reads entries 1 to lua_objlen in order, each of which must be a table with a path such as
// pages[3]; keys outside that sequence are ignored.
std::vector<DescriptionTable> DescriptionTable::TableList(const char* key) const {
    std::vector<DescriptionTable> list;
    const auto table = Table(key);
    if (!table) return list;
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, table->ref_);
    const size_t count = lua_objlen(lua, -1);
    for (size_t i = 1; i <= count; ++i) {
        lua_rawgeti(lua, -1, static_cast<int>(i));
        const std::string path = FieldPath(key) + "[" + std::to_string(i) + "]";
        if (lua_type(lua, -1) != LUA_TTABLE) {
            const std::string got = luaL_typename(lua, -1);
            // Pops the entry and the list table before throwing.
            lua_pop(lua, 2);
            throw DescriptionError(path + ": expected a table, got " + got);
        }
        // luaL_ref pops the entry, leaving the list table on top for the next lua_rawgeti.
        list.push_back(DescriptionTable(state_, luaL_ref(lua, LUA_REGISTRYINDEX), path));
    }
    lua_pop(lua, 1);
    return list;
}

// Hands the table's stack index, the path and the description's folder to CLuaRecordVisitor;
// settop removes the table and anything the visitor left, whether it returns or throws.
void DescriptionTable::SetFields(CKoRecord& record) const {
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, ref_);
    const int top = lua_gettop(lua);
    try {
        CLuaRecordVisitor::SetFields(lua, top, path_, state_->folder, record);
    } catch (...) {
        lua_settop(lua, top - 1);
        throw;
    }
    lua_settop(lua, top - 1);
}

// Like TableList, but each entry from 1 to the length must be a string; the error gives the
// 1-based entry number.
std::vector<std::string> DescriptionTable::TextList(const char* key) const {
    std::vector<std::string> list;
    const auto table = Table(key);
    if (!table) return list;
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, table->ref_);
    const size_t count = lua_objlen(lua, -1);
    for (size_t i = 1; i <= count; ++i) {
        lua_rawgeti(lua, -1, static_cast<int>(i));
        if (lua_type(lua, -1) != LUA_TSTRING) {
            lua_pop(lua, 2);
            Fail(key, "entry " + std::to_string(i) + " is not a text");
        }
        list.emplace_back(lua_tostring(lua, -1));
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
    return list;
}

// Visits every pair with lua_next, in no set order; both key and value must be strings, so a
// list-style entry such as {"a"} fails because its key is a number.
std::map<std::string, std::string> DescriptionTable::TextMap(const char* key) const {
    std::map<std::string, std::string> map;
    const auto table = Table(key);
    if (!table) return map;
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, table->ref_);
    lua_pushnil(lua);
    while (lua_next(lua, -2) != 0) {
        if (lua_type(lua, -2) != LUA_TSTRING || lua_type(lua, -1) != LUA_TSTRING) {
            // Pops the value, the key and the table before throwing.
            lua_pop(lua, 3);
            Fail(key, "expected texts mapped to texts");
        }
        map[lua_tostring(lua, -2)] = lua_tostring(lua, -1);
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
    return map;
}

}  // namespace builder
