// Storing to and loading from memory for the archive tests.
#pragma once

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"

using Bytes = std::vector<BYTE>;

inline Bytes StoreBytes(const std::function<void(CArchive&)>& store)
{
    CMemFile file(64);
    CArchive ar(&file, CArchive::store, 128);
    store(ar);
    ar.Close();
    const size_t length = static_cast<size_t>(file.GetLength());
    BYTE* data = file.Detach();
    Bytes bytes(data, data + length);
    std::free(data);
    return bytes;
}

// Loads over a read-only copy of the bytes; returns how many bytes the load left unread.
inline size_t LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& load, bool allowObjectRefs = false)
{
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load, 128);
    ar.AllowObjectReferences(allowObjectRefs);
    load(ar);
    ar.Close();
    return static_cast<size_t>(file.GetLength() - file.GetPosition());
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes Text(const char* text)
{
    Bytes out;
    for (const char* p = text; *p; ++p)
        out.push_back(static_cast<BYTE>(*p));
    return out;
}
