// Runs the XML library's test script.
#include <gtest/gtest.h>

#include <string>

#include "scriptlib/system/XMLLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(XMLLibrary, Script)
{
    RunLibraryScript({{"XML", g_XMLLibrary, AddXMLLibraryFields}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/xml.lua");
}
