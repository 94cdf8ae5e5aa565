// The precision of the floating-point unit that the scripts' numbers are computed with.
#pragma once

// The 32-bit x86 player computes the scripts' numbers (doubles) on the x87 unit, whose precision
// any component of the process may lower for its thread: the system's Direct3D sets single
// precision (24 bits) when it makes a device, as the media graph's video renderer does, and then
// 5 * 85^4 no longer adds up. Sets double precision (53 bits) again. Elsewhere (SSE on 64-bit
// builds) it does nothing.
void KeepDoublePrecision();
