// A slot is taken from the object's table by its place and called through a pointer type that
// reads the whole result register; only its low byte counts.
#include "objects/KoPlgSlots_win.h"

#include <cstdint>
#include <cstring>

#include "util/CallDllFunction_win.h"

// The member-function convention of 32-bit Windows (the object in ECX, the callee removes the
// arguments); on x64 the object is simply the first argument.
#if defined(__i386__)
#define KO_MEMBER_CALL __attribute__((thiscall))
#else
#define KO_MEMBER_CALL
#endif

namespace {

// The function at the slot's place in the object's table of virtual functions.
KoAnyFunction SlotFunction(const CKoPlgObject& object, KoPlgSlot slot)
{
    const char* pTable = nullptr;
    std::memcpy(&pTable, &object, sizeof pTable);
    KoAnyFunction pfnSlot = nullptr;
    std::memcpy(&pfnSlot, pTable + static_cast<int>(slot) * sizeof pfnSlot, sizeof pfnSlot);
    return pfnSlot;
}

bool LowByte(std::intptr_t nAnswer)
{
    return (nAnswer & 0xFF) != 0;
}

}  // namespace

bool AskPlgObject(CKoPlgObject& object, KoPlgSlot slot)
{
    using Slot = unsigned(KO_MEMBER_CALL*)(CKoPlgObject*);
    return LowByte(reinterpret_cast<Slot>(SlotFunction(object, slot))(&object));
}

bool AskPlgObjectPassingInt(CKoPlgObject& object, KoPlgSlot slot)
{
    const std::intptr_t nArgument = 0;
    return LowByte(CallKeepingStack(SlotFunction(object, slot), &object, &nArgument, 1));
}

bool GetPlgObjectEvent(CKoPlgObject& object, int nIndex, KoPlgEventRecord* pRecord)
{
    using Slot = unsigned(KO_MEMBER_CALL*)(CKoPlgObject*, int, KoPlgEventRecord*);
    return LowByte(reinterpret_cast<Slot>(SlotFunction(object, KoPlgSlot::GetEvent))(&object, nIndex, pRecord));
}
