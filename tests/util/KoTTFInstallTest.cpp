// Project fonts installed for the process under the real GDI: a TrueType font renamed by the test
// to a face the system lacks, packed as "_fonts.dat" into an archive with the archive key.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/classlib/archive.h"
#include "tests/platform/zip/ZipTestSupport.h"
#include "tests/support/RecordTestSupport.h"
#include "util/ArchiveKey.h"
#include "util/KoTTF.h"

namespace {

const char kTestFace[] = "Kivtst";  // as long as "Tahoma", which the copied font is renamed from

std::string ExeFolder()
{
    char szExe[MAX_PATH];
    std::string path(szExe, ::GetModuleFileNameA(nullptr, szExe, MAX_PATH));
    return path.substr(0, path.rfind('\\'));
}

// The face names in the font's name table, in single-byte and UTF-16BE form, replaced.
std::string RenamedFont()
{
    std::string font = ziptest::ReadFileBytes(ExeFolder() + "\\test-fonts\\tahoma.ttf");
    auto replaceAll = [&font](const std::string& from, const std::string& to) {
        for (size_t at = font.find(from); at != std::string::npos; at = font.find(from, at + to.size()))
            font.replace(at, from.size(), to);
    };
    auto wide = [](const std::string& text) {
        std::string out;
        for (char ch : text)
            out += std::string(1, '\0') + ch;
        return out;
    };
    replaceAll("Tahoma", kTestFace);
    replaceAll(wide("Tahoma"), wide(kTestFace));
    return font;
}

// The face GDI gives for a font asked for by that face name. Each call asks for another size, so
// that no font mapping cached from an earlier call answers.
std::string ResolvedFace(const char* pszFace)
{
    static int nHeight = 10;
    HFONT hFont = ::CreateFontA(-(++nHeight), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, pszFace);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    char szFace[LF_FACESIZE] = "";
    ::GetTextFaceA(hDC, LF_FACESIZE, szFace);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hFont);
    return szFace;
}

CKoTTFInfo* NewInfo(const char* pszFace, const std::string& bytes)
{
    auto* pInfo = new CKoTTFInfo;
    pInfo->m_strFaceName = pszFace;
    pInfo->m_nCharSet = DEFAULT_CHARSET;
    pInfo->m_fontData.SetSize(static_cast<INT_PTR>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), pInfo->m_fontData.GetData());
    return pInfo;
}

std::string TempArchive(const char* pszName)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    return std::string(szTemp) + pszName;
}

TEST(KoTTFInstallTest, ProjectFontIsUsableOnlyWhileInstalled)
{
    const std::string font = RenamedFont();
    ASSERT_FALSE(font.empty());
    ASSERT_NE(ResolvedFace(kTestFace), kTestFace);

    // "_fonts.dat" as the authoring tool stores it, in an archive with the archive key.
    CKoTTFManager writer;
    writer.GetFonts().AddTail(NewInfo(kTestFace, font));
    const std::vector<BYTE> list = recordtest::Stored([&writer](CArchive& ar) { writer.SerializeFontList(ar); });
    const std::string archive = TempArchive("kv_fonts_test.dat");
    ziptest::MakeArchive(archive, {ziptest::MemberToWrite("_fonts.dat", std::string(list.begin(), list.end()), 5,
                                                     GetArchiveKey())});

    CString strFolder;
    CString strBase;
    {
        CKoTTFManager manager;
        ASSERT_TRUE(manager.LoadFontList(archive.c_str()));
        ASSERT_EQ(manager.GetFonts().GetCount(), 1);
        manager.InstallFonts();
        strFolder = manager.GetTempFolder();
        strBase = static_cast<CKoTTFInfo*>(manager.GetFonts().GetHead())->m_strInstalledBase;
        EXPECT_EQ(strBase, strFolder + "\\" + kTestFace);
        EXPECT_TRUE(ziptest::FileExists(std::string(strBase) + ".TFT"));
        EXPECT_EQ(ResolvedFace(kTestFace), kTestFace);

        manager.RemoveFonts();
        EXPECT_NE(ResolvedFace(kTestFace), kTestFace);
        EXPECT_FALSE(ziptest::FileExists(std::string(strBase) + ".TFT"));
        EXPECT_EQ(::GetFileAttributesA(strFolder), INVALID_FILE_ATTRIBUTES);
    }
    ::DeleteFileA(archive.c_str());
}

TEST(KoTTFInstallTest, FontsTheSystemHasAreNotWritten)
{
    CKoTTFManager first;
    first.GetFonts().AddTail(NewInfo(kTestFace, RenamedFont()));
    first.InstallFonts();
    ASSERT_FALSE(static_cast<CKoTTFInfo*>(first.GetFonts().GetHead())->m_strInstalledBase.IsEmpty());

    // Now the process has the face as a TrueType font.
    CKoTTFManager second;
    second.GetFonts().AddTail(NewInfo(kTestFace, RenamedFont()));
    second.InstallFonts();
    EXPECT_TRUE(static_cast<CKoTTFInfo*>(second.GetFonts().GetHead())->m_strInstalledBase.IsEmpty());
}

TEST(KoTTFInstallTest, DestructionRemovesWhatIsStillInstalled)
{
    CString strFolder;
    {
        CKoTTFManager manager;
        manager.GetFonts().AddTail(NewInfo(kTestFace, RenamedFont()));
        manager.InstallFonts();
        strFolder = manager.GetTempFolder();
        ASSERT_EQ(ResolvedFace(kTestFace), kTestFace);
    }
    EXPECT_NE(ResolvedFace(kTestFace), kTestFace);
    EXPECT_EQ(::GetFileAttributesA(strFolder), INVALID_FILE_ATTRIBUTES);
}

TEST(KoTTFInstallTest, ArchiveWithoutFontsHasNone)
{
    const std::string archive = TempArchive("kv_nofonts_test.dat");
    ziptest::MakeArchive(archive, {ziptest::MemberToWrite("_proj.dat", "x", 5, GetArchiveKey())});
    CKoTTFManager manager;
    EXPECT_TRUE(manager.LoadFontList(archive.c_str()));
    EXPECT_EQ(manager.GetFonts().GetCount(), 0);
    EXPECT_TRUE(manager.LoadFontList((archive + ".missing").c_str()));
    ::DeleteFileA(archive.c_str());
}

}  // namespace
