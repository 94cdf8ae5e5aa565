// The registry side of CSavedValues (Windows only), through the registry access of the utilities.
#include "services/SavedValues.h"

#include "util/KoRegistry.h"

namespace {

constexpr int kCurrentUser = 2;
constexpr int kTypeString = 1;

}  // namespace

bool CSavedValues::Load(const CString& strApplication, const CString& strName, CString& strText)
{
    return CKoRegistry::GetValue(kCurrentUser, KeyPath(strApplication), strName, "", strText, true);
}

bool CSavedValues::Save(const CString& strApplication, const CString& strName, const CString& strValue)
{
    return CKoRegistry::SetValue(kCurrentUser, KeyPath(strApplication), strName, strValue, kTypeString);
}
