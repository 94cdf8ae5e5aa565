#include "util/KoTTF.h"

#include <climits>

#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/file.h"
#include "util/ListObjects.h"

IMPLEMENT_SERIAL(CKoTTFInfo, CKoRecord, VERSIONABLE_SCHEMA | 1)

const char CKoTTFManager::kMemberName[] = "_fonts.dat";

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
        if (ar.IsLoading())
            Clear();
        throw;
    }
}

bool CKoTTFManager::ReadFontList(const BYTE* pData, size_t nSize)
{
    Clear();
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
