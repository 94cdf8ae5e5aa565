/*
 * Implements the archive's buffered byte stream and its object graph. Values pass through one
 * buffer: loading refills it from the file, storing fills it and FlushStore writes it out, and
 * transfers of at least one buffer size bypass it. Classes and objects get indices from one
 * counter. Storing maps each pointer to its index and writes a back reference on repeat use.
 * Loading appends each new class and object to m_loadMap in the same order, so a stored index
 * resolves to the same entry. Each malformed input ends in Fail, which throws a CArchiveException
 * that names the file.
 */
#include "platform/classlib/archive.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/classlib/codepage.h"

namespace {

const WORD kNullTag = 0x0000;
const WORD kNewClassTag = 0xFFFF;
const WORD kClassTag = 0x8000;
// A WORD tag with this value is followed by a 32-bit index; smaller indices fit in the WORD
// itself.
const WORD kBigObjectTag = 0x7FFF;
const DWORD kBigClassTag = 0x80000000;
const DWORD kTimeMarker = 0x8000000A;
const size_t kMaxClassName = 63;  // longer names are refused, as the library refuses them
const size_t kMinBufSize = 128;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_bLoading((nMode & load) != 0), m_bNoFlushOnDelete((nMode & bNoFlushOnDelete) != 0)
{
    // Negative sizes count as 0 and are then raised to the minimum, so a size of 64 gives a
    // 128-byte buffer.
    m_nBufSize = std::max(static_cast<size_t>(std::max(nBufSize, 0)), kMinBufSize);
    // A caller's buffer is used only when its stated size meets the minimum; otherwise the archive
    // owns its buffer.
    if (lpBuf && static_cast<size_t>(nBufSize) >= kMinBufSize) {
        m_pBuf = static_cast<BYTE*>(lpBuf);
    } else {
        m_ownBuffer.resize(m_nBufSize);
        m_pBuf = m_ownBuffer.data();
    }
    // Fail throws, so the call below never runs on a null file.
    if (!m_pFile)
        Fail(CArchiveException::genericException, "no file");
    m_strFileName = m_pFile->GetFilePath();
    // Slot 0 is reserved, so tag 0 reads as null and the first class or object gets index 1,
    // matching m_nStoreCount.
    m_loadMap.push_back({nullptr, false, 0});  // index 0: the null object
}

CArchive::~CArchive()
{
    // Only a storing archive has buffered bytes to lose.
    if (m_pFile && !m_bLoading && !m_bNoFlushOnDelete) {
        try {
            FlushStore();
        } catch (const CException&) {
            // Dropped: a destructor cannot report; Close reports.
        }
    }
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (m_bLoading) {
        // Read-ahead that was not consumed is given back: with 4096 bytes read and 100 consumed,
        // this seeks back 3996.
        if (m_nMax > m_nCur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_nMax - m_nCur), CFile::current);
        m_nCur = m_nMax = 0;
    } else {
        FlushStore();
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    RequireLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nCur == m_nMax) {
            const UINT left = nMax - done;
            // Only when the buffer is empty and the rest of the request is at least a buffer's
            // size; a read of 0 ends the loop at the end of the data.
            if (left >= m_nBufSize) {
                // Large reads go straight to the file.
                const UINT got = m_pFile->Read(out + done, left);
                done += got;
                if (got == 0)
                    break;
                continue;
            }
            m_nCur = 0;
            // A refill that yields 0 bytes means the data has ended, and Read returns what it has.
            m_nMax = m_pFile->Read(m_pBuf, static_cast<UINT>(m_nBufSize));
            if (m_nMax == 0)
                break;
        }
        const size_t n = std::min<size_t>(m_nMax - m_nCur, nMax - done);
        std::memcpy(out + done, m_pBuf + m_nCur, n);
        m_nCur += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nCount)
{
    RequireStoring();
    if (nCount == 0)
        return;
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    // Too big for the free space: the buffer is flushed first, and data at least as big as the
    // whole buffer goes straight to the file.
    if (nCount > m_nBufSize - m_nCur) {
        FlushStore();
        if (nCount >= m_nBufSize) {
            m_pFile->Write(in, nCount);
            return;
        }
    }
    std::memcpy(m_pBuf + m_nCur, in, nCount);
    m_nCur += nCount;
}

