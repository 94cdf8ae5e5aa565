// The whole project file: header, project information, pages and dialogs through one Serialize,
// and damaged files that fail with the archive exception and never crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/ProjectClasses.h"
#include "core/ProjectData.h"
#include "objects/BaseObject.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/file.h"
#include "tests/support/RecordTestSupport.h"

namespace {

// Writes the whole project through the shared test helper and returns the bytes that Load reads
// back.
std::vector<BYTE> Store(CProjectData& project)
{
    return recordtest::Stored([&](CArchive& ar) {
        project.Serialize(ar);
    });
}

// Copies only the first nLength bytes (all of them by default), so the memory file ends at the
// cut. A short cut makes Serialize throw CArchiveException, which reaches the caller with Close
// skipped.
void Load(const std::vector<BYTE>& bytes, CProjectData& project, size_t nLength = SIZE_MAX)
{
    std::vector<BYTE> copy(bytes.begin(), bytes.begin() + static_cast<long>(std::min(nLength, bytes.size())));
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load, 4096);
    project.Serialize(ar);
    ar.Close();
}

// Every class of the list that is an object kind.
std::vector<CRuntimeClass*> ObjectKinds()
{
    // GetProjectClasses fills nCount and returns the registered class array; only classes derived
    // from CKivoraBaseObject are kept.
    int nCount = 0;
    CRuntimeClass* const* ppClasses = GetProjectClasses(nCount);
    std::vector<CRuntimeClass*> kinds;
    for (int i = 0; i < nCount; ++i) {
        if (ppClasses[i]->IsDerivedFrom(RUNTIME_CLASS(CKivoraBaseObject)))
            kinds.push_back(ppClasses[i]);
    }
    return kinds;
}

// A page (or dialog) holding one object of every kind from `first` on, every field filled when asked.
void AddObjects(CKivoraMenuPage& page, size_t first, int seed, bool bFill)
{
    const std::vector<CRuntimeClass*> kinds = ObjectKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Starting at index first and wrapping modulo the kind count rotates the order per
        // container. With first 1 and kinds A, B, C, the container gets B, C, A: one of each kind,
        // in a shifted order.
        auto* pObject = static_cast<CKivoraBaseObject*>(kinds[(first + i) % kinds.size()]->CreateObject());
        if (bFill)
            recordtest::FillFields(*pObject, seed * 100 + static_cast<int>(i));
        page.m_ObjectList.AddTail(pObject);
    }
}

// Pages and dialogs that repeat every object class, so that later uses are class back references.
void MakeProject(CProjectData& project, bool bFill)
{
    // The header fields are set even when bFill is false, so every round trip carries a header
    // that differs from the defaults.
    project.m_header.m_strStartupScript = "print('start')";
    project.m_header.m_strProjectFolder = "Demo";
    project.m_header.m_nDebugWindow = 1;
    if (bFill)
        recordtest::FillFields(project.m_projectInfo, 7);
    for (int i = 0; i < 3; ++i) {
        auto* pPage = new CKivoraMenuPage;
        if (bFill)
            recordtest::FillFields(*pPage, 20 + i);
        pPage->m_strPageName.Format("Page%d", i + 1);
        // Pages start their rotation at kinds 0, 1 and 2, and dialogs at 5 and 6. Each container
        // thus opens with a different class, and later containers reuse classes already written.
        AddObjects(*pPage, static_cast<size_t>(i), 30 + i, bFill);
        project.m_pages.AddTail(pPage);
    }
    for (int i = 0; i < 2; ++i) {
        auto* pDialog = new CKivoraMenuDialog;
        if (bFill)
            recordtest::FillFields(*pDialog, 40 + i);
        pDialog->m_strPageName.Format("Dialog%d", i + 1);
        AddObjects(*pDialog, static_cast<size_t>(i + 5), 50 + i, bFill);
        project.m_dialogs.AddTail(pDialog);
    }
    // A non-zero trailer lets the comparison catch a load that stops before the last integer.
    project.m_nTrailer = 77;
}

