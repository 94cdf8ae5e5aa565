/*
 * Reads and writes the project font list and turns face names into names for files.
 * SerializeFontList moves the whole list through a record visitor, and each CKoTTFInfo's Exchange
 * sets the stored layout of one entry. ReadFontList wraps the member's bytes in a memory archive
 * for that same load. The manager owns every entry in m_fonts. Clear deletes them, and a failed
 * load leaves the list empty.
 */
#include "util/KoTTF.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/file.h"
#include "util/ListObjects.h"

// Registers CKoTTFInfo for creation by class tag under schema 1, which the list load uses through
// RUNTIME_CLASS.
IMPLEMENT_SERIAL(CKoTTFInfo, CKoRecord, VERSIONABLE_SCHEMA | 1)

const char CKoTTFManager::kMemberName[] = "_fonts.dat";

// The order of these calls is the stored layout of an entry; reordering or adding fields changes
// what existing data files read as.
void CKoTTFInfo::Exchange(CRecordVisitor& visitor)
{
    visitor.Int("Reserved1", m_nReserved1);
    visitor.Byte("Reserved2", m_nReserved2);
    visitor.Byte("CharSet", m_nCharSet);
    visitor.Text("FaceName", m_strFaceName);
    visitor.Bytes("FontData", m_fontData);
}

CKoTTFManager::~CKoTTFManager()
{
#ifdef _WIN32
    // Must come before Clear: RemoveFonts finds the installed fonts and files through the entries,
    // and after Clear none would be found.
    RemoveFonts();
#endif
    Clear();
}

void CKoTTFManager::Clear()
{
    DeleteListObjects(m_fonts);
}

void CKoTTFManager::SerializeFontList(CArchive& ar)
{
    CArchiveRecordVisitor visitor(ar);
    try {
        visitor.List("Fonts", m_fonts, RUNTIME_CLASS(CKoTTFInfo));
    } catch (...) {
        // A load that failed partway drops the half-read entries; a failed store leaves the list
        // as it was.
        if (ar.IsLoading())
            Clear();
        throw;
    }
}

bool CKoTTFManager::ReadFontList(const BYTE* pData, size_t nSize)
{
    Clear();
    // The memory file takes a UINT size, so a larger size would be cut; it is refused, and the
    // list is already empty.
    if (nSize > UINT_MAX)
        return false;
    try {
        CMemFile file(const_cast<BYTE*>(pData), static_cast<UINT>(nSize));
        CArchive ar(&file, CArchive::load, 4096);
        SerializeFontList(ar);
        ar.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}

// Case is ignored and renamed names count too: "Arial", "arial", "Arial_1" become "Arial",
// "arial_1", "Arial_1_1", because "Arial_1" matches the earlier "arial_1".
void CKoTTFManager::MakeFaceNamesUnique()
{
    std::vector<CString> seen;
    auto isTaken = [&seen](const CString& strName) {
        return std::any_of(seen.begin(), seen.end(),
                           [&strName](const CString& strSeen) { return strSeen.CompareNoCase(strName) == 0; });
    };
    for (POSITION pos = m_fonts.GetHeadPosition(); pos != nullptr;) {
        auto* pInfo = static_cast<CKoTTFInfo*>(m_fonts.GetNext(pos));
        if (isTaken(pInfo->m_strFaceName)) {
            CString strName;
            for (int n = 1;; ++n) {
                strName.Format("%s_%d", pInfo->m_strFaceName.GetString(), n);
                if (!isTaken(strName))
                    break;
            }
            pInfo->m_strFaceName = strName;
        }
        // The final name, renamed or not, is what later entries are checked against.
        seen.push_back(pInfo->m_strFaceName);
    }
}

CString CKoTTFManager::SafeFileName(const CString& strFaceName)
{
    CString strName = strFaceName;
    for (int i = 0; i < strName.GetLength(); ++i) {
        // The unsigned cast keeps bytes of 0x80 and above from comparing below ' ' and being
        // replaced.
        const unsigned char ch = static_cast<unsigned char>(strName[i]);
        if (ch < ' ' || std::strchr("/\\:*?\"<>|", ch) != nullptr)
            strName.SetAt(i, '_');
    }
    // The system reads these names, with any extension, as devices.
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    // Only the part before the first dot, without trailing spaces, decides whether the name is a
    // device name.
    CString strStem = strName.SpanExcluding(".");
    strStem.TrimRight(" ");
    bool bDevice = std::any_of(std::begin(kDevices), std::end(kDevices),
                               [&strStem](const char* psz) { return strStem.CompareNoCase(psz) == 0; });
    // COM or LPT with one digit, e.g. "lpt3"; "COM10" has five characters and is not caught here.
    if (strStem.GetLength() == 4 && strStem[3] >= '0' && strStem[3] <= '9') {
        const CString strPrefix = strStem.Left(3);
        bDevice = bDevice || strPrefix.CompareNoCase("COM") == 0 || strPrefix.CompareNoCase("LPT") == 0;
    }
    // An empty face gives "_", so the file path never ends in the folder's backslash.
    if (strName.IsEmpty() || bDevice)
        strName += '_';
    return strName;
}
