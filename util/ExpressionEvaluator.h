// Evaluates one infix expression of untyped operands. Each operation reads its operands as
// integers, decimals, dotted versions or texts by their look. Failures are kept in the object
// (flag, code, message, positions) and give the result "0"; nothing is thrown or shown.
#pragma once

#include <vector>

#include "platform/classlib/text.h"

class CExpressionEvaluator {
public:
    // Token types.
    enum {
        TOKEN_VALUE = 1, TOKEN_OPEN, TOKEN_CLOSE, TOKEN_EQUAL, TOKEN_LESS, TOKEN_LESS_EQUAL, TOKEN_GREATER,
        TOKEN_GREATER_EQUAL, TOKEN_NOT_EQUAL, TOKEN_PLUS, TOKEN_MINUS, TOKEN_TIMES, TOKEN_DIVIDE, TOKEN_MOD,
        TOKEN_AND, TOKEN_OR, TOKEN_NOT, TOKEN_NEGATE, TOKEN_SIGN, TOKEN_TYPES
    };
    // Error codes; the other errors have 0.
    enum { ERROR_SIGN_WITHOUT_VALUE = 1, ERROR_OPERATOR_BEFORE_OPEN = 2, ERROR_ESCAPE = 3 };

    CExpressionEvaluator();
    virtual ~CExpressionEvaluator() = default;

    // Evaluates the expression and returns the result text; the readings below stay until the
    // next evaluation.
    CString Evaluate(const char* pszExpression);

    // The integer reading of the result: its leading integer part when it is a number, 1 when
    // it is "true" in any case, else 0; 0 after an error.
    int GetResult() const { return m_nResult; }
    BOOL IsError() const { return m_bError; }
    int GetErrorCode() const { return m_nErrorCode; }
    // Zero-based positions of the first and last character the error concerns.
    int GetErrorStart() const { return m_nErrorStart; }
    int GetErrorEnd() const { return m_nErrorEnd; }
    const CString& GetErrorMessage() const { return m_strErrorMessage; }

    // The display name of a token type used in messages.
    static const char* GetTokenName(int nType);

private:
    struct Token {
        int nStart;
        int nLength;
        int nType;
        int nValueStart;
        int nValueLength;
    };

    void InitTables();
    CString EvaluateTokens();
    bool CheckEscapes();
    bool Tokenize();
    bool GetToken(int nPos, int nPrevType, Token& token);
    bool ReadValueToken(int nPos, Token& token);
    bool CheckSyntax();
    bool Operate(int nType);
    CString ApplyUnary(int nType, const CString& strL);
    bool ApplyBinary(int nType, const CString& strL, const CString& strR, CString& strResult);

    // Records an error; positions are zero-based. Returns false for the callers' convenience.
    bool SetError(int nCode, int nStart, int nEnd, const CString& strMessage);
    // The same, for token i (its first and last character, its one-based position in %d).
    bool TokenError(int i, const char* pszFormat);

    bool IsBinary(int nType) const { return (m_aFlags[nType] & 2) != 0; }
    bool IsUnary(int nType) const { return (m_aFlags[nType] & 1) != 0; }
    bool IsOperator(int nType) const { return IsBinary(nType) || IsUnary(nType); }
    int TokenEnd(int i) const { return m_tokens[i].nStart + m_tokens[i].nLength - 1; }

    int m_nResult = 0;
    BOOL m_bError = FALSE;
    int m_nErrorCode = 0;
    int m_nErrorStart = 0;
    int m_nErrorEnd = 0;
    CString m_strErrorMessage;
    int m_aFlags[TOKEN_TYPES] = {};
    int m_aPrecedence[TOKEN_TYPES] = {};
    CString m_strExpression;
    std::vector<int> m_operators;     // back = top
    std::vector<CString> m_operands;  // back = top
    std::vector<Token> m_tokens;
};
