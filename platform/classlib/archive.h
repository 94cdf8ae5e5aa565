// CArchive: the class library's binary serialization over a CFile, for loading or storing.
//
// All values are little-endian. The byte forms:
// - BYTE, char, bool: 1 byte (bool stores 0 or 1; loading takes any non-zero byte as true);
//   WORD, short: 2; int, UINT, LONG, DWORD, float: 4; LONGLONG, ULONGLONG, double: 8.
// - CString: the length, then the characters. The length is 1 byte below 0xFF; else 0xFF and a
//   WORD below 0xFFFE; else 0xFF, 0xFFFF and a DWORD (0xFF, 0xFFFF, 0xFFFFFFFF and a 64-bit
//   length beyond that). The marker 0xFF, 0xFFFE in front of the length announces UTF-16
//   characters, which loading converts to code page 1252 ('?' for what it lacks). Storing
//   always writes the ANSI form.
// - CTime: the DWORD 0x8000000A followed by the 64-bit time; a loaded DWORD other than the
//   marker is the time itself.
// - counts (ReadCount/WriteCount): a WORD below 0xFFFF, else 0xFFFF and a DWORD.
// - persistent objects (ReadObject/WriteObject): a WORD tag. 0x0000 is the null object.
//   0xFFFF starts a class on its first use: the WORD schema (without the versionable flag),
//   the WORD name length and the name, then the object's own fields. 0x8000 | i refers back to
//   the class with index i, followed by a new object of that class. A tag below 0x7FFF refers
//   back to the object with that index. 0x7FFF is followed by a DWORD holding the index, with
//   0x80000000 set for a class. Classes and objects share one index counter starting at 1.
//
// Loading treats the data as hostile: a truncated stream raises CArchiveException::endOfFile,
// a reference to an index not yet seen (or to a class where an object belongs, and the other
// way round) badIndex, an unknown or unexpected class badClass, a schema the class cannot read
// badSchema. Declared lengths and counts are checked against the bytes left in the file before
// anything is allocated, and objects nest at most kMaxObjectDepth deep (deeper raises
// genericException). A loaded object that throws while reading itself is deleted. Back
// references to objects are refused unless AllowObjectReferences(TRUE): the player's lists own
// their objects, so one object handed out twice would be deleted twice.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/file.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"
#include "platform/classlib/timevalue.h"
#include "platform/classlib/types.h"

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };
    static constexpr int kMaxObjectDepth = 256;

    // nBufSize below 128 is taken as 128. lpBuf, when given, is used as the buffer.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // A storing archive that was not closed is flushed here unless bNoFlushOnDelete; errors are
    // dropped then (call Close to see them).
    ~CArchive();

    BOOL IsLoading() const { return m_bLoading; }
    BOOL IsStoring() const { return !m_bLoading; }
    CFile* GetFile() const { return m_pFile; }

    // Storing: writes the buffer to the file. Loading: puts the file back at the first byte
    // not yet consumed.
    void Flush();
    // Flushes and detaches from the file (which stays open).
    void Close();
    // Detaches without flushing.
    void Abort();

    // Reads up to nMax bytes; fewer at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    // Reads exactly nCount bytes or throws endOfFile.
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nCount);

    // A count larger than the bytes left raises endOfFile: every element takes at least one.
    DWORD ReadCount();
    void WriteCount(DWORD dwCount);

    // Reads an object, accepting only pClassRefRequested and its subclasses (any class when
    // NULL); NULL for the null object.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    // The schema stored for the object being loaded; -1 when asked again.
    UINT GetObjectSchema();
    void AllowObjectReferences(BOOL bAllow) { m_bAllowObjectRefs = bAllow != FALSE; }

    CArchive& operator<<(BYTE by) { return WriteValue(by, 1); }
    CArchive& operator<<(char ch) { return WriteValue(static_cast<BYTE>(ch), 1); }
    CArchive& operator<<(bool b) { return WriteValue(b ? 1u : 0u, 1); }
    CArchive& operator<<(WORD w) { return WriteValue(w, 2); }
    CArchive& operator<<(short n) { return WriteValue(static_cast<WORD>(n), 2); }
    CArchive& operator<<(int i) { return WriteValue(static_cast<std::uint32_t>(i), 4); }
    CArchive& operator<<(DWORD dw) { return WriteValue(dw, 4); }