DWORD CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    DWORD dwCount = wCount;
    // 0xFFFF is the escape to the DWORD form.
    if (wCount == 0xFFFF)
        *this >> dwCount;
    // Every element takes at least one byte.
    if (dwCount > BytesLeft())
        Fail(CArchiveException::endOfFile, "count beyond the end of the data");
    return dwCount;
}

void CArchive::WriteCount(DWORD dwCount)
{
    // 0xFFFF itself takes the long form, because its short form would read as the escape.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF) << dwCount;
    }
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    RequireLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    // ReadClass returns null both for the null object (tag 0) and for a reference to an earlier
    // object (its index in obTag).
    const CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, nSchema, obTag);
    if (!pClassRef) {
        if (obTag == 0)
            return nullptr;
        // The index must exist, name an object and not a class, and still hold a pointer (one
        // whose load threw is cleared).
        if (obTag >= m_loadMap.size() || m_loadMap[obTag].isClass || !m_loadMap[obTag].pointer)
            Fail(CArchiveException::badIndex, "reference to an unknown object");
        if (!m_bAllowObjectRefs)
            Fail(CArchiveException::badIndex, "object stored twice");
        CObject* pOb = static_cast<CObject*>(m_loadMap[obTag].pointer);
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            Fail(CArchiveException::badClass, pOb->GetRuntimeClass()->m_lpszClassName);
        return pOb;
    }

    // Counts nested ReadObject calls, so deep nesting in the data cannot exhaust the stack.
    if (m_nDepth >= kMaxObjectDepth)
        Fail(CArchiveException::genericException, "objects nested too deeply");
    // Mapped before it reads itself, so that what it holds can refer back to it.
    const size_t index = m_loadMap.size();
    m_loadMap.push_back({nullptr, false, 0});
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        Fail(CArchiveException::badClass, pClassRef->m_lpszClassName);
    m_loadMap[index].pointer = pOb;
    // Saved and restored around each object, so a parent's schema survives the loading of the
    // objects it holds.
    const UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        --m_nDepth;
        m_nObjectSchema = nSchemaSave;
        m_loadMap[index].pointer = nullptr;  // a later reference to it is a bad index
        delete pOb;
        throw;
    }
    --m_nDepth;
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

void CArchive::WriteObject(const CObject* pOb)
{
    RequireStoring();
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    // An object stored before is written as a back reference to its index.
    const auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        WriteIndex(it->second, false);
        return;
    }
    const CRuntimeClass* pClass = pOb->GetRuntimeClass();
    // The loader refuses this schema too, so such an object could not be read back.
    if (pClass->m_wSchema == 0xFFFF)
        Fail(CArchiveException::badClass, pClass->m_lpszClassName);
    WriteClass(pClass);
    // The class is mapped before the object, so the object's index follows its class's, as on
    // loading.
    MapStored(pOb);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

