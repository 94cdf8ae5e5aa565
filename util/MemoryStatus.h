// The memory sizes of the machine and the process: physical memory, the page file (the commit
// limit) and the process's virtual address space, each as a total and what is available of it,
// and the memory load in percent.
#pragma once

#include <cstdint>

struct MemoryStatus {
    std::uint64_t nTotalPhys = 0;
    std::uint64_t nAvailPhys = 0;
    std::uint64_t nTotalPageFile = 0;
    std::uint64_t nAvailPageFile = 0;
    std::uint64_t nTotalVirtual = 0;
    std::uint64_t nAvailVirtual = 0;
    std::uint32_t nLoad = 0;  // percent
};

// The figures made to agree with each other where those reported do not: no total is below what
// is available of it (a total that is, is raised to it), and the load is the one reported while
// the physical figures agreed and it is a percentage, else the share of physical memory in use.
// Wine's 32-bit side under a user-mode emulator reports the physical memory modulo 4 GiB, below
// what is available, and a load computed from the two.
MemoryStatus ConsistentMemoryStatus(MemoryStatus status);

#ifdef _WIN32
// The system's figures (the extended memory status, looked up at run time, else the 32-bit one),
// made consistent.
MemoryStatus QueryMemoryStatus();
#endif
