/*
 * Builds the exception a failed dispatch call throws, passing the description to the base class
 * and keeping the status, code and source.
 */
#include "platform/activex/dispexception.h"

COleDispatchException::COleDispatchException(HRESULT scError, const CString& strDescription, WORD wCode,
                                             const CString& strSource)
    : CException(strDescription), m_scError(scError), m_wCode(wCode), m_strDescription(strDescription),
      m_strSource(strSource)
{
}
