/*
 * Keeps the positions of an input mask and edits their values so that typed, deleted and pasted
 * characters move only across input positions. SetMask builds the positions, input ones showing
 * the prompt and separator ones the characters set beforehand by SetSeparators. Fill writes the
 * input values in order from a string; DeleteRange and InsertAt build such a string of shifted
 * values, refill, and restore a copy of the positions when Fill skips a character. KeyDown, Char,
 * Paste, Cut and SetTextFromOutside turn window messages into these edits and return a
 * COXMaskedEditAction the window carries out.
 */
#include "controls/OXMaskedEditModel.h"

#include <algorithm>
#include <cstring>

namespace {

// The player's text is code page 1252: its letters are the ASCII ones and those above 0x7F
// below, the same on every build whatever the C runtime's locale.
bool IsLetter(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
        return true;
    default:
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Case pairs lie 0x20 apart for ASCII and the 0xC0 to 0xFE range, and 0x10 apart for the three
// listed pairs; 0xFF fits neither pattern and is listed alone. ToLower below maps every pair back,
// and a letter without a pair comes back unchanged.
unsigned char ToUpper(unsigned char c)
{
    switch (c) {
    case 0x9A: case 0x9C: case 0x9E: return static_cast<unsigned char>(c - 0x10);
    case 0xFF: return 0x9F;
    default:
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            return static_cast<unsigned char>(c - 0x20);
        return c;
    }
}

unsigned char ToLower(unsigned char c)
{
    switch (c) {
    case 0x8A: case 0x8C: case 0x8E: return static_cast<unsigned char>(c + 0x10);
    case 0x9F: return 0xFF;
    default:
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            return static_cast<unsigned char>(c + 0x20);
        return c;
    }
}

// Virtual-key codes of the keys the mask handles.
constexpr int kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
constexpr int kKeyInsert = 0x2D;
constexpr int kKeyDelete = 0x2E;

constexpr unsigned char kBackspace = 0x08;

// An action that asks only for the edit control's own processing: no beep, no rewrite, and the
// selection is kept.
COXMaskedEditAction Default()
{
    COXMaskedEditAction action;
    action.bDefault = true;
    return action;
}

}  // namespace

// kUpper and kLower take any letter, cased or not; Convert changes the case afterwards. kAnyChar
// refuses the control bytes below 0x20 and 0x7F. Literal and separator positions take nothing.
bool CMaskData::Accepts(char ch) const
{
    const auto c = static_cast<unsigned char>(ch);
    switch (m_nType) {
    case kDigit: return IsDigit(c);
    case kAlphaNumeric: return IsLetter(c) || IsDigit(c);
    case kAlpha:
    case kUpper:
    case kLower: return IsLetter(c);
    case kAnyChar: return (c >= 0x20 && c <= 0x7E) || c >= 0x80;
    default: return false;
    }
}

char CMaskData::Convert(char ch) const
{
    const auto c = static_cast<unsigned char>(ch);
    if (m_nType == kUpper)
        return static_cast<char>(ToUpper(c));
    if (m_nType == kLower)
        return static_cast<char>(ToLower(c));
    return ch;
}

void COXMaskedEditModel::SetSeparators(char chDecimal, char chThousands, char chTime, char chDate)
{
    m_separators[0] = chDecimal;
    m_separators[1] = chThousands;
    m_separators[2] = chTime;
    m_separators[3] = chDate;
}

// The separators and the prompt are read here, so SetSeparators called after SetMask leaves the
// shown separators as they are. Example: "##/##" gives five positions, 0, 1, 3 and 4 input
// positions showing the prompt and 2 showing the date separator.
void COXMaskedEditModel::SetMask(const char* pszMask)
{
    m_positions.clear();
    const size_t nLength = pszMask ? std::strlen(pszMask) : 0;
    for (size_t i = 0; i < nLength; ++i) {
        CMaskData data;
        const char ch = pszMask[i];
        switch (ch) {
        case '.': data.m_nType = CMaskData::kDecimal; break;
        case ',': data.m_nType = CMaskData::kThousands; break;
        case ':': data.m_nType = CMaskData::kTime; break;
        case '/': data.m_nType = CMaskData::kDate; break;
        case '#': data.m_nType = CMaskData::kDigit; break;
        case 'A': data.m_nType = CMaskData::kAlphaNumeric; break;
        case '?': data.m_nType = CMaskData::kAlpha; break;
        case '>': data.m_nType = CMaskData::kUpper; break;
        case '<': data.m_nType = CMaskData::kLower; break;
        case '&': data.m_nType = CMaskData::kAnyChar; break;
        case '\\':
            // A backslash that ends the mask has nothing to escape and shows itself.
            if (i + 1 < nLength) {
                data.m_nType = CMaskData::kEscaped;
                data.m_chValue = pszMask[++i];
            } else {
                data.m_chValue = ch;
            }
            break;
        default: data.m_chValue = ch; break;
        }
        // Types 0 to 3 index m_separators directly; escaped and other literal positions keep the
        // mask character, so "\#" gives one literal '#' and no input position.
        if (data.IsInput())
            data.m_chValue = m_chPrompt;
        else if (data.m_nType <= CMaskData::kDate)
            data.m_chValue = m_separators[data.m_nType];
        m_positions.push_back(data);
    }
}

// Only values equal to the old prompt change; a typed character equal to the new prompt afterwards
// counts as empty in IsInputEmpty and FirstEmptyPosition.
bool COXMaskedEditModel::SetPromptSymbol(char chPrompt)
{
    if (chPrompt == '\0' || chPrompt == '\n' || chPrompt == '\r' || chPrompt == '\x7F')
        return false;
    for (CMaskData& data : m_positions) {
        if (data.IsInput() && data.m_chValue == m_chPrompt)
            data.m_chValue = chPrompt;
    }
    m_chPrompt = chPrompt;
    return true;
}

// "x" gives 'x'; null, "" and "ab" give a blank.
char COXMaskedEditModel::PromptForPlaceholder(const char* pszPlaceholder)
{
    return pszPlaceholder && pszPlaceholder[0] != '\0' && pszPlaceholder[1] == '\0' ? pszPlaceholder[0] : ' ';
}

// Example with prompt '_': "12__" and bWhole false fill from "12", so the first two input
// positions take '1' and '2' and the rest show the prompt.
bool COXMaskedEditModel::SetInputData(const CString& strText, bool bWhole)
{
    if (bWhole)
        return Fill(strText);
    CString strSource = strText;
    strSource.Remove(m_chPrompt);
    return Fill(strSource);
}

// Each input position consumes characters until one is the prompt or is accepted. Example for "##"
// and "a1b": position 0 skips 'a' and takes '1'; position 1 skips 'b', the text ends and the
// position keeps its old value; the result is false.
bool COXMaskedEditModel::Fill(const CString& strSource)
{
    bool bAllTaken = true;
    const int nLength = strSource.GetLength();
    int k = 0;
    for (CMaskData& data : m_positions) {
        if (!data.IsInput())
            continue;
        if (k >= nLength) {
            data.m_chValue = m_chPrompt;
            continue;
        }
        // The first character the position takes; when the text runs out first, the position
        // keeps its value.
        while (k < nLength) {
            const char ch = strSource[k++];
            if (ch == m_chPrompt) {
                data.m_chValue = ch;
                break;
            }
            if (data.Accepts(ch)) {
                data.m_chValue = data.Convert(ch);
                break;
            }
            bAllTaken = false;
        }
    }
    return bAllTaken;
}

CString COXMaskedEditModel::GetInputData() const
{
    CString str;
    for (const CMaskData& data : m_positions) {
        if (data.IsInput())
            str += data.m_chValue;
    }
    return str;
}

CString COXMaskedEditModel::GetText() const
{
    CString str;
    for (const CMaskData& data : m_positions)
        str += data.m_chValue;
    return str;
}

// With no mask there are no positions and the answer is true.
bool COXMaskedEditModel::IsInputEmpty() const
{
    return std::all_of(m_positions.begin(), m_positions.end(),
                       [this](const CMaskData& data) { return !data.IsInput() || data.m_chValue == m_chPrompt; });
}

bool COXMaskedEditModel::IsInputPosition(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_positions.size()) &&
           m_positions[static_cast<size_t>(nIndex)].IsInput();
}

