// The input mask of the masked edit field, apart from its window: a fixed pattern of literal
// characters and input positions, each input position taking one class of characters and showing
// the prompt symbol while empty. The model keeps every position's value, so the window's text is
// always GetText(); typing, deleting, cutting and pasting shift only the input characters and the
// literals never move. The window hands it the keys, characters and clipboard commands together
// with its selection and applies the COXMaskedEditAction it gets back; after SetMask,
// SetPromptSymbol and SetInputData it shows GetText() itself. Without a mask, and while the
// window is read-only, the window gives every message the edit control's own processing.
#pragma once

#include <vector>

#include "platform/classlib/text.h"

// One position of the mask.
struct CMaskData {
    enum Type {
        kDecimal = 0,    // "." the decimal separator
        kThousands = 1,  // "," the thousands separator
        kTime = 2,       // ":" the time separator
        kDate = 3,       // "/" the date separator
        kDigit = 4,      // "#"
        kAlphaNumeric = 5,  // "A" a letter or a digit
        kAlpha = 6,      // "?"
        kUpper = 7,      // ">" a letter, stored in upper case
        kLower = 8,      // "<" a letter, stored in lower case
        kAnyChar = 9,    // "&" any byte from 0x20 to 0x7E or from 0x80 to 0xFF
        kEscaped = 10,   // "\" and the character after it
        kLiteral = 11,   // any other mask character
    };

    bool IsInput() const { return m_nType >= kDigit && m_nType <= kAnyChar; }
    // Whether this input position takes the character (code page 1252 classes).
    bool Accepts(char ch) const;
    // The character as this position stores it.
    char Convert(char ch) const;

    int m_nType = kLiteral;
    char m_chValue = '\0';  // the character shown at this position
};

// What the window does after handing a message to the model, in this order: the edit control's
// own processing of the message, the beep of a refused character, the new window text, the
// caret.
struct COXMaskedEditAction {
    bool bDefault = false;  // the message gets the edit control's own processing
    bool bBeep = false;     // a character was refused (MessageBeep(MB_ICONEXCLAMATION))
    bool bUpdate = false;   // the window text becomes GetText()
    int nCaret = -1;        // the empty selection to set at the end; -1 keeps the selection
};

class COXMaskedEditModel {
public:
    // The separators that the mask characters ".", ",", ":" and "/" show; the window passes
    // the user locale's before it sets a mask.
    void SetSeparators(char chDecimal, char chThousands, char chTime, char chDate);

    // Builds the positions from the mask text (null counts as empty). "\" shows the character
    // after it; a "\" that ends the mask shows itself. Input positions show the prompt symbol.
    void SetMask(const char* pszMask);
    // The positions have no mask: the window is a plain edit control and owns its text (it gives
    // every message its own processing and shows texts as they are).
    bool HasMask() const { return !m_positions.empty(); }
    // Refused (false) for NUL, line feed, carriage return and 0x7F; otherwise the input
    // positions that show the old prompt show the new one.
    bool SetPromptSymbol(char chPrompt);
    char GetPromptSymbol() const { return m_chPrompt; }
    // The Input object's prompt: the character of a one-character placeholder, else a blank.
    static char PromptForPlaceholder(const char* pszPlaceholder);

    void SetInsertMode(bool bInsert) { m_bInsert = bInsert; }
    bool GetInsertMode() const { return m_bInsert; }

    // Fills the input positions in order from the text (bWhole false: the text without its
    // prompt characters). A prompt character is stored as it is; a character a position does not
    // take is skipped, and when the text runs out while skipping that position keeps its value;
    // positions after the text show the prompt; characters beyond the last position are ignored.
    // False when a character was skipped.
    bool SetInputData(const CString& strText, bool bWhole);
    // The values of the input positions in order, prompts included (the text without literals).
    CString GetInputData() const;
    // Every position's value: the text the window shows (with the literals).
    CString GetText() const;
    // Whether every input position shows the prompt.
    bool IsInputEmpty() const;
    bool IsInputPosition(int nIndex) const;

    // Caret rules. The first input position at or after p (the position count when none).
    int NextInputPosition(int p) const;
    // p itself on an input position; else just after the nearest input position before p; else
    // the next input position from p.
    int PreviousInputPosition(int p) const;
    // The first input position at or after p that shows the prompt (the position count when none).
    int FirstEmptyPosition(int p) const;

    // A key press (virtual-key code) with the selection [nStart, nEnd): Insert toggles the insert
    // mode, Delete deletes; every other key gets the edit control's own processing.
    COXMaskedEditAction KeyDown(int nVirtKey, int nStart, int nEnd);
    // After the edit control's own processing of a key, the caret the mask puts at the new
    // selection start: Home, Right and Down go to the next input position, Left and Up to the
    // previous one; -1 for other keys and while Shift is down (the selection grows as usual).
    int CaretAfterKey(int nVirtKey, bool bShift, int nSelStart) const;
    // A character message with the selection [nStart, nEnd): Backspace deletes, printable
    // characters are typed in; other control characters get the edit control's processing.
    COXMaskedEditAction Char(unsigned char ch, int nStart, int nEnd);
    // After the edit control pasted into its text: the input positions are filled from that text
    // without its prompts, and the caret goes to the first empty position from the selection
    // start noted before the paste.
    COXMaskedEditAction Paste(const CString& strWindowText, int nNotedStart);
    // After the edit control cut or cleared the selection [nStart, nEnd) from its text: the
    // input characters of the range go, the later ones shift left.
    COXMaskedEditAction Cut(int nStart, int nEnd);
    // A text set from outside (not the model's own rewrite): the mask's literals are taken out of
    // it where it holds them, and when what remains differs from the input data it fills the
    // positions. bUpdate tells whether anything changed.
    COXMaskedEditAction SetTextFromOutside(const CString& strText);

private:
    // The input positions of [nStart, nEnd) are removed, the later input characters shift left
    // and the freed positions at the end show the prompt (when a shifted character would not fit,
    // the range's positions show the prompt and nothing shifts): the number of input positions
    // removed.
    int DeleteRange(int nStart, int nEnd);
    // Inserts the character before the first input position at or after nStart, shifting the
    // later ones right (the last value drops out): the index that received it, or -1 (nothing
    // changes) when a shifted character would not fit or no input position follows.
    int InsertAt(int nStart, char ch);
    // Overwrites the input position: its index, or -1 when it does not take the character.
    int ReplaceAt(int nIndex, char ch);

    // Fills the input positions from the characters, as SetInputData does with bWhole.
    bool Fill(const CString& strSource);
    // Deletes [nStart, nEnd), moving the range on by nStep while it holds no input position
    // (until it leaves the positions): the start of the range that deleted, -1 when none did.
    int DeleteMoving(int nStart, int nEnd, int nStep);
    // The result of typing: a refusal beeps and places the caret at nStart; a result r places
    // it after r.
    COXMaskedEditAction Typed(int nResult, int nStart) const;

    std::vector<CMaskData> m_positions;
    bool m_bInsert = true;
    char m_chPrompt = ' ';
    char m_separators[4] = {'.', ',', ':', '/'};
};
