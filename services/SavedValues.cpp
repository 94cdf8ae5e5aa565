/*
 * Builds the current user's registry key path for an application's saved values.
 */
#include "services/SavedValues.h"

CString CSavedValues::KeyPath(const CString& strApplication)
{
    return CString("Software\\Quorvane\\ACData\\") + strApplication;
}
