/*
 * Repairs reported figures so that no total falls below what is available of it and the load stays
 * a real percentage.
 */
#include "util/MemoryStatus.h"

#include <utility>

MemoryStatus ConsistentMemoryStatus(MemoryStatus status)
{
    // Taken before the totals are raised, because raising nTotalPhys would hide the disagreement.
    const bool bPhysAgreed = status.nAvailPhys <= status.nTotalPhys;
    for (const auto& [pTotal, pAvail] : {std::pair{&status.nTotalPhys, &status.nAvailPhys},
                                         std::pair{&status.nTotalPageFile, &status.nAvailPageFile},
                                         std::pair{&status.nTotalVirtual, &status.nAvailVirtual}}) {
        if (*pTotal < *pAvail)
            *pTotal = *pAvail;
    }
    if (!bPhysAgreed || status.nLoad > 100) {
        const auto dTotal = static_cast<double>(status.nTotalPhys);
        // For example, 8 GiB total with 2 GiB available gives 75, and a zero total gives 0.
        status.nLoad = status.nTotalPhys == 0
                           ? 0
                           : static_cast<std::uint32_t>(100.0 * static_cast<double>(status.nTotalPhys - status.nAvailPhys) / dTotal);
    }
    return status;
}
