// A test fixture with a folder of its own under the temporary folder, named after the test and
// emptied before and removed after it, and the files in it written and read whole.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ScratchFolderTest : public testing::Test {
protected:
    explicit ScratchFolderTest(const char* pszPrefix) : m_strPrefix(pszPrefix) {}

    void SetUp() override
    {
        // A parameterized test's name holds a slash ("Name/Case"): one folder, not a folder in another.
        std::string strName = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(strName.begin(), strName.end(), '/', '.');
        m_dir = std::filesystem::temp_directory_path() / (m_strPrefix + strName);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string PathOf(const char* pszName) const { return (m_dir / pszName).string(); }

    std::string Write(const char* pszName, const std::string& strBytes) const
    {
        const std::string strPath = PathOf(pszName);
        std::ofstream(strPath, std::ios::binary) << strBytes;
        return strPath;
    }

    static std::string Read(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_dir;

private:
    std::string m_strPrefix;
};