std::vector<std::string> DumpList(CObList& list)
{
    std::vector<std::string> lines;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // Every element is read as a CKoRecord and the field dumps are joined in list order, so a
        // reordered list also shows up as a mismatch.
        const std::vector<std::string> part = recordtest::DumpFields(*static_cast<CKoRecord*>(list.GetNext(pos)));
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

// The lists are compared by field dumps rather than by pointers, since a load creates new objects.
void ExpectSameProject(CProjectData& a, CProjectData& b)
{
    EXPECT_EQ(a.m_header.m_strStartupScript, b.m_header.m_strStartupScript);
    EXPECT_EQ(a.m_header.m_strProjectFolder, b.m_header.m_strProjectFolder);
    EXPECT_EQ(a.m_header.m_nDebugWindow, b.m_header.m_nDebugWindow);
    EXPECT_EQ(a.m_header.m_nRunMode, b.m_header.m_nRunMode);
    EXPECT_EQ(recordtest::DumpFields(a.m_projectInfo), recordtest::DumpFields(b.m_projectInfo));
    EXPECT_EQ(DumpList(a.m_pages), DumpList(b.m_pages));
    EXPECT_EQ(DumpList(a.m_dialogs), DumpList(b.m_dialogs));
    EXPECT_EQ(a.m_nTrailer, b.m_nTrailer);
}

// The bytes of a text as the archive writes UTF-16: the marker 0xFF 0xFFFE, then the length in
// the short or the 16-bit form, then the characters.
std::vector<BYTE> Utf16Text(const std::vector<WORD>& chars)
{
    // The marker 0xFF followed by 0xFFFE written low byte first gives FF FE FF. A count under 0xFF
    // fits in one byte; otherwise FF flags a 16-bit count, so 300 characters become FF 2C 01.
    std::vector<BYTE> bytes = {0xFF, 0xFE, 0xFF};
    if (chars.size() < 0xFF) {
        bytes.push_back(static_cast<BYTE>(chars.size()));
    } else {
        bytes.push_back(0xFF);
        bytes.push_back(static_cast<BYTE>(chars.size()));
        bytes.push_back(static_cast<BYTE>(chars.size() >> 8));
    }
    for (WORD ch : chars) {
        bytes.push_back(static_cast<BYTE>(ch));
        bytes.push_back(static_cast<BYTE>(ch >> 8));
    }
    return bytes;
}

TEST(ProjectData, KeepsEveryPageDialogAndObjectThroughTheArchive)
{
    CProjectData stored;
    MakeProject(stored, true);
    stored.m_projectInfo.m_ActionPlugins.RemoveAll();
    // 70000 exceeds 0xFFFF, so the count cannot fit the 16-bit form.
    for (int i = 0; i < 70000; ++i) {  // a list count in the long form
        CString strName;
        strName.Format("plugin%d.dll", i);
        stored.m_projectInfo.m_ActionPlugins.AddTail(strName);
    }
    const std::vector<BYTE> bytes = Store(stored);

    CProjectData loaded;
    Load(bytes, loaded);
    ASSERT_EQ(loaded.m_pages.GetCount(), 3);
    ASSERT_EQ(loaded.m_dialogs.GetCount(), 2);
    EXPECT_EQ(loaded.m_projectInfo.m_ActionPlugins.GetCount(), 70000);
    EXPECT_EQ(static_cast<CKivoraMenuPage*>(loaded.m_pages.GetTail())->m_ObjectList.GetCount(),
              static_cast<INT_PTR>(ObjectKinds().size()));
    // An empty element name after a complete load contrasts with the failure tests below, where it
    // names the point at which reading stopped.
    EXPECT_TRUE(loaded.GetElementRead().IsEmpty());

    // Loading completes default events and normalises some values, so the loaded project is
    // compared with a second load of itself, and its named parts with what was stored.
    CProjectData again;
    Load(Store(loaded), again);
    ExpectSameProject(loaded, again);
    // Equal bytes from both stores show that a second load changes nothing further.
    EXPECT_EQ(Store(again), Store(loaded));
    EXPECT_EQ(loaded.m_projectInfo.m_strTitle, stored.m_projectInfo.m_strTitle);
    POSITION posStored = stored.m_pages.GetHeadPosition();
    // This walks the stored and loaded lists in step; the object count check before the inner loop
    // keeps the stored walk from running past its end.
    for (POSITION pos = loaded.m_pages.GetHeadPosition(); pos;) {
        auto* pLoaded = static_cast<CKivoraMenuPage*>(loaded.m_pages.GetNext(pos));
        auto* pStored = static_cast<CKivoraMenuPage*>(stored.m_pages.GetNext(posStored));
        EXPECT_EQ(pLoaded->m_strPageName, pStored->m_strPageName);
        ASSERT_EQ(pLoaded->m_ObjectList.GetCount(), pStored->m_ObjectList.GetCount());
        POSITION posObject = pStored->m_ObjectList.GetHeadPosition();
        for (POSITION p = pLoaded->m_ObjectList.GetHeadPosition(); p;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(pLoaded->m_ObjectList.GetNext(p));
            auto* pExpected = static_cast<CKivoraBaseObject*>(pStored->m_ObjectList.GetNext(posObject));
            EXPECT_EQ(pObject->GetRuntimeClass(), pExpected->GetRuntimeClass());
            EXPECT_EQ(pObject->m_strObjectName, pExpected->m_strObjectName);
            EXPECT_EQ(pObject->m_rect, pExpected->m_rect);
        }
    }
}

TEST(ProjectData, LoadingReplacesWhatItHeld)
{
    CProjectData empty;
    const std::vector<BYTE> bytes = Store(empty);
    CProjectData project;
    MakeProject(project, false);
    Load(bytes, project);
    EXPECT_EQ(project.m_pages.GetCount(), 0);
    EXPECT_EQ(project.m_dialogs.GetCount(), 0);
}

TEST(ProjectData, ReadsUtf16TextsAsAnsi)
{
    CProjectData stored;
    stored.m_header.m_strStartupScript = "X";
    std::vector<BYTE> bytes = Store(stored);
    ASSERT_EQ(bytes[4], 1);  // element 2 follows the first int: length 1, 'X'
    ASSERT_EQ(bytes[5], 'X');

    // In the expected strings, the two accented letters and the euro sign become the single bytes
    // FC, DF and 80. The 300-character case exercises the 16-bit length.
    const struct {
        std::vector<WORD> chars;
        std::string expected;
    } cases[] = {
        {{'G', 'r', 0x00FC, 0x00DF, 'e', ' ', 0x20AC}, "Gr\xFC\xDF" "e \x80"},
        {std::vector<WORD>(300, 0x00E9), std::string(300, '\xE9')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.size());
        // The patch keeps the first integer (bytes 0 to 3), replaces the two-byte form of 'X' with
        // the UTF-16 text, and keeps everything from byte 6 on.
        std::vector<BYTE> patched(bytes.begin(), bytes.begin() + 4);
        const std::vector<BYTE> text = Utf16Text(c.chars);
        patched.insert(patched.end(), text.begin(), text.end());
        patched.insert(patched.end(), bytes.begin() + 6, bytes.end());
        CProjectData loaded;
        Load(patched, loaded);
        EXPECT_EQ(std::string(loaded.m_header.m_strStartupScript.GetString()), c.expected);
    }
}

TEST(ProjectData, RunModeSevenPlaysNormally)
{
    CProjectData stored;
    // A stored run mode of 7 is expected back as kRunNormal, so the loader rewrites this value
    // rather than keeping it.
    stored.m_header.m_nRunMode = 7;
    CProjectData loaded;
    Load(Store(stored), loaded);
    EXPECT_EQ(loaded.m_header.m_nRunMode, CProjectHeader::kRunNormal);
}

TEST(ProjectData, RefusesAPageCountOutsideTheSlots)
{
    CProjectData stored;
    std::vector<BYTE> bytes = Store(stored);
    // The end: the page count, the empty dialog list's count (two bytes) and the last integer.
    const size_t nCountAt = bytes.size() - 10;
    // Each of these counts must be refused, and the exception text must quote the value that was
    // read.
    for (const int nCount : {-1, 2501, 0x7FFFFFFF}) {
        SCOPED_TRACE(nCount);
        std::memcpy(&bytes[nCountAt], &nCount, 4);
        CProjectData loaded;
        // The target is filled beforehand so that the test also shows a failed load leaves no
        // pages or dialogs behind.
        MakeProject(loaded, false);
        try {
            Load(bytes, loaded);
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(loaded.GetElementRead(), CString("the page count"));
            EXPECT_NE(std::string(e.what()).find(std::to_string(nCount)), std::string::npos) << e.what();
        }
        EXPECT_EQ(loaded.m_pages.GetCount(), 0);
        EXPECT_EQ(loaded.m_dialogs.GetCount(), 0);
    }
}

TEST(ProjectData, NamesTheElementThatFailed)
{
    CProjectData stored;
    MakeProject(stored, false);
    const std::vector<BYTE> bytes = Store(stored);

    CProjectData loaded;
    // A cut at 20 bytes stops inside the header. Size - 6 stops two bytes before the four-byte
    // trailer, inside the dialog list. Size - 1 leaves the last integer one byte short.
    EXPECT_THROW(Load(bytes, loaded, 20), CArchiveException);
    EXPECT_EQ(loaded.GetElementRead(), CString("the header's run mode"));
    EXPECT_THROW(Load(bytes, loaded, bytes.size() - 6), CArchiveException);
    EXPECT_EQ(loaded.GetElementRead(), CString("the dialog list"));
    EXPECT_THROW(Load(bytes, loaded, bytes.size() - 1), CArchiveException);
    EXPECT_EQ(loaded.GetElementRead(), CString("the last integer"));
    // Cut just after the second page's name.
    const char kPage2[] = "Page2";
    const auto page2 = std::search(bytes.begin(), bytes.end(), kPage2, kPage2 + sizeof kPage2 - 1);
    ASSERT_NE(page2, bytes.end());
    // The cut keeps the 5 bytes of the name, so reading fails on the rest of page 2, and the
    // element name reports its place in the list.
    EXPECT_THROW(Load(bytes, loaded, static_cast<size_t>(page2 - bytes.begin()) + 5), CArchiveException);
    EXPECT_EQ(loaded.GetElementRead(), CString("page 2 of 3"));

    // A class name the player does not know, in the last dialog's objects.
    std::vector<BYTE> renamed = bytes;
    const char kName[] = "CKivoraMenuDialog";
    auto at = std::search(renamed.begin(), renamed.end(), kName, kName + sizeof kName - 1);
    ASSERT_NE(at, renamed.end());
    // Changing the second character makes the name unknown to the class registry. std::search
    // alters the first spelled-out copy, and loading fails with badClass while the dialog list is
    // being read.
    at[1] = 'X';
    try {
        Load(renamed, loaded);
        ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        EXPECT_EQ(loaded.GetElementRead(), CString("the dialog list"));
    }
}

// Loads damaged data: the archive exception or a load, nothing else.
void LoadDamaged(const std::vector<BYTE>& bytes, size_t nLength)
{
    CProjectData loaded;
    try {
        Load(bytes, loaded, nLength);
    } catch (const CArchiveException&) {
        // On failure, an element must be named and no page kept. A successful load is accepted
        // too, since a flipped byte may land in a value that has no check.
        EXPECT_FALSE(loaded.GetElementRead().IsEmpty());
        EXPECT_EQ(loaded.m_pages.GetCount(), 0);
    }
}

TEST(ProjectData, TruncatedOrFlippedDataThrowsOrLoadsAndNeverCrashes)
{
    CProjectData stored;
    MakeProject(stored, false);
    const std::vector<BYTE> bytes = Store(stored);
    // The step is 1 + n/64: every length from 0 to 63 is tried, and the gap then widens by one for
    // each further 64 bytes. Every cut must throw.
    for (size_t nLength = 0; nLength < bytes.size(); nLength += 1 + nLength / 64) {
        SCOPED_TRACE(nLength);
        CProjectData loaded;
        EXPECT_THROW(Load(bytes, loaded, nLength), CArchiveException);
        EXPECT_FALSE(loaded.GetElementRead().IsEmpty());
    }
    for (size_t nAt = 0; nAt < bytes.size(); nAt += 1 + nAt / 128) {
        // The masks flip the lowest bit, the highest bit and the whole byte.
        for (const BYTE mask : {BYTE{0x01}, BYTE{0x80}, BYTE{0xFF}}) {
            SCOPED_TRACE(nAt);
            std::vector<BYTE> flipped = bytes;
            flipped[nAt] ^= mask;
            LoadDamaged(flipped, flipped.size());
        }
    }
}

TEST(ProjectData, RegistersEveryProjectClassByNameWithSchemaOne)
{
    int nCount = 0;
    CRuntimeClass* const* ppClasses = GetProjectClasses(nCount);
    // The count and the first and last names pin the ends of the class array that the archive
    // relies on.
    ASSERT_EQ(nCount, 36);
    EXPECT_STREQ(ppClasses[0]->m_lpszClassName, "CFontManagerInfo");
    EXPECT_STREQ(ppClasses[nCount - 1]->m_lpszClassName, "CKivoraMenuDialog");
    for (int i = 0; i < nCount; ++i) {
        SCOPED_TRACE(ppClasses[i]->m_lpszClassName);
        // FromName must return this same descriptor, so a class name stored in a file resolves to
        // the registered class. Every class must also carry versionable schema 1.
        EXPECT_EQ(CRuntimeClass::FromName(ppClasses[i]->m_lpszClassName), ppClasses[i]);
        EXPECT_EQ(ppClasses[i]->m_wSchema, VERSIONABLE_SCHEMA | 1);
        // The archive needs a creation function to construct each object from its class name while
        // loading.
        EXPECT_NE(ppClasses[i]->m_pfnCreateObject, nullptr);
    }
}

}  // namespace
