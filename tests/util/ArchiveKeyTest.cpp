// The built-in archive key. The tests never print its bytes.

#include "util/ArchiveKey.h"
#include "util/KoZip.h"

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ziptest;

namespace {

// None of the first 65 bytes may be printable ASCII (0x20 to 0x7F) or NUL, and byte 65 must be
// NUL. As a C string the key is therefore exactly 65 bytes long. Repeated calls must return the
// same pointer.
TEST(ArchiveKey, Is65NonTextBytesAndANul) {
    const unsigned char* key = reinterpret_cast<const unsigned char*>(GetArchiveKey());
    ASSERT_NE(key, nullptr);
    int textBytes = 0;
    for (int i = 0; i < 65; ++i)
        textBytes += (key[i] >= 0x20 && key[i] < 0x80) || key[i] == 0 ? 1 : 0;
    EXPECT_EQ(textBytes, 0);
    EXPECT_EQ(key[65], 0);
    EXPECT_EQ(GetArchiveKey(), GetArchiveKey());
}

TEST(ArchiveKey, OpensWhatItLocked) {
    TempFolder folder;
    const std::string archive = folder / "key.cdd";
    MakeArchive(archive, {{"_proj.dat", TextBytes(1000), 5, GetArchiveKey()}});
    std::vector<BYTE> buffer(1000);
    CKoUnzipToMemory unzip;
    EXPECT_EQ(unzip.ExtractMember(archive.c_str(), "_proj.dat", buffer.data(), 1000, GetArchiveKey()), 0);
    std::string other = GetArchiveKey();
    // Flipping one bit of the first byte must be enough for ExtractMember to refuse the member
    // with ZK_BAD_PASSWORD.
    other[0] = static_cast<char>(other[0] ^ 0x01);
    EXPECT_EQ(unzip.ExtractMember(archive.c_str(), "_proj.dat", buffer.data(), 1000, other.c_str()),
              ZK_BAD_PASSWORD);
}

} // namespace
