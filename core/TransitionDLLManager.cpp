/*
 * Holds the transition list as CKoTransitionDLLInfo objects the manager owns, deleted by RemoveAll
 * and by the destructor. Also reads a library's display name through its name export, retrying
 * once with a larger buffer.
 */
#include "core/TransitionDLLManager.h"

#include <cstring>
#include <vector>

#include "util/ListObjects.h"

namespace {

// A larger name than this is taken for a fault of the library, not a name.
constexpr int kLargestPluginName = 1 << 20;

// The buffer's text up to its first zero byte, never beyond its end.
CString TextOf(const std::vector<char>& buffer)
{
    // The search is bounded by the buffer size, so a name with no zero byte stops at the buffer's
    // end.
    const void* pZero = std::memchr(buffer.data(), 0, buffer.size());
    const size_t nLength = pZero != nullptr ? static_cast<size_t>(static_cast<const char*>(pZero) - buffer.data())
                                            : buffer.size();
    return CString(buffer.data(), static_cast<int>(nLength));
}

}  // namespace

CKoTransitionDLLManager::~CKoTransitionDLLManager()
{
    RemoveAll();
}

void CKoTransitionDLLManager::Add(const CString& strPath, const CString& strName)
{
    m_list.AddTail(new CKoTransitionDLLInfo(strPath, strName));
}

void CKoTransitionDLLManager::RemoveAll()
{
    DeleteListObjects(m_list);
}

const CKoTransitionDLLInfo* CKoTransitionDLLManager::FindByName(const char* pszName) const
{
    if (pszName == nullptr)
        return nullptr;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        const auto* pInfo = static_cast<const CKoTransitionDLLInfo*>(m_list.GetNext(pos));
        if (std::strcmp(pInfo->GetName(), pszName) == 0)
            return pInfo;
    }
    return nullptr;
}

CString ReadPluginDisplayName(PluginNameFunction pfnGetName)
{
    if (pfnGetName == nullptr)
        return CString();
    int nSize = kPluginNameBufferSize;
    std::vector<char> buffer(static_cast<size_t>(nSize), '\0');
    // On -1 the export has written the size it needs into nSize; for example 15000 leads to a
    // second buffer of 15001 bytes.
    if (pfnGetName(buffer.data(), &nSize) == -1) {
        // Zero, negative and sizes of 1048576 or more are refused before any allocation.
        if (nSize <= 0 || nSize >= kLargestPluginName)
            return CString();
        ++nSize;
        // The new buffer is zero-filled, and its extra byte stays zero when the name fills the
        // requested size.
        buffer.assign(static_cast<size_t>(nSize), '\0');
        if (pfnGetName(buffer.data(), &nSize) == -1)
            return CString();
    }
    return TextOf(buffer);
}
