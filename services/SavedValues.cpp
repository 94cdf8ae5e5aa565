#include "services/SavedValues.h"

namespace {

constexpr std::uint32_t kString = 1;
constexpr std::uint32_t kExpandString = 2;
constexpr std::uint32_t kBinary = 3;
constexpr std::uint32_t kDword = 4;
constexpr std::uint32_t kMultiString = 7;

// The text of a stored string: up to its first terminator or the end of the data.
CString TextUpToTerminator(const std::uint8_t* pData, std::size_t nSize)
{
    std::size_t nLength = 0;
    while (nLength < nSize && pData[nLength] != 0) ++nLength;
    return CString(reinterpret_cast<const char*>(pData), static_cast<int>(nLength));
}

}  // namespace

CString CSavedValues::KeyPath(const CString& strApplication)
{
    return CString("Software\\Quorvane\\ACData\\") + strApplication;
}

bool CSavedValues::ValueText(std::uint32_t nType, const std::uint8_t* pData, std::size_t nSize,
                             CString& strText)
{
    strText.Empty();
    if (pData == nullptr) nSize = 0;
    switch (nType) {
    case kString:
    case kExpandString:
        strText = TextUpToTerminator(pData, nSize);
        return true;
    case kBinary:
        for (std::size_t i = 0; i < nSize; ++i)
            strText.AppendFormat(i == 0 ? "%02X" : " %02X", static_cast<unsigned>(pData[i]));
        return true;
    case kDword: {
        if (nSize != 4) return false;
        const std::uint32_t nValue = static_cast<std::uint32_t>(pData[0]) |
                                     static_cast<std::uint32_t>(pData[1]) << 8 |
                                     static_cast<std::uint32_t>(pData[2]) << 16 |
                                     static_cast<std::uint32_t>(pData[3]) << 24;
        strText.Format("%u", static_cast<unsigned>(nValue));
        return true;
    }
    case kMultiString: {
        // Strings one after the other, each with its terminator; an empty string ends the list.
        std::size_t nAt = 0;
        bool bFirst = true;
        while (nAt < nSize && pData[nAt] != 0) {
            const CString strPart = TextUpToTerminator(pData + nAt, nSize - nAt);
            if (!bFirst) strText += '|';
            strText += strPart;
            bFirst = false;
            nAt += static_cast<std::size_t>(strPart.GetLength()) + 1;
        }
        return true;
    }
    default:
        return false;
    }
}
