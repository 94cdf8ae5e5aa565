/*
 * Helpers for the member writers. StoreMember runs a store callback against an archive over a
 * memory file and returns the bytes it wrote. ToText turns a byte string into a CString, keeping
 * every byte.
 */
#include "tools/project_builder/MemberStream.h"

#include <climits>

#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "tools/project_builder/DescriptionTable.h"

namespace builder {

std::vector<uint8_t> StoreMember(const std::function<void(CArchive&)>& store) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    store(ar);
    // Closing flushes the archive's buffer into the memory file, so the length read next includes
    // every byte.
    ar.Close();
    std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

CString ToText(const std::string& text) {
    // CString takes an int length, so longer texts are refused.
    if (text.size() > INT_MAX)
        throw DescriptionError("a text of " + std::to_string(text.size()) + " bytes is too long");
    return CString(text.data(), static_cast<int>(text.size()));
}

}  // namespace builder
