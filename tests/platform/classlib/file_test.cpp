/*
 * Tests CFile over disk files and CMemFile over memory: reading, writing, seeking, truncating and
 * keeping content, the cause each CFileException carries, and how memory files grow, hand over
 * their buffer with Detach, or refuse writes over an attached buffer that may not grow. Failed
 * opens are checked both ways: through an error object, with Open returning FALSE, and through the
 * exception the constructor throws when no error object is given. Disk files live under gtest's
 * temp folder with a "kv_classlib_" prefix and are removed at the end of the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/classlib/file.h"

namespace {

std::string TempPath(const char* name)
{
    return ::testing::TempDir() + "kv_classlib_" + name;
}

// Expects the open to fail and returns the cause left in the error object.
int OpenCause(const std::string& path, UINT flags)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path.c_str(), flags, &error)) << path;
    return error.m_cause;
}

TEST(CFile, WritesReadsSeeksAndTruncates)
{
    const std::string path = TempPath("rw.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        file.Write("hello world", 11);
        EXPECT_EQ(file.GetLength(), 11u);
        EXPECT_EQ(file.GetPosition(), 11u);
        // The 11-byte file, 5 back from its end, gives position 6.
        EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
        char buf[16] = {};
        // Only the 5 bytes of "world" remain, though 16 were asked for; buf was zeroed, so it ends
        // in a terminator.
        EXPECT_EQ(file.Read(buf, sizeof buf), 5u);  // fewer at the end
        EXPECT_STREQ(buf, "world");
        file.SeekToBegin();
        // Overwrites the 'h', leaving the position at 1, so the next read gives "ello".
        file.Write("J", 1);  // write after read after seek
        EXPECT_EQ(file.Read(buf, 4), 4u);
        EXPECT_EQ(std::string(buf, 4), "ello");
        // Cuts the file to "Jello".
        file.SetLength(5);
        EXPECT_EQ(file.SeekToEnd(), 5u);
        EXPECT_STREQ(file.GetFileName(), ("kv_classlib_" + std::string("rw.bin")).c_str());
        EXPECT_STREQ(file.GetFilePath(), path.c_str());
        file.Close();
    }
    {
        // modeNoTruncate keeps the content.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 5u);
        file.SeekToEnd();
        file.Write("!", 1);
    }
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
    char buf[8] = {};
    // Asks for 8 and gets the 6 bytes "Jello!", with the 5 kept plus the '!' appended.
    EXPECT_EQ(file.Read(buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "Jello!");
    file.Close();
    std::remove(path.c_str());
}

TEST(CFile, FailuresCarryTheirCause)
{
    EXPECT_EQ(OpenCause(TempPath("missing.bin"), CFile::modeRead), CFileException::fileNotFound);
    // A missing folder is reported as fileNotFound too, not as badPath.
    EXPECT_EQ(OpenCause(TempPath("no_dir/x.bin"), CFile::modeCreate | CFile::modeWrite), CFileException::fileNotFound);
    // Opening a folder as a file gives accessDenied; an empty name gives badPath.
    EXPECT_EQ(OpenCause(::testing::TempDir(), CFile::modeRead), CFileException::accessDenied);
    EXPECT_EQ(OpenCause("", CFile::modeRead), CFileException::badPath);

    try {
        // With no error object, the constructor throws, and the message names the file.
        CFile file(TempPath("missing.bin").c_str(), CFile::modeRead);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_NE(std::string(e.what()).find("missing.bin"), std::string::npos);
    }

    // Never opened, so any read throws invalidFile.
    CFile closed;
    char c;
    try {
        closed.Read(&c, 1);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
    }

    const std::string path = TempPath("seek.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    try {
        // A position before the start throws badSeek rather than clamping to 0.
        file.Seek(-1, CFile::begin);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    file.Close();
    std::remove(path.c_str());
}

TEST(CException, MessageFitsTheCallersBuffer)
{
    const CFileException e(CFileException::diskFull, 0, "data.bin");
    char buf[8];
    // An 8-byte buffer gets 7 characters and the terminator, and a cut message still counts as
    // success; a buffer of size 0 gets FALSE.
    EXPECT_TRUE(e.GetErrorMessage(buf, sizeof buf));
    EXPECT_EQ(std::strlen(buf), 7u);
    EXPECT_FALSE(e.GetErrorMessage(buf, 0));
    EXPECT_STREQ(e.GetErrorMessage(), e.what());
}

TEST(CMemFile, GrowsReadsAndSeeks)
{
    CMemFile file(16);
    file.Write("abc", 3);
    file.Seek(5, CFile::begin);
    // Bytes 3 and 4, skipped by the seek, are zero, and the length becomes 5 + 3 = 8.
    file.Write("xyz", 3);  // the gap is zero-filled
    EXPECT_EQ(file.GetLength(), 8u);
    std::string big(100, 'q');
    file.Write(big.data(), 100);
    // 8 + 100 = 108 bytes, beyond the 16 the file was made with.
    EXPECT_EQ(file.GetLength(), 108u);

    file.SeekToBegin();
    char buf[200];
    EXPECT_EQ(file.Read(buf, 8), 8u);
    EXPECT_EQ(std::string(buf, 8), std::string("abc\0\0xyz", 8));
    // 108 - 2 = 106, leaving 2 bytes to read.
    EXPECT_EQ(file.Seek(-2, CFile::end), 106u);
    EXPECT_EQ(file.Read(buf, sizeof buf), 2u);  // what is there
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
    // Seeking past the end is allowed; reading there gives 0 bytes.
    file.Seek(500, CFile::begin);
    EXPECT_EQ(file.Read(buf, 1), 0u);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);

    // Cutting the file below the position (500) moves the position to the new end, 4.
    file.SetLength(4);
    EXPECT_EQ(file.GetPosition(), 4u);
    const ULONGLONG length = file.GetLength();
    // Detach hands the buffer to the caller, who frees it with std::free, and leaves the file
    // empty.
    BYTE* data = file.Detach();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), static_cast<size_t>(length)), std::string("abc\0", 4));
    std::free(data);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFile, AttachedBufferWithoutGrowthIsReadOnly)
{
    BYTE buffer[4] = {1, 2, 3, 4};
    // An attached buffer with no growth is read-only: writes and SetLength throw, the bytes stay
    // unchanged, and Detach returns the same pointer.
    CMemFile file(buffer, sizeof buffer);
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE out[8] = {};
    EXPECT_EQ(file.Read(out, sizeof out), 4u);
    EXPECT_EQ(out[3], 4);
    try {
        file.Write("x", 1);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    EXPECT_THROW(file.SetLength(1), CFileException);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(file.Detach(), buffer);
}

TEST(CMemFile, AttachedBufferWithGrowthMovesOutWhenFull)
{
    BYTE buffer[4] = {9, 9, 9, 9};
    CMemFile file;
    // With growth 8, the file starts empty over the 4-byte buffer; writes land in it until they
    // need more than 4 bytes.
    file.Attach(buffer, sizeof buffer, 8);
    EXPECT_EQ(file.GetLength(), 0u);  // starts empty over the buffer
    file.Write("ab", 2);
    EXPECT_EQ(buffer[0], 'a');
    file.Write("cdef", 4);  // outgrows the buffer: the file moves to its own memory
    EXPECT_EQ(file.GetLength(), 6u);
    // The 6-byte write moved the file out before it wrote "cdef", so the caller's buffer keeps 9
    // from byte 2 on.
    EXPECT_EQ(buffer[2], 9);
    BYTE* data = file.Detach();
    EXPECT_NE(data, buffer);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 6), "abcdef");
    std::free(data);

    // With no growth and no buffer, a write throws; Open on a memory file fails.
    CMemFile fixed(0u);
    EXPECT_THROW(fixed.Write("x", 1), CFileException);
    CFileException error;
    EXPECT_FALSE(fixed.Open("x", CFile::modeRead, &error));
}

}  // namespace
