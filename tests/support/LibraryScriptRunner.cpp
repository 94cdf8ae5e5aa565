// The bare interpreter that runs the library test scripts.
#include "tests/support/LibraryScriptRunner.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/ScriptContext.h"
#ifdef _WIN32
#include "tests/support/UnixLinks_win.h"
#endif

namespace {

// The helpers that the header lists, run before each script. fail reads debug.getinfo at level 3
// (fail, then the expect_ helper, then the script's own line), so the reported line is the
// caller's. Failures go into the global __failures, which RunLibraryScriptIn reads back. The last
// error lives in a local of this chunk, so only the three Application functions reach it.
// guarded_call puts _G, StatusDlg and _tblNotificationMessages back after pcall whether or not fn
// raised. expect_whole_under_guards takes the target's folder to be the text before its last
// backslash.
const char kPrelude[] = R"lua(
Application = {}
local lastError = 0
function Application.GetLastError() return lastError end
function Application.SetLastError(code) lastError = code end
function Application.ResetLastError() lastError = 0 end

__failures = {}
local function fail(label, text)
    local info = debug.getinfo(3, "Sl")
    local line = info and info.currentline or 0
    __failures[#__failures + 1] = string.format("line %d: %s: %s", line, tostring(label or "?"), text)
end
function expect_eq(actual, expected, label)
    if actual ~= expected then
        fail(label, string.format("expected [%s] (%s), got [%s] (%s)", tostring(expected), type(expected),
                                  tostring(actual), type(actual)))
    end
end
function expect_near(actual, expected, tolerance, label)
    if type(actual) ~= "number" or math.abs(actual - expected) > tolerance then
        fail(label, string.format("expected %s within %s, got %s", tostring(expected), tostring(tolerance),
                                  tostring(actual)))
    end
end
function expect_status(code, label)
    local actual = Application.GetLastError()
    if actual ~= code then
        fail(label, string.format("expected status %s, got %s", tostring(code), tostring(actual)))
    end
end
function read_file(path)
    local f = io.open(path, "rb")
    if not f then return nil end
    local bytes = f:read("*a")
    f:close()
    return bytes
end
function sorted_text(list)
    local copy = {}
    for i, v in ipairs(list or {}) do copy[i] = v end
    table.sort(copy, function(a, b) return a:lower() < b:lower() end)
    return table.concat(copy, "|")
end
function write_file(path, bytes)
    local f = assert(io.open(path, "wb"))
    f:write(bytes)
    f:close()
end
function temporaries_in(folder)
    local names = {}
    for _, name in ipairs(list_folder(folder) or {}) do
        if name:lower():match("^~kv.*%.tmp$") then names[#names + 1] = name end
    end
    return table.concat(names, " ")
end
GUARDS = {"globals", "StatusDlg"}
function guarded_call(guard, fields, raise_now, fn, ...)
    local function undeclared(_, key)
        if raise_now == nil or raise_now() then error("undeclared " .. tostring(key), 2) end
    end
    if guard == "globals" then
        _tblNotificationMessages = nil
        StatusDlg = fields
        setmetatable(_G, {__index = undeclared})
    else
        StatusDlg = setmetatable(fields or {}, {__index = undeclared})
    end
    local ok, err = pcall(fn, ...)
    setmetatable(_G, nil)
    StatusDlg = nil
    _tblNotificationMessages = {}
    return ok, err
end
function expect_whole_under_guards(label, target, expected, fn, ...)
    local folder = target:match("^(.*)\\[^\\]*$")
    for _, guard in ipairs(GUARDS) do
        local where = label .. " under the guard of " .. guard
        local writing = false
        local function watch() writing = writing or temporaries_in(folder) ~= "" end
        local ok, err = guarded_call(guard, {SetTitle = watch}, function() return writing end, fn, ...)
        expect_eq(writing, true, where .. ": reports while the temporary file is open")
        expect_eq(ok, true, where .. " raises nothing (" .. tostring(err) .. ")")
        expect_status(0, where)
        expect_eq(read_file(target) == expected, true, where .. ": the file whole")
        expect_eq(temporaries_in(folder), "", where .. ": no temporary file")
        os.remove(target)
        expect_eq(read_file(target), nil, where .. ": the file can be deleted at once")
    end
end
function expect_error(fn, text, label)
    local ok, err = pcall(fn)
    if ok then
        fail(label, "expected an error containing [" .. text .. "], none raised")
    elseif not string.find(tostring(err), text, 1, true) then
        fail(label, "expected an error containing [" .. text .. "], got [" .. tostring(err) .. "]")
    end
end
)lua";

// A fresh folder below the system's temporary folder.
std::filesystem::path MakeTestFolder()
{
    // Two random numbers in the name keep test runs from sharing a folder. create_directories
    // throws std::filesystem_error when the folder cannot be made; there is no error_code here.
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("kivora-lib-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}

// With no context attached to the interpreter it does nothing. lua_toboolean turns nil and false
// into false and any other value into true.
int SetStatusDlgShowingFromScript(lua_State* L)
{
    if (CScriptContext* pContext = CScriptContext::FromState(L))
        pContext->SetStatusDlgShowing(lua_toboolean(L, 1) != 0);
    return 0;
}

// list_folder(path): the names in the folder, sorted, or nil when it cannot be read.
int ListFolderFromScript(lua_State* L)
{
    const char* pszFolder = luaL_checkstring(L, 1);  // raises before anything with a destructor lives
    std::error_code error;
    std::vector<std::string> names;
    // The loop stops at the first error from opening or stepping. The early return then gives Lua
    // no values, which the script sees as nil, even when some names were already read.
    for (std::filesystem::directory_iterator entry(pszFolder, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename().string());
    if (error)
        return 0;
    // The sort is by bytes, so upper case sorts before lower case, unlike sorted_text.
    std::sort(names.begin(), names.end());
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        lua_pushstring(L, names[i].c_str());
        // The indices are 1-based and set raw, so the result is a plain Lua sequence.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

#ifdef _WIN32
// make_link(link, target): the folder link made on Wine's Unix side; true when it shows as a link.
int MakeLinkFromScript(lua_State* L)
{
    const char* pszLink = luaL_checkstring(L, 1);  // raises before anything with a destructor lives
    const char* pszTarget = luaL_checkstring(L, 2);
    // Hands back MakeUnixLink's result as a Lua boolean.
    lua_pushboolean(L, unixlinks::MakeUnixLink(pszLink, pszTarget));
    return 1;
}

// remove_link(link): the link itself goes, never what it leads to.
int RemoveLinkFromScript(lua_State* L)
{
    unixlinks::RemoveUnixLink(luaL_checkstring(L, 1));
    return 0;
}
#endif

}  // namespace

// The context is attached before openlibs and the script, so that FromState finds it from the
// script's functions. ASSERT_NE returns at once when the state cannot be made. lua_close runs
// before the local context is destroyed.
void RunLibraryScript(std::initializer_list<TestLibrary> libraries, const std::string& strPath,
                      bool bStatusDlgShowing)
{
    lua_State* L = luaL_newstate();
    ASSERT_NE(L, nullptr);
    CScriptContext context;
    context.AttachTo(L);
    context.SetStatusDlgShowing(bStatusDlgShowing);
    luaL_openlibs(L);
    RunLibraryScriptIn(L, libraries, strPath);
    lua_close(L);
}

void RunLibraryScriptIn(lua_State* L, std::initializer_list<TestLibrary> libraries, const std::string& strPath)
{
    if (CScriptContext* pContext = CScriptContext::FromState(L))
        pContext->SetEventContext("Test -> Script");
    // Every library gets a global table, even one that has no functions. luaL_register leaves that
    // table on top for pfnAddFields, and settop(0) clears the stack before the next library.
    static const luaL_Reg kNoFunctions[] = {{nullptr, nullptr}};
    for (const TestLibrary& library : libraries) {
        luaL_register(L, library.pszName, library.pFunctions != nullptr ? library.pFunctions : kNoFunctions);
        if (library.pfnAddFields != nullptr)
            library.pfnAddFields(L);
        lua_settop(L, 0);
    }
    lua_register(L, "set_status_dlg_showing", SetStatusDlgShowingFromScript);
    lua_register(L, "list_folder", ListFolderFromScript);
#ifdef _WIN32
    lua_register(L, "make_link", MakeLinkFromScript);
    lua_register(L, "remove_link", RemoveLinkFromScript);
#endif
    // TEST_DIR is set before the prelude runs, so both prelude and script can read it.
    const std::filesystem::path folder = MakeTestFolder();
    lua_pushstring(L, folder.string().c_str());
    lua_setglobal(L, "TEST_DIR");

    // A prelude that fails means the script never runs. Either error message is the value on top
    // of the stack.
    if (luaL_dostring(L, kPrelude) != 0) {
        ADD_FAILURE() << "prelude: " << lua_tostring(L, -1);
    } else if (luaL_dofile(L, strPath.c_str()) != 0) {
        ADD_FAILURE() << strPath << ": " << lua_tostring(L, -1);
    }
    lua_settop(L, 0);
    lua_getglobal(L, "__failures");
    // When the script replaced __failures with something other than a table, nFailures is 0.
    // lua_objlen gives the sequence length, just as # does in Lua.
    const int nFailures = lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
    for (int i = 1; i <= nFailures; ++i) {
        lua_rawgeti(L, -1, i);
        // Each entry already reads "line N: label: text", and the script's path is put in front of
        // it.
        ADD_FAILURE() << strPath << ": " << lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    lua_settop(L, 0);
    std::error_code error;
    // With error_code, a folder that cannot be removed raises no exception and adds no test
    // failure.
    std::filesystem::remove_all(folder, error);
}
