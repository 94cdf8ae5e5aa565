// Project fonts: the "_fonts.dat" list, its records and damaged data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "tests/support/RecordTestSupport.h"
#include "util/KoTTF.h"

namespace {

// Serialises the manager's font list through SerializeFontList and returns the stored bytes.
std::vector<BYTE> StoreFonts(CKoTTFManager& manager)
{
    return recordtest::Stored([&](CArchive& ar) {
        manager.SerializeFontList(ar);
    });
}

CKoTTFInfo* MakeFont(const char* pszFace, int nBytes)
{
    // Reserved fields 3 and 4 and charset 2 are all different values, so a swapped field changes
    // the stored bytes.
    auto* pFont = new CKoTTFInfo;
    pFont->m_nReserved1 = 3;
    pFont->m_nReserved2 = 4;
    pFont->m_nCharSet = 2;
    pFont->m_strFaceName = pszFace;
    for (int i = 0; i < nBytes; ++i)
        pFont->m_fontData.Add(static_cast<BYTE>(i * 7));
    return pFont;
}

TEST(KoTTF, InfoKeepsEveryFieldThroughTheArchive)
{
    // The shared helper checks that every field of CKoTTFInfo survives a store and load.
    recordtest::ExpectRoundTripKeepsEveryField(RUNTIME_CLASS(CKoTTFInfo));
}

TEST(KoTTF, TheMemberIsTheTaggedListInItsFieldOrder)
{
    CKoTTFManager stored;
    stored.GetFonts().AddTail(MakeFont("F", 2));
    const std::vector<BYTE> expected = {1, 0,  // count
                                        0xFF, 0xFF, 1, 0, 10, 0, 'C', 'K', 'o', 'T', 'T', 'F', 'I', 'n', 'f', 'o',
                                        3, 0, 0, 0,  4,  2,  1, 'F',  2, 0, 0, 7};
    // The whole byte sequence is compared, so any change in field order or width fails the test.
    EXPECT_EQ(StoreFonts(stored), expected);
}

TEST(KoTTF, ReadsEveryFontOfTheList)
{
    CKoTTFManager stored;
    // 70000 bytes is more than the 65535 a 16-bit count can hold, so the data length must be kept
    // in full.
    stored.GetFonts().AddTail(MakeFont("First", 70000));
    stored.GetFonts().AddTail(MakeFont("Second", 0));
    const std::vector<BYTE> bytes = StoreFonts(stored);

    CKoTTFManager loaded;
    ASSERT_TRUE(loaded.ReadFontList(bytes.data(), bytes.size()));
    ASSERT_EQ(loaded.GetFonts().GetCount(), 2);
    const auto* pFirst = static_cast<CKoTTFInfo*>(loaded.GetFonts().GetHead());
    const auto* pSecond = static_cast<CKoTTFInfo*>(loaded.GetFonts().GetTail());
    EXPECT_EQ(pFirst->m_strFaceName, CString("First"));
    ASSERT_EQ(pFirst->m_fontData.GetSize(), 70000);
    // 69999 * 7 = 489993, whose low byte is what MakeFont stored.
    EXPECT_EQ(pFirst->m_fontData[69999], static_cast<BYTE>(69999 * 7));
    EXPECT_EQ(pSecond->m_strFaceName, CString("Second"));
    EXPECT_EQ(pSecond->m_fontData.GetSize(), 0);
    // The installed base is not part of the stored record and stays empty after loading.
    EXPECT_TRUE(pSecond->m_strInstalledBase.IsEmpty());
}

TEST(KoTTF, DamagedDataGivesFalseAndAnEmptyList)
{
    CKoTTFManager stored;
    stored.GetFonts().AddTail(MakeFont("First", 300));
    stored.GetFonts().AddTail(MakeFont("Second", 5));
    const std::vector<BYTE> full = StoreFonts(stored);
    // The step 1 + length / 8 tries every length up to 8 and then sparser ones (8 to 9, 16 to 18,
    // and so on). Every length short of the full data must fail.
    for (size_t length = 0; length < full.size(); length += 1 + length / 8) {
        SCOPED_TRACE(length);
        CKoTTFManager loaded;
        // A font already in the list shows that a failed read also removes earlier entries.
        loaded.GetFonts().AddTail(MakeFont("Old", 1));
        EXPECT_FALSE(loaded.ReadFontList(full.data(), length));
        EXPECT_TRUE(loaded.GetFonts().IsEmpty());
    }
    std::vector<BYTE> wrongClass = full;
    wrongClass[8] = 'X';  // the class name no longer names a registered class
    CKoTTFManager loaded;
    // Even at full length, an unknown class name makes the read fail.
    EXPECT_FALSE(loaded.ReadFontList(wrongClass.data(), wrongClass.size()));
}

}  // namespace

TEST(KoTTFNamesTest, FaceNamesBecomeUniqueWithoutRegardToCase)
{
    CKoTTFManager manager;
    for (const char* pszFace : {"F", "F", "G", "F", "f", "F_1"}) {
        auto* pInfo = new CKoTTFInfo;
        pInfo->m_strFaceName = pszFace;
        manager.GetFonts().AddTail(pInfo);
    }
    // Each name equal to an earlier one, ignoring case, gets the next number as a suffix: the
    // second "F" becomes F_1, the next F_2 and "f" f_3. "F_1" then clashes with the renamed second
    // entry and becomes F_1_1.
    manager.MakeFaceNamesUnique();
    std::vector<std::string> names;
    for (POSITION pos = manager.GetFonts().GetHeadPosition(); pos != nullptr;)
        names.emplace_back(static_cast<CKoTTFInfo*>(manager.GetFonts().GetNext(pos))->m_strFaceName.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"F", "F_1", "G", "F_2", "f_3", "F_1_1"}));
}

TEST(KoTTFNamesTest, FaceNamesBecomeSafeFileNames)
{
    const struct {
        const char* face;
        const char* file;
    } cases[] = {
        {"Arial", "Arial"},         {"A/B:C", "A_B_C"},       {"..\\..\\x", ".._.._x"},
        {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"}, {"tab\there", "tab_here"}, {"", "_"},
        {"CON", "CON_"},            {"con.x", "con.x_"},      {"LPT1", "LPT1_"},
        {"COM9 ", "COM9 _"},        {"CONSOLE", "CONSOLE"},   {"COMX", "COMX"},
    };
    // Characters not allowed in file names become '_', and an empty face becomes "_". Device names
    // such as CON, LPT1 and "COM9 " get '_' appended, even with an extension, while CONSOLE and
    // COMX stay unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CKoTTFManager::SafeFileName(c.face).GetString()), c.file) << c.face;
}
