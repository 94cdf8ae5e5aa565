// Calls an exported function of any DLL with up to 20 arguments written as one text, and gives the
// function's result as text. The library is loaded for the one call and released after it.
//
// The argument text: comma-separated pieces (trailing commas removed, commas inside double quotes
// belong to the piece, empty pieces kept). A piece that begins and ends with a double quote passes
// the text between them as the address of a zero-terminated text that lives until the result has
// been taken; any other piece passes the integer that the C library's decimal conversion reads
// from its start (0 when there is none). Each argument takes one pointer-sized slot.
//
// The argument text and the result text are made everywhere; the call itself needs Windows.
#pragma once

#include <array>
#include <cstdint>

#include "platform/classlib/collections.h"

class CDynamicDLLCaller {
public:
    static constexpr int kMaxArguments = 20;

    // The results of CallFunction.
    static constexpr int kCalled = 0;
    static constexpr int kLibraryNotLoaded = 1;
    static constexpr int kFunctionNotFound = 2;
    static constexpr int kTooManyArguments = 3;

    // The argument text made into call slots. A text argument's slot holds the address of its
    // text, kept here: the object stays where it is (no copies, no moves) until the call is over.
    class CArguments {
    public:
        CArguments() = default;
        CArguments(const CArguments&) = delete;
        CArguments& operator=(const CArguments&) = delete;

        // Splits the text (empty: no arguments) and makes every piece a slot; false, and no
        // arguments, when the text has more than kMaxArguments pieces.
        bool Parse(const CString& strText);
        int GetCount() const { return m_nCount; }
        const std::intptr_t* GetSlots() const { return m_slots.data(); }
        // The text that argument n passes; null for an integer argument.
        const char* GetText(int n) const;

        // A piece's integer: leading white space, an optional sign and decimal digits, clamped to
        // the 32-bit range as the C library does on overflow; 0 without digits.
        static int ReadDecimal(const CString& strPiece);

    private:
        std::array<CString, kMaxArguments> m_texts;
        std::array<std::intptr_t, kMaxArguments> m_slots{};
        std::array<bool, kMaxArguments> m_isText{};
        int m_nCount = 0;
    };

    virtual ~CDynamicDLLCaller() = default;

    // Set before the call.
    CString m_strLibraryPath;     // passed to the system's library loader
    CString m_strFunctionName;    // the export's exact name
    CString m_strArguments;       // empty for none
    int m_nReturnType = 0;        // 0 or 1 a number, 2 a text, anything else no result
    // No calling convention: the call restores the stack pointer, which makes the one in which
    // the callee removes its arguments (stdcall) and the one in which the caller does (cdecl) the
    // same call, also when a script names the wrong one (CallDllFunction).

    // Windows: refuses an argument text of more than kMaxArguments pieces before anything is
    // loaded; loads the library, finds the export (the library released again when it is
    // missing), calls it and takes its result. One of the results above; on failure the result
    // text keeps its value.
    int CallFunction();
    CString GetResult() const { return m_strResult; }

    // The function's result register made into the result text by the return type: 0 or 1 its
    // low 32 bits as a signed decimal; 2 the zero-terminated text at the address it holds, copied
    // ("" for a null address); any other type leaves the result text as it is.
    void TakeResult(std::intptr_t nResult);

    // Cuts the argument text into pieces, appended to the list: trailing commas are removed; a
    // double quote stays in its piece and switches quoting; a comma outside quotes ends the piece
    // (an empty one too). A piece still inside quotes at the end is kept as the last piece.
    static void SplitArguments(const CString& strText, CStringList& list);

private:
    CString m_strResult;
};
