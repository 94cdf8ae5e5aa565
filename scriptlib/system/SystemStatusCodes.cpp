// The System library's maps from answers to status codes.
#include "scriptlib/system/SystemStatusCodes.h"

#include "core/ScriptBinding.h"

namespace {

// The HRESULTs are kept as signed 32-bit values, so each compares equal to nResult; all three are
// negative and pass the success test below unmatched.
constexpr std::int32_t kSelfRegTypeLib = static_cast<std::int32_t>(0x80040200u);
constexpr std::int32_t kSelfRegClass = static_cast<std::int32_t>(0x80040201u);
constexpr std::int32_t kOutOfMemoryResult = static_cast<std::int32_t>(0x8007000Eu);

}  // namespace

int SelfRegistrationStatus(bool bRegister, std::int32_t nResult)
{
    using namespace SystemStatus;
    // A non-negative HRESULT is success, whatever its exact value.
    if (nResult >= 0)
        return kStatusSuccess;
    if (nResult == kSelfRegTypeLib)
        return bRegister ? kRegisterTypeLibError : kUnregisterTypeLibError;
    if (nResult == kSelfRegClass)
        return bRegister ? kRegisterClassError : kUnregisterClassError;
    // Out of memory has a single status for both directions.
    if (nResult == kOutOfMemoryResult)
        return kOutOfMemory;
    return bRegister ? kRegisterFailed : kUnregisterFailed;
}

int RestorePointStatus(int nError)
{
    static const struct {
        int nError;
        int nStatus;
    } kErrors[] = {{10, 1824}, {112, 1825}, {80, 1826}, {1359, 1827}, {13, 1828}, {1058, 1829}, {1460, 1830}};
    if (nError == 0)
        return kStatusSuccess;
    // Linear search of seven pairs; an error not listed falls through to the generic failure.
    for (const auto& entry : kErrors) {
        if (entry.nError == nError)
            return entry.nStatus;
    }
    return SystemStatus::kRestorePointFailed;
}

int FontRegistrationStatus(bool bRegister, int nResult)
{
    using namespace SystemStatus;
    // Results 0 to 2 map the same way for both directions, 3 and any other value split by
    // bRegister.
    switch (nResult) {
    case 0: return kStatusSuccess;
    case 1: return kStatusFileNotFound;
    case 2: return kFontNameMissing;
    case 3: return bRegister ? kFontNotAdded : kFontNotRemoved;
    default: return bRegister ? kFontValueNotWritten : kFontValueNotDeleted;
    }
}

double WholeMegabytes(std::uint64_t nBytes)
{
    // Divides before converting, so the fraction is dropped: 3221225471 bytes gives 3071, not
    // 3072.
    return static_cast<double>(nBytes / 1048576u);
}
