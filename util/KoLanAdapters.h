// The hardware addresses of the machine's network adapters through NetBIOS (Windows only).
#pragma once

// Fills the 6-byte addresses of the first and second adapter that NetBIOS lists (a place is
// written only when that adapter's status was read). Returns the number of adapters listed (which
// may be more than 2), 0 for none, -1 when listing or resetting an adapter fails.
int GetLanAdapterAddresses(unsigned char* pFirst, unsigned char* pSecond);
