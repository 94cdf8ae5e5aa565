// Loads a record from the input the way the player loads a data file's member: through an archive
// over memory. Damage raises the class library's exceptions, which the player reports; anything else
// escaping (or a crash) is a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/file.h"

namespace fuzz {

template <typename Load>
void LoadFromArchive(const uint8_t* data, size_t size, Load load) {
    std::vector<BYTE> copy(data, data + size);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    try {
        CArchive ar(&file, CArchive::load, 4096);
        load(ar);
        ar.Close();
    } catch (const CException&) {
    }
}

} // namespace fuzz