// The position count is also the text length, one character per position, so "none" places the
// caret at the text's end.
int COXMaskedEditModel::NextInputPosition(int p) const
{
    const int nCount = static_cast<int>(m_positions.size());
    for (int i = std::max(p, 0); i < nCount; ++i) {
        if (m_positions[static_cast<size_t>(i)].IsInput())
            return i;
    }
    return nCount;
}

// Example for "##/##": p 2 (the literal) gives 2, just after position 1; p 5 gives 5. For "/##", p
// 0 has no input position before it and gives 1.
int COXMaskedEditModel::PreviousInputPosition(int p) const
{
    const int nStart = std::max(p, 0);
    if (IsInputPosition(nStart))
        return nStart;
    // The min keeps a p beyond the last position inside the vector.
    for (int i = std::min(nStart, static_cast<int>(m_positions.size())) - 1; i >= 0; --i) {
        if (m_positions[static_cast<size_t>(i)].IsInput())
            return i + 1;
    }
    return NextInputPosition(p);
}

int COXMaskedEditModel::FirstEmptyPosition(int p) const
{
    const int nCount = static_cast<int>(m_positions.size());
    for (int i = std::max(p, 0); i < nCount; ++i) {
        const CMaskData& data = m_positions[static_cast<size_t>(i)];
        if (data.IsInput() && data.m_chValue == m_chPrompt)
            return i;
    }
    return nCount;
}

