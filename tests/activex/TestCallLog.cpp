/*
 * Writes the call log and formats calls for it. Each append opens the file in append mode, writes
 * one line and closes it, so the file is never held open between calls.
 */
#include "tests/activex/TestCallLog.h"

#include <cstdio>
#include <cstdlib>

void AppendTestCallLog(const char* pszControl, const std::string& strCall)
{
    const char* pszPath = std::getenv("KIVORA_TEST_CONTROL_LOG");
    if (pszPath == nullptr || *pszPath == '\0')
        return;
    if (FILE* pFile = std::fopen(pszPath, "ab")) {
        std::fprintf(pFile, "%s %s\r\n", pszControl, strCall.c_str());
        std::fclose(pFile);
    }
}

std::string DescribeTestCall(const char* pszName, const std::vector<TestVariant>& args)
{
    std::string call = std::string(pszName) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            call += ",";
        const TestVariant& arg = args[i];
        if (arg.Type() == VT_BSTR) {
            call += "'" + arg.AsText() + "'";
        } else if (arg.Type() == VT_BOOL) {
            call += arg.AsBool() ? "true" : "false";
        } else {
            char number[32];
            // Every type other than text or boolean is printed as a number: 42 gives 42, 0.5 gives
            // 0.5, and a value that does not convert gives 0.
            std::snprintf(number, sizeof number, "%g", arg.AsDouble());
            call += number;
        }
    }
    return call + ")";
}
