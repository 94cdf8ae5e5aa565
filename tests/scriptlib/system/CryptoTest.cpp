// Runs the Crypto library's test script.
#include <gtest/gtest.h>

#include <string>

#include "scriptlib/system/CryptoLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(CryptoLibrary, Script)
{
    // The script reaches the library as Crypto, with AddCryptoLibraryFields passed along for its
    // extra fields.
    RunLibraryScript({{"Crypto", g_CryptoLibrary, AddCryptoLibraryFields}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/crypto.lua");
}