// The kept values include prompts, so empty positions shift like typed ones. Example for "12/34",
// prompt '_', range [1,2): kept "134" refills as "13/4_" and 1 is returned. A range of literals
// only removes nothing and changes nothing, which DeleteMoving relies on.
int COXMaskedEditModel::DeleteRange(int nStart, int nEnd)
{
    CString strKept;
    int nRemoved = 0;
    for (size_t i = 0; i < m_positions.size(); ++i) {
        const CMaskData& data = m_positions[i];
        if (!data.IsInput())
            continue;
        if (static_cast<int>(i) >= nStart && static_cast<int>(i) < nEnd)
            ++nRemoved;
        else
            strKept += data.m_chValue;
    }
    if (nRemoved == 0)
        return 0;
    // When a later character does not fit the position it shifts to, the range's input
    // positions are emptied in place instead: filling would keep that position's old value and
    // so delete a character the user did not ask to delete.
    const std::vector<CMaskData> noted = m_positions;
    if (!Fill(strKept)) {
        m_positions = noted;
        for (int i = std::max(nStart, 0); i < nEnd && i < static_cast<int>(m_positions.size()); ++i) {
            CMaskData& data = m_positions[static_cast<size_t>(i)];
            if (data.IsInput())
                data.m_chValue = m_chPrompt;
        }
    }
    return nRemoved;
}

// Example for "12/3_", nStart 0, '9': the values become "9123_", Fill takes "91/23" and drops the
// last '_'. When the target refuses the character or a digit would shift onto a position that
// refuses it, Fill fails and the copy is restored.
int COXMaskedEditModel::InsertAt(int nStart, char ch)
{
    const int nTarget = NextInputPosition(nStart);
    if (nTarget >= static_cast<int>(m_positions.size()))
        return -1;
    CString strValues;
    for (size_t i = 0; i < m_positions.size(); ++i) {
        const CMaskData& data = m_positions[i];
        if (static_cast<int>(i) == nTarget)
            strValues += ch;
        if (data.IsInput())
            strValues += data.m_chValue;
    }
    const std::vector<CMaskData> noted = m_positions;
    if (!Fill(strValues)) {
        m_positions = noted;
        return -1;
    }
    return nTarget;
}

// The prompt is always taken and so empties the position.
int COXMaskedEditModel::ReplaceAt(int nIndex, char ch)
{
    if (!IsInputPosition(nIndex))
        return -1;
    CMaskData& data = m_positions[static_cast<size_t>(nIndex)];
    if (ch == m_chPrompt) {
        data.m_chValue = ch;
        return nIndex;
    }
    if (!data.Accepts(ch))
        return -1;
    data.m_chValue = data.Convert(ch);
    return nIndex;
}

// The range keeps its width while it moves. Example, Backspace at caret 3 in "12/34": [2,3) is the
// literal, so the range moves to [1,2), deletes '2' and 1 is returned. The bounds are checked only
// after a failed try.
int COXMaskedEditModel::DeleteMoving(int nStart, int nEnd, int nStep)
{
    const int nCount = static_cast<int>(m_positions.size());
    while (DeleteRange(nStart, nEnd) == 0) {
        nStart += nStep;
        nEnd += nStep;
        if (nStart < 0 || nEnd > nCount)
            return -1;
    }
    return nStart;
}

// The Insert toggle returns an empty action: no own processing, no rewrite. Delete with an empty
// selection deletes one position ahead; a start at the text's end does nothing and still withholds
// the own processing.
COXMaskedEditAction COXMaskedEditModel::KeyDown(int nVirtKey, int nStart, int nEnd)
{
    if (!HasMask() || (nVirtKey != kKeyInsert && nVirtKey != kKeyDelete))
        return Default();
    COXMaskedEditAction action;
    if (nVirtKey == kKeyInsert) {
        m_bInsert = !m_bInsert;
        return action;
    }
    nStart = std::max(nStart, 0);
    if (nStart >= static_cast<int>(m_positions.size()))
        return action;
    const int nDeleted = DeleteMoving(nStart, std::max(nEnd, nStart + 1), 1);
    if (nDeleted >= 0) {
        action.bUpdate = true;
        action.nCaret = NextInputPosition(nDeleted);
    }
    return action;
}

// The edit control has already moved the caret, so Home lands on 0 and the mask moves it on to the
// first input position.
int COXMaskedEditModel::CaretAfterKey(int nVirtKey, bool bShift, int nSelStart) const
{
    if (!HasMask() || bShift)
        return -1;
    switch (nVirtKey) {
    case kKeyHome:
    case kKeyRight:
    case kKeyDown: return NextInputPosition(nSelStart);
    case kKeyLeft:
    case kKeyUp: return PreviousInputPosition(nSelStart);
    default: return -1;
    }
}

