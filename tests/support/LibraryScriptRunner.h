// Runs Lua test scripts over script libraries in a bare interpreter: the standard libraries, the
// libraries under test, a script context, a script-side Application status table and the
// expectation helpers below. Every failed expectation becomes a test failure with its line.
//
// Helpers the scripts use:
//   expect_eq(actual, expected, label)   equality by ==
//   expect_near(actual, expected, tolerance, label)
//   expect_status(code, label)           Application.GetLastError() == code
//   expect_error(function, text, label)  the call raises an error containing text
//   read_file(path)                      the file's bytes, or nil when it cannot be opened
//   write_file(path, bytes)              writes the file whole (raises when it cannot be created)
//   sorted_text(list)                    the list's values sorted without regard to case, joined
//                                        by "|" ("" for nil)
//   set_status_dlg_showing(flag)        the context's status dialog shows (true) or not
//   list_folder(path)                    the names in the folder, sorted, or nil when it cannot be read
//   make_link(link, target)              Windows: a link to the folder target made on Wine's Unix
//                                        side; true when it shows as a link (false without Wine)
//   remove_link(link)                    Windows: removes that link itself
//   temporaries_in(folder)               the names of the writers' temporary files ("~kv*.tmp") in
//                                        the folder, separated by spaces; "" for none
//   guarded_call(guard, fields, raise_now, fn, ...)
//                                        pcall(fn, ...) while a script's lookups raise, by one of
//                                        the GUARDS: "globals", a guard on _G that raises for every
//                                        undeclared name (_tblNotificationMessages gone, StatusDlg =
//                                        fields); "StatusDlg", StatusDlg = fields (or {}) with every
//                                        read of a missing field raising. Raises only while
//                                        raise_now() is true (always without one). Afterwards _G
//                                        has no metatable, StatusDlg is nil and
//                                        _tblNotificationMessages an empty table.
//   expect_whole_under_guards(label, target, expected, fn, ...)
//                                        for each of the GUARDS, guarded_call of fn(...) with the
//                                        lookups raising only while a writer's temporary file is in
//                                        the target's folder (StatusDlg.SetTitle watches for it):
//                                        fn must raise nothing, report 0, leave the target holding
//                                        expected and no temporary file, and the target must be
//                                        deletable at once
//   TEST_DIR                             a fresh folder for the script's files (native form, no
//                                        trailing separator), removed afterwards
#pragma once

#include <initializer_list>
#include <string>

struct luaL_Reg;
struct lua_State;

struct TestLibrary {
    const char* pszName;
    const luaL_Reg* pFunctions;
    void (*pfnAddFields)(lua_State* L) = nullptr;  // the library's plain fields, set in its table (on top)
};

// Runs the script file; a script that fails to load or raises outside an expectation fails too.
// With bStatusDlgShowing the interpreter's context starts with the status dialog showing, so that
// progress hooks without a callback drive the script's StatusDlg table.
void RunLibraryScript(std::initializer_list<TestLibrary> libraries, const std::string& strPath,
                      bool bStatusDlgShowing = false);
// The same in an interpreter made elsewhere, with the standard libraries open (a document's, for
// libraries that keep state in the document); the interpreter stays open.
void RunLibraryScriptIn(lua_State* L, std::initializer_list<TestLibrary> libraries, const std::string& strPath);
