// The precision of the floating-point unit (FloatPrecision.h).
#include "util/FloatPrecision.h"

#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#endif

void KeepDoublePrecision()
{
#if defined(_WIN32) && defined(__i386__)
    _controlfp(_PC_53, _MCW_PC);
#endif
}