COXMaskedEditAction COXMaskedEditModel::Char(unsigned char ch, int nStart, int nEnd)
{
    if (!HasMask() || (ch < 0x20 && ch != kBackspace))
        return Default();
    nStart = std::max(nStart, 0);
    nEnd = std::max(nEnd, nStart);
    COXMaskedEditAction action;
    // A selection is deleted first; when it is empty or holds no input position, the input
    // position before nStart goes, searching leftwards over literals.
    if (ch == kBackspace) {
        int nDeleted = nEnd > nStart && DeleteRange(nStart, nEnd) > 0 ? nStart : -1;
        if (nDeleted < 0 && nStart >= 1)
            nDeleted = DeleteMoving(nStart - 1, nStart, -1);
        if (nDeleted >= 0) {
            action.bUpdate = true;
            action.nCaret = NextInputPosition(nDeleted);
        }
        return action;
    }
    const char chTyped = static_cast<char>(ch);
    // Typing on a literal beeps and only moves the caret to the next input position; the character
    // is not typed there.
    if (nEnd == nStart) {
        if (!IsInputPosition(nStart)) {
            action.bBeep = true;
            action.nCaret = NextInputPosition(nStart);
            return action;
        }
        return Typed(m_bInsert ? InsertAt(nStart, chTyped) : ReplaceAt(nStart, chTyped), nStart);
    }
    // A replaced selection is always inserted into, whatever the insert mode.
    if (DeleteRange(nStart, nEnd) == 0) {
        action.bBeep = true;
        action.nCaret = NextInputPosition(nStart);
        return action;
    }
    return Typed(InsertAt(nStart, chTyped), nStart);
}

// bUpdate is set on refusal too, when the positions are unchanged. Example: a character stored at
// 0 puts the caret at NextInputPosition(1).
COXMaskedEditAction COXMaskedEditModel::Typed(int nResult, int nStart) const
{
    COXMaskedEditAction action;
    action.bUpdate = true;
    action.bBeep = nResult < 0;
    action.nCaret = NextInputPosition(nResult < 0 ? nStart : nResult + 1);
    return action;
}

// The pasted window text still holds the literals; input positions skip those they refuse, so
// "12/34" in "##/##" fills "1234". The skipped characters bring no beep.
COXMaskedEditAction COXMaskedEditModel::Paste(const CString& strWindowText, int nNotedStart)
{
    if (!HasMask())
        return Default();
    SetInputData(strWindowText, false);
    COXMaskedEditAction action;
    action.bUpdate = true;
    action.nCaret = FirstEmptyPosition(nNotedStart);
    return action;
}

// bUpdate is set even when the range held no input position.
COXMaskedEditAction COXMaskedEditModel::Cut(int nStart, int nEnd)
{
    if (!HasMask())
        return Default();
    DeleteRange(nStart, nEnd);
    COXMaskedEditAction action;
    action.bUpdate = true;
    action.nCaret = NextInputPosition(nStart);
    return action;
}

COXMaskedEditAction COXMaskedEditModel::SetTextFromOutside(const CString& strText)
{
    if (!HasMask())
        return Default();
    // Each run of literal positions that an input position follows is taken out where the text
    // holds exactly those characters (at the run's place, less what was already taken out); a
    // run at the end of the mask stays.
    CString strInput = strText;
    const int nLength = strText.GetLength();
    const int nCount = static_cast<int>(m_positions.size());
    int nRemoved = 0;
    // Example for "##/##" and "12/34": the run "/" at 2 matches and is taken out, leaving "1234";
    // for "1234" the run compares "3" with "/" and stays. The loop stops once i passes the text's
    // length.
    for (int i = 0; i < nCount && i < nLength;) {
        if (m_positions[static_cast<size_t>(i)].IsInput()) {
            ++i;
            continue;
        }
        const int nRunStart = i;
        CString strRun;
        for (; i < nCount && !m_positions[static_cast<size_t>(i)].IsInput(); ++i)
            strRun += m_positions[static_cast<size_t>(i)].m_chValue;
        if (i < nCount && strInput.Mid(nRunStart - nRemoved, strRun.GetLength()) == strRun) {
            strInput.Delete(nRunStart - nRemoved, strRun.GetLength());
            nRemoved += strRun.GetLength();
        }
    }
    COXMaskedEditAction action;
    // When the remainder equals the input data, the action is empty: no rewrite and the selection
    // is kept.
    if (strInput != GetInputData()) {
        Fill(strInput);
        action.bUpdate = true;
        action.nCaret = NextInputPosition(0);
    }
    return action;
}
