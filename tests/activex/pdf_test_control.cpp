// The PDF test control: serves the PDF reader's class with every dispatch id the PDF object and
// library use. Each call is logged (TestCallLog.h); LoadFile answers true only for a file that
// exists and whose name does not hold "nosrc" (the object then sets the source instead).
#include <windows.h>

#include <string>
#include <vector>

#include "tests/activex/TestCallLog.h"
#include "tests/activex/TestControlKit.h"

namespace {

// A method or property that only logs its call; a put stores the value as well.
TestMember Logged(DISPID dispid, const char* pszName)
{
    return {dispid, pszName, TestVariant(),
            [pszName](TestControl&, const std::vector<TestVariant>& args, TestVariant&) {
                AppendTestCallLog("PDF", DescribeTestCall(pszName, args));
                return S_OK;
            }};
}

HRESULT LoadFile(TestControl&, const std::vector<TestVariant>& args, TestVariant& result)
{
    const std::string path = args.empty() ? std::string() : args[0].AsText();
    AppendTestCallLog("PDF", DescribeTestCall("LoadFile", args));
    const DWORD dwAttributes = ::GetFileAttributesA(path.c_str());
    const bool bLoaded = dwAttributes != INVALID_FILE_ATTRIBUTES && path.find("nosrc") == std::string::npos;
    result = TestVariant(bLoaded);
    return S_OK;
}

}  // namespace

const std::vector<TestControlClass>& TestControlClasses()
{
    static const std::vector<TestControlClass> classes = {{
        "PDF",
        TestGuid("{CA8A9780-280D-11CF-A24D-444553540000}"),
        GUID_NULL,
        true,
        RGB(200, 60, 60),
        {
            Logged(1, "src"),
            {2, "LoadFile", TestVariant(), LoadFile},
            Logged(3, "setShowToolbar"),
            Logged(4, "gotoFirstPage"),
            Logged(5, "gotoLastPage"),
            Logged(6, "gotoNextPage"),
            Logged(7, "gotoPreviousPage"),
            Logged(8, "setCurrentPage"),
            Logged(9, "goForwardStack"),
            Logged(10, "goBackwardStack"),
            Logged(11, "setPageMode"),
            Logged(12, "setLayoutMode"),
            Logged(13, "setNamedDest"),
            Logged(15, "printWithDialog"),
            Logged(16, "setZoom"),
            Logged(17, "setZoomScroll"),
            Logged(19, "setViewScroll"),
            Logged(22, "printPagesFit"),
            Logged(24, "printAllFit"),
            Logged(25, "setShowScrollbars"),
        },
        nullptr,
    }};
    return classes;
}
