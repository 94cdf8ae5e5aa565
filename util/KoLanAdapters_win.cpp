// NetBIOS adapter enumeration: enumerate, reset each adapter, read its status.
#include "util/KoLanAdapters.h"

#include <cstring>

namespace {

// An adapter's status with its name table: room for the most names NetBIOS lists (a status too
// small for the table is not read at all).
struct AdapterStatus {
    ADAPTER_STATUS status;
    NAME_BUFFER names[255];
};

UCHAR RunCommand(NetbiosCall pfnNetbios, UCHAR nCommand, UCHAR nAdapter, void* pBuffer, WORD nLength)
{
    NCB control;
    std::memset(&control, 0, sizeof control);
    control.ncb_command = nCommand;
    control.ncb_lana_num = nAdapter;
    control.ncb_buffer = static_cast<PUCHAR>(pBuffer);
    control.ncb_length = nLength;
    if (nCommand == NCBASTAT)
        std::memcpy(control.ncb_callname, "*              ", NCBNAMSZ);  // "*", 14 blanks and a zero
    return pfnNetbios(&control);
}

}  // namespace

int GetLanAdapterAddresses(unsigned char* pFirst, unsigned char* pSecond, NetbiosCall pfnNetbios)
{
    LANA_ENUM adapters;
    std::memset(&adapters, 0, sizeof adapters);
    if (RunCommand(pfnNetbios, NCBENUM, 0, &adapters, sizeof adapters) != NRC_GOODRET)
        return -1;
    unsigned char* const places[] = {pFirst, pSecond};
    for (int i = 0; i < adapters.length && i < 2; ++i) {
        const UCHAR nAdapter = adapters.lana[i];
        if (RunCommand(pfnNetbios, NCBRESET, nAdapter, nullptr, 0) != NRC_GOODRET)
            return -1;
        AdapterStatus status;
        std::memset(&status, 0, sizeof status);
        if (RunCommand(pfnNetbios, NCBASTAT, nAdapter, &status, sizeof status) == NRC_GOODRET && places[i] != nullptr)
            std::memcpy(places[i], status.status.adapter_address, 6);
    }
    return adapters.length;
}
