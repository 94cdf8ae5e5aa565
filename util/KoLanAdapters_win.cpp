// NetBIOS adapter enumeration: enumerate, reset each adapter, read its status.
#include <windows.h>
#include <nb30.h>

#include <cstring>

#include "util/KoLanAdapters.h"

namespace {

struct AdapterStatus {
    ADAPTER_STATUS status;
    NAME_BUFFER names[30];
};

UCHAR RunCommand(UCHAR nCommand, UCHAR nAdapter, void* pBuffer, WORD nLength)
{
    NCB control;
    std::memset(&control, 0, sizeof control);
    control.ncb_command = nCommand;
    control.ncb_lana_num = nAdapter;
    control.ncb_buffer = static_cast<PUCHAR>(pBuffer);
    control.ncb_length = nLength;
    if (nCommand == NCBASTAT)
        std::memcpy(control.ncb_callname, "*               ", NCBNAMSZ);
    return ::Netbios(&control);
}

}  // namespace

int GetLanAdapterAddresses(unsigned char* pFirst, unsigned char* pSecond)
{
    LANA_ENUM adapters;
    std::memset(&adapters, 0, sizeof adapters);
    if (RunCommand(NCBENUM, 0, &adapters, sizeof adapters) != NRC_GOODRET)
        return -1;
    unsigned char* const places[] = {pFirst, pSecond};
    for (int i = 0; i < adapters.length && i < 2; ++i) {
        const UCHAR nAdapter = adapters.lana[i];
        if (RunCommand(NCBRESET, nAdapter, nullptr, 0) != NRC_GOODRET)
            return -1;
        AdapterStatus status;
        std::memset(&status, 0, sizeof status);
        if (RunCommand(NCBASTAT, nAdapter, &status, sizeof status) == NRC_GOODRET && places[i] != nullptr)
            std::memcpy(places[i], status.status.adapter_address, 6);
    }
    return adapters.length;
}