#ifdef _WIN32
    // Distinct types on Windows only; on the host LONG is int and UINT is DWORD.
    CArchive& operator<<(LONG l) { return WriteValue(static_cast<std::uint32_t>(l), 4); }
    CArchive& operator<<(UINT u) { return WriteValue(u, 4); }
#endif
    CArchive& operator<<(LONGLONG n) { return WriteValue(static_cast<ULONGLONG>(n), 8); }
    CArchive& operator<<(ULONGLONG n) { return WriteValue(n, 8); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(const char* psz) { return *this << CString(psz); }
    CArchive& operator<<(const void*) = delete;  // would otherwise store a bool
    CArchive& operator<<(const CTime& time);
    CArchive& operator<<(const CObject* pOb)
    {
        WriteObject(pOb);
        return *this;
    }

    CArchive& operator>>(BYTE& by) { return ReadValue(by, 1); }
    CArchive& operator>>(char& ch) { return ReadValue(ch, 1); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(WORD& w) { return ReadValue(w, 2); }
    CArchive& operator>>(short& n) { return ReadValue(n, 2); }
    CArchive& operator>>(int& i) { return ReadValue(i, 4); }
    CArchive& operator>>(DWORD& dw) { return ReadValue(dw, 4); }
#ifdef _WIN32
    CArchive& operator>>(LONG& l) { return ReadValue(l, 4); }
    CArchive& operator>>(UINT& u) { return ReadValue(u, 4); }
#endif
    CArchive& operator>>(LONGLONG& n) { return ReadValue(n, 8); }
    CArchive& operator>>(ULONGLONG& n) { return ReadValue(n, 8); }
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(CString& str);
    CArchive& operator>>(CTime& time);
    CArchive& operator>>(CObject*& pOb)
    {
        pOb = ReadObject(nullptr);
        return *this;
    }

    // The archive's file name, named in the exceptions it raises.
    CString m_strFileName;

private:
    struct LoadEntry {
        void* pointer;  // CRuntimeClass* or CObject*
        bool isClass;
        UINT schema;  // for a class: the schema stored for its objects
    };

    template <class T>
    CArchive& WriteValue(T value, int nBytes)
    {
        BYTE bytes[8];
        for (int i = 0; i < nBytes; ++i)
            bytes[i] = static_cast<BYTE>(static_cast<ULONGLONG>(value) >> (8 * i));
        Write(bytes, static_cast<UINT>(nBytes));
        return *this;
    }
    template <class T>
    CArchive& ReadValue(T& value, int nBytes)
    {
        // Straight from the buffer when it holds the value (every value but the few that straddle
        // a refill).
        BYTE bytes[8];
        const BYTE* pBytes = bytes;
        if (m_bLoading && m_pFile && m_nMax - m_nCur >= static_cast<size_t>(nBytes)) {
            pBytes = m_pBuf + m_nCur;
            m_nCur += static_cast<size_t>(nBytes);
        } else {
            EnsureRead(bytes, static_cast<UINT>(nBytes));
        }
        ULONGLONG v = 0;
        for (int i = 0; i < nBytes; ++i)
            v |= static_cast<ULONGLONG>(pBytes[i]) << (8 * i);
        value = static_cast<T>(v);  // modular: a stored 0xFFFFFFFF is the int -1
        return *this;
    }

    [[noreturn]] void Fail(int cause, const char* lpszDetail = nullptr) const;
    void RequireLoading() const;
    void RequireStoring() const;
    ULONGLONG BytesLeft() const;
    void FlushStore();
    ULONGLONG ReadTextLength(bool& bUtf16);
    void WriteTextLength(DWORD nLength);
    const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested, UINT& nSchema, DWORD& obTag);
    void WriteClass(const CRuntimeClass* pClass);
    void WriteIndex(DWORD nIndex, bool bClass);
    DWORD MapStored(const void* p);

    CFile* m_pFile;
    bool m_bLoading;
    bool m_bNoFlushOnDelete;
    bool m_bAllowObjectRefs = false;
    std::vector<BYTE> m_ownBuffer;
    BYTE* m_pBuf;
    size_t m_nBufSize;
    size_t m_nCur = 0;  // loading: next byte to read; storing: bytes waiting
    size_t m_nMax = 0;  // loading: end of the bytes read ahead
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    int m_nDepth = 0;
    std::vector<LoadEntry> m_loadMap;        // index -> class or object (index 0: null)
    std::unordered_map<const void*, DWORD> m_storeMap;  // class or object -> index
    DWORD m_nStoreCount = 1;
};
