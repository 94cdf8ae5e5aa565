// The file chooser's texts: the script's filter as the system's list and the chosen paths read
// back from its buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/FileDialogText.h"

namespace {

using namespace std::string_literals;

TEST(FileDialogText, FilterBecomesAListOfTextsEndedTwice)
{
    const struct { const char* pszFilter; std::string list; } cases[] = {
        {"All Files (*.*)|*.*|", "All Files (*.*)\0*.*\0\0"s},
        {"Text|*.txt|Pictures|*.bmp;*.png|", "Text\0*.txt\0Pictures\0*.bmp;*.png\0\0"s},
        {"Text|*.txt", "Text\0*.txt\0\0"s},  // the last "|" left out
        {"", "\0"s},
        {nullptr, "\0"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFileDialogFilter(c.pszFilter), c.list) << (c.pszFilter ? c.pszFilter : "(null)");
}

std::vector<std::string> Split(const std::string& buffer)
{
    std::vector<std::string> paths;
    for (const CString& path : SplitFileDialogResult(buffer.data(), buffer.size()))
        paths.emplace_back(path.GetString());
    return paths;
}

TEST(FileDialogText, ChosenPathsComeBackWhole)
{
    const struct { std::string buffer; std::vector<std::string> paths; } cases[] = {
        {"C:\\Data\\one.txt\0\0"s, {"C:\\Data\\one.txt"}},
        {"C:\\Data\0a.txt\0b.txt\0c.txt\0\0"s, {"C:\\Data\\a.txt", "C:\\Data\\b.txt", "C:\\Data\\c.txt"}},
        // A drive's root ends in a backslash already: no second one.
        {"C:\\\0a.txt\0b.txt\0\0"s, {"C:\\a.txt", "C:\\b.txt"}},
        {"\0\0"s, {}},
        {""s, {}},
        // A buffer without its ending NULs is read up to its size only.
        {"C:\\Data\0a.txt\0b.t"s, {"C:\\Data\\a.txt", "C:\\Data\\b.t"}},
        {"C:\\x"s, {"C:\\x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.buffer), c.paths) << c.buffer;
}

}  // namespace
