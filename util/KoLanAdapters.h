// The hardware addresses of the machine's network adapters through NetBIOS (Windows only).
#pragma once

#include <windows.h>
#include <nb30.h>

// The NetBIOS call the adapters are asked through: the system's, or a test's stand-in.
using NetbiosCall = UCHAR(APIENTRY*)(PNCB);

// Fills the 6-byte addresses of the first and second adapter that NetBIOS lists (a place is
// written only when that adapter's status was read; the status has room for every name an adapter
// can hold). Returns the number of adapters listed (which may be more than 2), 0 for none, -1 when
// listing or resetting an adapter fails.
int GetLanAdapterAddresses(unsigned char* pFirst, unsigned char* pSecond, NetbiosCall pfnNetbios = ::Netbios);
