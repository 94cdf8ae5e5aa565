/*
 * Turns a record into Lua table-constructor source by running the record's own Exchange over a
 * visitor that appends "name = value, " for each field it is handed, in the order Exchange hands
 * them. Nested records and list elements go back through LuaTableOf, so a whole tree of records
 * comes out as nested tables. Texts, text lists and byte arrays all pass through LuaString, which
 * escapes quotes, backslashes and every byte outside printable ASCII, so any byte content reads
 * back unchanged. Numbers are written in decimal, doubles with enough digits to parse back to the
 * same value.
 */
#include "tests/tools/project_builder/LuaDescriptionWriter.h"

#include <cstdio>

namespace buildertest {
namespace {

// The callbacks take references but only read them; text starts with the opening brace and
// LuaTableOf adds the closing one once Exchange has returned.
class CLuaWriterVisitor : public CRecordVisitor {
public:
    std::string text = "{";

    // Version markers write nothing: the table carries fields only.
    void Version() override {}
    void Int(const char* name, int& value) override { Field(name, std::to_string(value)); }
    void DWord(const char* name, DWORD& value) override { Field(name, std::to_string(value)); }
    void Word(const char* name, WORD& value) override { Field(name, std::to_string(value)); }
    void Byte(const char* name, BYTE& value) override { Field(name, std::to_string(value)); }
    void Bool(const char* name, bool& value) override { Field(name, value ? "true" : "false"); }
    void Double(const char* name, double& value) override
    {
        char number[40];
        // Seventeen significant digits are enough for any double to read back to the same bits,
        // e.g. 0.1 is written as 0.10000000000000001.
        std::snprintf(number, sizeof number, "%.17g", value);
        Field(name, number);
    }
    void Text(const char* name, CString& value) override { Field(name, LuaString(Bytes(value))); }
    // A time is written as the integer seconds count GetTime returns.
    void Time(const char* name, CTime& value) override { Field(name, std::to_string(value.GetTime())); }
    void Rect(const char* name, CRect& value) override
    {
        Field(name, "{" + std::to_string(value.left) + ", " + std::to_string(value.top) + ", " +
                        std::to_string(value.right) + ", " + std::to_string(value.bottom) + "}");
    }
    void Size(const char* name, CSize& value) override
    {
        Field(name, "{" + std::to_string(value.cx) + ", " + std::to_string(value.cy) + "}");
    }
    void Record(const char* name, CKoRecord& value) override { Field(name, LuaTableOf(value)); }
    void List(const char* name, CObList& list, CRuntimeClass* elementClass) override
    {
        std::string elements = "{";
        // Each element becomes its own nested table followed by ",\n".
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            CObject* pObject = list.GetNext(pos);
            auto* pRecord = dynamic_cast<CKoRecord*>(pObject);
            // Objects that are not records have no fields to write and are skipped.
            if (!pRecord)
                continue;
            std::string element = LuaTableOf(*pRecord);
            // Only an element whose class differs from the list's declared class gets a class key,
            // inserted just after the opening brace so that it is the table's first field.
            if (pObject->GetRuntimeClass() != elementClass)
                element.insert(1, std::string("class = \"") + pObject->GetRuntimeClass()->m_lpszClassName + "\", ");
            elements += element + ",\n";
        }
        Field(name, elements + "}");
    }
    void TextList(const char* name, CStringList& list) override
    {
        std::string texts = "{";
        for (POSITION pos = list.GetHeadPosition(); pos;)
            texts += LuaString(Bytes(list.GetNext(pos))) + ", ";
        Field(name, texts + "}");
    }
    void Bytes(const char* name, CByteArray& bytes) override
    {
        Field(name, LuaString(std::string(reinterpret_cast<const char*>(bytes.GetData()),
                                          static_cast<size_t>(bytes.GetSize()))));
    }

private:
    // Takes the text by its length, not up to the first zero byte, so texts holding zero bytes are
    // written whole.
    static std::string Bytes(const CString& text)
    {
        return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
    }
    void Field(const char* name, const std::string& value) { text += std::string(name) + " = " + value + ", "; }
};

}  // namespace

std::string LuaTableOf(CKoRecord& record)
{
    CLuaWriterVisitor visitor;
    record.Exchange(visitor);
    return visitor.text + "}";
}

std::string LuaString(const std::string& bytes)
{
    std::string literal = "\"";
    for (const char c : bytes) {
        // Unsigned so that bytes 0x80 to 0xFF compare as 128 to 255 rather than as negative
        // values.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\')
            literal += std::string("\\") + c;
        else if (byte >= 0x20 && byte < 0x7F)
            literal += c;
        else {
            char escape[8];  // Lua's decimal escape, always three digits so a digit may follow
            // E.g. byte 0 followed by the character 1 is written \0001, which Lua reads as byte 0
            // and then "1".
            std::snprintf(escape, sizeof escape, "\\%03u", byte);
            literal += escape;
        }
    }
    return literal + "\"";
}

}  // namespace buildertest
