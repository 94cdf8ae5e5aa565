// The portable rules of the service manager: state words, argument and dependency texts, the
// creation settings and the classification of creation errors.
#include "util/KoNTServiceManager.h"

#include "util/KoDelimitedString.h"

namespace {

// The system's error numbers of a refused creation.
constexpr unsigned long kErrorAccessDenied = 5;
constexpr unsigned long kErrorInvalidHandle = 6;
constexpr unsigned long kErrorDupName = 52;
constexpr unsigned long kErrorInvalidParameter = 87;
constexpr unsigned long kErrorInvalidName = 123;
constexpr unsigned long kErrorInvalidServiceAccount = 1057;
constexpr unsigned long kErrorCircularDependency = 1059;
constexpr unsigned long kErrorServiceExists = 1073;
constexpr unsigned long kErrorDuplicateServiceName = 1078;

// CleanServiceName cuts names to this many characters.
constexpr int kMaxNameLength = 256;

// The pieces of a text split at ";;", empty pieces kept; none for an empty text.
std::vector<std::string> SplitAtDoubleSemicolons(const CString& strText)
{
    std::vector<std::string> pieces;
    // An empty text gives no pieces, so an empty argument or dependency text yields no entries
    // rather than one empty entry.
    if (strText.IsEmpty())
        return pieces;
    const CKoDelimitedString split(strText, ";;", TRUE);
    const CStringList& list = split.GetList();
    for (POSITION pos = list.GetHeadPosition(); pos;)
        pieces.emplace_back(static_cast<const char*>(list.GetNext(pos)));
    return pieces;
}

}  // namespace

const char* CKoNTServiceManager::StateWord(unsigned long nState)
{
    static const char* const kWords[] = {"STOPPED",          "START_PENDING", "STOP_PENDING", "RUNNING",
                                         "CONTINUE_PENDING", "PAUSE_PENDING", "PAUSED"};
    // States 1..7 map to kWords[nState − 1], for example 4 gives "RUNNING"; 0 and anything above 7
    // give "".
    return nState >= 1 && nState <= 7 ? kWords[nState - 1] : "";
}

std::vector<std::string> CKoNTServiceManager::SplitStartArguments(const char* pszArguments)
{
    CString strText(pszArguments);
    // Trimming removes the leading and trailing semicolons before the split, so ";;a;;b;;" is
    // split as "a;;b".
    strText.Trim(';');
    std::vector<std::string> arguments = SplitAtDoubleSemicolons(strText);
    // Only the first kMaxStartArguments pieces are kept; the rest are dropped.
    if (arguments.size() > kMaxStartArguments)
        arguments.resize(kMaxStartArguments);
    return arguments;
}

bool CKoNTServiceManager::MakeDependencyList(const char* pszDependencies, std::string& list)
{
    list.clear();
    const CString strText(pszDependencies);
    // The length is checked before splitting. A text of kMaxDependencyBytes characters or more
    // returns false with the list empty.
    if (strText.GetLength() >= kMaxDependencyBytes)
        return false;
    for (const std::string& name : SplitAtDoubleSemicolons(strText)) {
        // Each name is followed by a zero and the whole list by one more, so "a;;b" becomes
        // "a\0b\0\0". An empty text gives an empty list, not a lone zero.
        list += name;
        list += '\0';
    }
    if (!list.empty())
        list += '\0';
    return true;
}

CString CKoNTServiceManager::QuoteProgramPath(const char* pszPath)
{
    const CString strPath(pszPath);
    // The path comes back unchanged when it is empty, already starts with a quote, or has no space
    // or tab; "C:\My Tools\run.exe" gets quoted.
    if (strPath.IsEmpty() || strPath[0] == '"' || strPath.FindOneOf(" \t") < 0)
        return strPath;
    return "\"" + strPath + "\"";
}

CString CKoNTServiceManager::CleanServiceName(const char* pszName)
{
    CString strName(pszName);
    // Both kinds of slash become underscores before the cut to 256 characters, so "a/b\c" becomes
    // "a_b_c".
    strName.Replace('\\', '_');
    strName.Replace('/', '_');
    return strName.Left(kMaxNameLength);
}

unsigned long CKoNTServiceManager::MapServiceType(int nType, bool bInteractive)
{
    // Types 1 and 0x20 and the default 0x10 are process types, and only these get 0x100 when
    // interactive; 2 and 3 give the driver values 0x1 and 0x2, and any other value, including 0,
    // gives 0x10.
    switch (nType) {
    case 1:
        return bInteractive ? 0x120 : 0x20;
    case 2:
        return 0x1;
    case 3:
        return 0x2;
    default:
        return bInteractive ? 0x110 : 0x10;
    }
}

unsigned long CKoNTServiceManager::MapStartType(int nStartType)
{
    // 0, 1, 2 and 4 pass through unchanged; 3 and any other value give 3, so 7 becomes 3.
    return nStartType == 0 || nStartType == 1 || nStartType == 2 || nStartType == 4
               ? static_cast<unsigned long>(nStartType)
               : 3;
}

unsigned long CKoNTServiceManager::MapErrorControl(int nErrorControl)
{
    // 0, 2 and 3 pass through unchanged; every other value, such as −1 or 5, becomes 1.
    return nErrorControl == 0 || nErrorControl == 2 || nErrorControl == 3 ? static_cast<unsigned long>(nErrorControl)
                                                                          : 1;
}

int CKoNTServiceManager::ClassifyCreateError(unsigned long nError)
{
    // Both 52 and 1078 give kDuplicateName; any number not listed here gives kNotFound.
    switch (nError) {
    case kErrorAccessDenied:
        return kRefused;
    case kErrorCircularDependency:
        return kCircularDependency;
    case kErrorDupName:
    case kErrorDuplicateServiceName:
        return kDuplicateName;
    case kErrorInvalidHandle:
        return kInvalidHandle;
    case kErrorInvalidName:
        return kInvalidName;
    case kErrorInvalidParameter:
        return kInvalidParameter;
    case kErrorInvalidServiceAccount:
        return kInvalidAccount;
    case kErrorServiceExists:
        return kServiceExists;
    default:
        return kNotFound;
    }
}

bool CKoNTServiceManager::UsesAccount(const char* pszAccount)
{
    const CString strAccount(pszAccount);
    // An empty name, or "LocalSystem" in any letter case, means no account is used.
    return !strAccount.IsEmpty() && strAccount.CompareNoCase("LocalSystem") != 0;
}