UINT CArchive::GetObjectSchema()
{
    const UINT nResult = m_nObjectSchema;
    // Reset after reading, so a second call in the same object answers -1.
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

CArchive& CArchive::operator<<(float f)
{
    std::uint32_t bits;
    // The float's bit pattern is copied and written as an ordinary 4-byte value.
    std::memcpy(&bits, &f, sizeof bits);
    return WriteValue(bits, 4);
}

CArchive& CArchive::operator<<(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return WriteValue(bits, 8);
}

CArchive& CArchive::operator<<(const CString& str)
{
    const int length = str.GetLength();
    WriteTextLength(static_cast<DWORD>(length));
    Write(str.GetString(), static_cast<UINT>(length));
    return *this;
}

CArchive& CArchive::operator<<(const CTime& time)
{
    // Storing always uses the marker and the 64-bit form.
    return *this << kTimeMarker << time.GetTime();
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    *this >> by;
    b = by != 0;
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    std::uint32_t bits;
    ReadValue(bits, 4);
    std::memcpy(&f, &bits, sizeof f);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    std::uint64_t bits;
    ReadValue(bits, 8);
    std::memcpy(&d, &bits, sizeof d);
    return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
    bool bUtf16 = false;
    const ULONGLONG length = ReadTextLength(bUtf16);
    const ULONGLONG charSize = bUtf16 ? 2 : 1;
    // Checked before allocating: 5000 UTF-16 characters need 10000 bytes left. The INT_MAX / 2 cap
    // keeps the count within an int.
    if (length > BytesLeft() / charSize || length > static_cast<ULONGLONG>(INT_MAX / 2))
        Fail(CArchiveException::endOfFile, "text length beyond the end of the data");
    const int count = static_cast<int>(length);
    if (!bUtf16) {
        // Read in place: a failed read throws, and the whole load fails with it.
        EnsureRead(str.GetBufferSetLength(count), static_cast<UINT>(count));
        return *this;
    }
    std::vector<BYTE> bytes(static_cast<size_t>(count) * 2);
    // An empty text skips the read.
    if (count)
        EnsureRead(bytes.data(), static_cast<UINT>(bytes.size()));
    std::vector<std::uint16_t> units(static_cast<size_t>(count));
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    str = Utf16ToAnsi(units.data(), units.size());
    return *this;
}

CArchive& CArchive::operator>>(CTime& time)
{
    DWORD dwTime;
    *this >> dwTime;
    if (dwTime != kTimeMarker) {
        // Any DWORD but the marker is the time itself, in the short form.
        time = CTime(static_cast<LONGLONG>(dwTime));
        return *this;
    }
    LONGLONG nTime;
    *this >> nTime;
    time = CTime(nTime);
    return *this;
}

void CArchive::Fail(int cause, const char* lpszDetail) const
{
    throw CArchiveException(cause, m_strFileName, lpszDetail);
}

void CArchive::RequireLoading() const
{
    if (!m_pFile)
        Fail(CArchiveException::genericException, "archive closed");
    if (!m_bLoading)
        Fail(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const
{
    if (!m_pFile)
        Fail(CArchiveException::genericException, "archive closed");
    if (m_bLoading)
        Fail(CArchiveException::readOnly);
}

ULONGLONG CArchive::BytesLeft() const
{
    const ULONGLONG length = m_pFile->GetLength();
    const ULONGLONG position = m_pFile->GetPosition();
    // Read-ahead bytes not yet consumed plus the file bytes after its position; zero if the
    // position is past the end.
    return (m_nMax - m_nCur) + (length > position ? length - position : 0);
}

void CArchive::FlushStore()
{
    if (m_nCur) {
        const UINT n = static_cast<UINT>(m_nCur);
        // Reset before the write, so if the write throws, a later flush such as the destructor's
        // does not write the same bytes again.
        m_nCur = 0;
        m_pFile->Write(m_pBuf, n);
    }
}

ULONGLONG CArchive::ReadTextLength(bool& bUtf16)
{
    bUtf16 = false;
    BYTE bLength;
    *this >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    *this >> wLength;
    // For example, the bytes FF, FE FF, 05 announce five UTF-16 characters.
    if (wLength == 0xFFFE) {
        // UTF-16 text; its length follows in the same forms.
        bUtf16 = true;
        *this >> bLength;
        if (bLength < 0xFF)
            return bLength;
        *this >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength;
    *this >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength;
    *this >> qwLength;
    return qwLength;
}

void CArchive::WriteTextLength(DWORD nLength)
{
    // 300 is stored as FF followed by the WORD 300; lengths from 0xFFFE on take the DWORD form,
    // since 0xFFFE marks UTF-16 and 0xFFFF escapes.
    if (nLength < 0xFF) {
        *this << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << nLength;
    }
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT& nSchema, DWORD& obTag)
{
    WORD wTag;
    *this >> wTag;
    if (wTag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
    // The null tag also returns here, with obTag 0.
    if (!(obTag & kBigClassTag))
        return nullptr;  // an object follows by reference

    const CRuntimeClass* pClass;
    if (wTag == kNewClassTag) {
        WORD wSchema, nLength;
        *this >> wSchema >> nLength;
        // Checked before reading into the fixed buffer below.
        if (nLength > kMaxClassName)
            Fail(CArchiveException::badClass, "class name too long");
        char name[kMaxClassName + 1];
        EnsureRead(name, nLength);
        name[nLength] = '\0';
        // A name with an embedded NUL is not looked up and fails as unknown.
        pClass = std::strlen(name) == nLength ? CRuntimeClass::FromName(name) : nullptr;
        if (!pClass || !pClass->m_pfnCreateObject || pClass->m_wSchema == 0xFFFF)
            Fail(CArchiveException::badClass, CString("unknown class ") + name);
        // Unless the class is versionable, the stored schema must match exactly; a versionable
        // class accepts any schema and reads it with GetObjectSchema.
        if ((pClass->m_wSchema & ~VERSIONABLE_SCHEMA) != wSchema && !(pClass->m_wSchema & VERSIONABLE_SCHEMA)) {
            CString detail;
            detail.Format("%s schema %u", name, static_cast<unsigned>(wSchema));
            Fail(CArchiveException::badSchema, detail);
        }
        // A new class takes the next index, as WriteClass's MapStored did on storing.
        m_loadMap.push_back({const_cast<CRuntimeClass*>(pClass), true, wSchema});
        nSchema = wSchema;
    } else {
        const DWORD nIndex = obTag & ~kBigClassTag;
        // Index 0 is the null object and is never a class.
        if (nIndex == 0 || nIndex >= m_loadMap.size() || !m_loadMap[nIndex].isClass)
            Fail(CArchiveException::badIndex, "reference to an unknown class");
        pClass = static_cast<const CRuntimeClass*>(m_loadMap[nIndex].pointer);
        nSchema = m_loadMap[nIndex].schema;
    }
    if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested)) {
        CString detail;
        detail.Format("%s where %s belongs", pClass->m_lpszClassName, pClassRefRequested->m_lpszClassName);
        Fail(CArchiveException::badClass, detail);
    }
    return pClass;
}

void CArchive::WriteClass(const CRuntimeClass* pClass)
{
    const auto it = m_storeMap.find(pClass);
    if (it != m_storeMap.end()) {
        WriteIndex(it->second, true);
        return;
    }
    const WORD nLength = static_cast<WORD>(std::strlen(pClass->m_lpszClassName));
    *this << kNewClassTag << static_cast<WORD>(pClass->m_wSchema) << nLength;
    Write(pClass->m_lpszClassName, nLength);
    MapStored(pClass);
}

void CArchive::WriteIndex(DWORD nIndex, bool bClass)
{
    // Indices below 0x7FFF fit in the WORD with the class bit: class index 3 becomes 0x8003.
    if (nIndex < kBigObjectTag) {
        *this << static_cast<WORD>(nIndex | (bClass ? kClassTag : 0));
    } else {
        *this << kBigObjectTag << (nIndex | (bClass ? kBigClassTag : 0));
    }
}

DWORD CArchive::MapStored(const void* p)
{
    // Post-increment, so the first pointer mapped gets 1.
    const DWORD nIndex = m_nStoreCount++;
    m_storeMap[p] = nIndex;
    return nIndex;
}
