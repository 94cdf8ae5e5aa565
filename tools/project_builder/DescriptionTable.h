#pragma once
// Typed reading of the tables of a project description (a Lua file that returns a table).
// Every error names the field, e.g. "header.run_mode: expected an integer, got string".

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class CKoRecord;
struct lua_State;

namespace builder {

class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DescriptionTable {
public:
    // Runs the description file and returns the table it returns.
    static DescriptionTable Load(const std::string& file);

    // Refuses keys outside the given set, so that a misspelt field is an error and not a default.
    void AllowOnly(std::initializer_list<const char*> keys) const;

    bool Has(const char* key) const;
    std::string Text(const char* key, const std::string& fallback = {}) const;
    int32_t Int(const char* key, int32_t fallback = 0) const;
    int64_t Int64(const char* key, int64_t fallback = 0) const;
    // A boolean (1 or 0) or an integer, for flags that the file stores as integers.
    int32_t Flag(const char* key, int32_t fallback = 0) const;
    // A sub-table; nothing when the key is absent.
    std::optional<DescriptionTable> Table(const char* key) const;
    // A sequence of tables, e.g. the pages; each names itself "key[i]" in errors.
    std::vector<DescriptionTable> TableList(const char* key) const;
    // Sets the record's fields from this table (CLuaRecordVisitor).
    void SetFields(CKoRecord& record) const;
    // A sequence of texts, e.g. { "_proj.dat", "_detect.dat" }.
    std::vector<std::string> TextList(const char* key) const;
    // A table of text to text, e.g. { ["_proj.dat"] = "_PROJ.DAT" }.
    std::map<std::string, std::string> TextMap(const char* key) const;

private:
    struct State;
    DescriptionTable(std::shared_ptr<State> state, int ref, std::string path);

    // Pushes the field's value; returns its Lua type. The caller pops it.
    int Push(const char* key) const;
    std::string FieldPath(const char* key) const;
    [[noreturn]] void Fail(const char* key, const std::string& problem) const;
    int64_t Integer(const char* key, int64_t low, int64_t high) const;

    std::shared_ptr<State> state_;  // the interpreter, closed when the last table goes
    int ref_;                       // the table, kept in the registry
    std::string path_;              // e.g. "header"; empty for the top table
};

}  // namespace builder
