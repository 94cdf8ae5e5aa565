// The masked edit field's input mask: the mask characters, typing, deleting and pasting with the
// selection a window would hand over, texts set from outside, and a field without a mask.
#include <gtest/gtest.h>

#include <string>

#include "controls/OXMaskedEditModel.h"

namespace {

// These are the Windows virtual-key codes of Insert and Delete.
constexpr int kKeyInsert = 0x2D;
constexpr int kKeyDelete = 0x2E;
// Keys in a typed sequence that are not characters.
constexpr char kDeleteKey = '\x10';
// Both are control characters used only as markers inside key strings; Press turns them into
// KeyDown calls with the virtual keys above instead of passing them to Char.
constexpr char kInsertKey = '\x13';

// The input positions are 1-3, 6-8 and 10-13, and the literals are "(" at 0, ") " at 4-5 and "-"
// at 9; these indexes are the caret numbers used throughout.
const char kPhone[] = "(###) ###-####";

// What the window does with the model's answers: it keeps the selection and counts the beeps.
struct Field {
    // The prompt is set before the mask so that the shown text is built with it, and the data is
    // then filled with its prompts read as empty positions.
    Field(const char* pszMask, char chPrompt, const char* pszData = "")
    {
        model.SetPromptSymbol(chPrompt);
        model.SetMask(pszMask);
        model.SetInputData(pszData, true);
    }
    void Select(int nStartAt, int nEndAt)
    {
        nStart = nStartAt;
        nEnd = nEndAt;
    }
    // An action that defers to the edit control would leave the test's selection stale, so every
    // action these tests apply must be handled by the model; a negative nCaret leaves the
    // selection as it is, and any other value collapses it to that caret.
    void Apply(const COXMaskedEditAction& action)
    {
        EXPECT_FALSE(action.bDefault);
        nBeeps += action.bBeep ? 1 : 0;
        if (action.nCaret >= 0)
            nStart = nEnd = action.nCaret;
    }
    // Each key is applied before the next one is sent, so every call sees the caret left by the
    // one before it.
    void Press(const std::string& keys)
    {
        for (char key : keys) {
            if (key == kDeleteKey || key == kInsertKey)
                Apply(model.KeyDown(key == kDeleteKey ? kKeyDelete : kKeyInsert, nStart, nEnd));
            else
                Apply(model.Char(static_cast<unsigned char>(key), nStart, nEnd));
        }
    }

    COXMaskedEditModel model;
    int nStart = 0, nEnd = 0;
    int nBeeps = 0;
};

TEST(MaskedEdit, MaskCharactersMakeInputPositionsAndLiterals)
{
    struct Case {
        const char* pszMask;
        const char* pszShown;  // with the prompt "_"
    } const cases[] = {
        {kPhone, "(___) ___-____"},
        {"#A?><&", "______"},
        {".,:/", ".,:/"},
        {"a-b x", "a-b x"},           // other characters, small "a" too, are literals
        {"\\##\\A\\\\", "#_A\\"},     // a backslash shows the next character as a literal
        {"##\\", "__\\"},             // a backslash that ends the mask shows itself
        {"\\", "\\"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszMask);
        const Field field(c.pszMask, '_');
        EXPECT_EQ(field.model.GetText(), CString(c.pszShown));
        // An empty mask makes no mask at all, even though its shown text is also empty.
        EXPECT_EQ(field.model.HasMask(), c.pszMask[0] != '\0');
    }
    const Field escaped("\\##\\A", '_');
    // "\\##\\A" shows "#_A", so only index 1 is an input position.
    EXPECT_FALSE(escaped.model.IsInputPosition(0));
    EXPECT_TRUE(escaped.model.IsInputPosition(1));
    EXPECT_FALSE(escaped.model.IsInputPosition(2));
}

TEST(MaskedEdit, EachInputPositionTakesItsClass)
{
    struct Case {
        const char* pszMask;
        const char* pszTaken;
        const char* pszStored;  // after case conversion
        const char* pszRefused;
    } const cases[] = {
        {"#", "0189", "0189", "a Z-\xB2\xE9"},
        {"A", "09aZ\xE9\xC9", "09aZ\xE9\xC9", " -.\xD7"},
        {"?", "aZ\xE9\xDF\x8A\xFF", "aZ\xE9\xDF\x8A\xFF", "0 -\xF7\xD7"},
        {">", "aZ\xE9\x9A\xFF\xDF", "AZ\xC9\x8A\x9F\xDF", "0 "},
        {"<", "aZ\xC9\x8A\x9F", "az\xE9\x9A\xFF", "0 "},
        {"&", " ~a0\x80\xFF", " ~a0\x80\xFF", "\x7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszMask);
        // Each character gets a fresh one-position field, so an earlier case cannot affect a later
        // one.
        for (int i = 0; c.pszTaken[i]; ++i) {
            Field field(c.pszMask, '_');
            field.Press(std::string(1, c.pszTaken[i]));
            EXPECT_EQ(field.nBeeps, 0) << i;
            EXPECT_EQ(field.model.GetText()[0], c.pszStored[i]) << i;
        }
        for (int i = 0; c.pszRefused[i]; ++i) {
            Field field(c.pszMask, '_');
            field.Press(std::string(1, c.pszRefused[i]));
            EXPECT_EQ(field.nBeeps, 1) << i;
            // A refused character beeps once and leaves the position showing the prompt.
            EXPECT_EQ(field.model.GetText(), CString("_")) << i;
        }
    }
}

TEST(MaskedEdit, TypingAndDeleting)
{
    struct Case {
        const char* pszWhat;
        const char* pszMask;
        const char* pszData;  // filled whole before the keys
        int nStart, nEnd;
        std::string keys;
        const char* pszShown;
        int nCaret, nBeeps;
    } const cases[] = {
        {"digits jump over the literals", kPhone, "", 1, 1, "5551234567", "(555) 123-4567", 14, 0},
        {"a letter in a digit position", kPhone, "", 1, 1, "x", "(___) ___-____", 1, 1},
        {"typing on a literal moves on", kPhone, "555", 4, 4, "1", "(555) ___-____", 6, 1},
        {"typing past the end", "##", "12", 2, 2, "3", "12", 2, 1},
        {"insert shifts right, last drops", "###", "123", 0, 0, "9", "912", 1, 0},
        {"insert refused when a shift does not fit", "#?", "1a", 0, 0, "2", "1a", 0, 1},
        {"overwrite", "###", "123", 0, 0, std::string(1, kInsertKey) + "9", "923", 1, 0},
        {"overwrite refused", "###", "123", 1, 1, std::string(1, kInsertKey) + "x", "123", 1, 1},
        {"typing the prompt empties a position", "###", "123", 0, 0, std::string(1, kInsertKey) + "_", "_23", 1, 0},
        {"upper and lower", ">>><<<", "", 0, 0, "aBcDeF", "ABCdef", 6, 0},
        {"escaped literals", "\\##\\A#", "", 1, 1, "56", "#5A6", 4, 0},
        {"selection replaced", kPhone, "5551234567", 1, 4, "9", "(912) 345-67__", 2, 0},
        {"selection of literals only", kPhone, "5551234567", 4, 6, "9", "(555) 123-4567", 6, 1},
        {"selection replaced in overwrite mode", "####", "1234", 1, 3, std::string(1, kInsertKey) + "9", "194_", 2, 0},
        {"delete", kPhone, "5551234567", 1, 1, std::string(1, kDeleteKey), "(551) 234-567_", 1, 0},
        {"delete on a literal deletes the next input", kPhone, "5551234567", 9, 9, std::string(1, kDeleteKey),
         "(555) 123-567_", 10, 0},
        {"delete reaches the last position", "##-#", "123", 2, 2, std::string(1, kDeleteKey), "12-_", 3, 0},
        {"delete after the last input", "##-", "12", 2, 2, std::string(1, kDeleteKey), "12-", 2, 0},
        {"delete at the end", "##", "12", 2, 2, std::string(1, kDeleteKey), "12", 2, 0},
        {"delete a selection", kPhone, "5551234567", 2, 7, std::string(1, kDeleteKey), "(523) 456-7___", 2, 0},
        {"backspace", "###", "123", 2, 2, "\b", "13_", 1, 0},
        {"backspace after a literal", kPhone, "5551234567", 6, 6, "\b", "(551) 234-567_", 3, 0},
        {"backspace at the start", kPhone, "5551234567", 1, 1, "\b", "(555) 123-4567", 1, 0},
        {"backspace at 0", "-#", "1", 0, 0, "\b", "-1", 0, 0},
        {"backspace on a selection", kPhone, "5551234567", 1, 3, "\b", "(512) 345-67__", 1, 0},
        {"backspace on literals only", kPhone, "5551234567", 4, 6, "\b", "(551) 234-567_", 3, 0},
        {"deleting shifts what fits", "AA", "1b", 0, 0, std::string(1, kDeleteKey), "b_", 0, 0},
        {"deleting empties in place when a shift does not fit", "#?#", "1b2", 0, 0, std::string(1, kDeleteKey),
         "_b2", 0, 0},
        {"backspace empties in place when a shift does not fit", "##?", "12b", 2, 2, "\b", "1_b", 1, 0},
    };
    // For example, "selection replaced" removes the three inputs in 1..4, so 1234567 moves left to
    // the first seven positions; typing 9 at 1 then shifts them right, which gives "(912)
    // 345-67__" with the caret at 2. "insert refused" beeps because shifting the 1 into the "?"
    // position would put a digit where only letters are taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Field field(c.pszMask, '_', c.pszData);
        field.Select(c.nStart, c.nEnd);
        field.Press(c.keys);
        EXPECT_EQ(field.model.GetText(), CString(c.pszShown));
        // Every step ends with the selection collapsed onto the caret.
        EXPECT_EQ(field.nStart, c.nCaret);
        EXPECT_EQ(field.nEnd, c.nCaret);
        EXPECT_EQ(field.nBeeps, c.nBeeps);
    }
}

TEST(MaskedEdit, ControlCharactersAndOtherKeysAreTheEditControls)
{
    Field field(kPhone, '_', "555");
    // Enter, Tab, Ctrl+A and Ctrl+V come back with bDefault set, so the window passes them on to
    // the edit control, and the text is left unchanged.
    for (unsigned char ch : {'\r', '\t', '\x01', '\x16'})
        EXPECT_TRUE(field.model.Char(ch, 1, 1).bDefault);
    // These are the virtual keys Home, Left, Right, the A key and Tab.
    for (int nKey : {0x24, 0x25, 0x27, 0x41, 0x09})
        EXPECT_TRUE(field.model.KeyDown(nKey, 1, 1).bDefault);
    EXPECT_EQ(field.model.GetText(), CString("(555) ___-____"));
}

TEST(MaskedEdit, InsertKeyTogglesTheMode)
{
    Field field("#", '_');
    EXPECT_TRUE(field.model.GetInsertMode());
    field.Press(std::string(1, kInsertKey));
    EXPECT_FALSE(field.model.GetInsertMode());
    field.Press(std::string(1, kInsertKey));
    EXPECT_TRUE(field.model.GetInsertMode());
}

TEST(MaskedEdit, CaretRules)
{
    // With "5551", the first empty input position is 7, since 6 holds the 1.
    const Field field(kPhone, '_', "5551");
    struct Case {
        int p, nNext, nPrevious, nFirstEmpty;
    } const cases[] = {
        {-3, 1, 1, 7}, {0, 1, 1, 7}, {1, 1, 1, 7}, {3, 3, 3, 7}, {4, 6, 4, 7}, {5, 6, 4, 7},
        {6, 6, 6, 7}, {9, 10, 9, 10}, {13, 13, 13, 13}, {14, 14, 14, 14}, {20, 14, 14, 14},
    };
    // Positions are caret places between characters. NextInputPosition moves right onto the next
    // input, so 4 and 5 both give 6. PreviousInputPosition stops just after the nearest input to
    // the left, so 5 gives 4, just after the digit at 3; with nothing to the left it gives the
    // first input, 1. Values out of range act as 0 or 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(field.model.NextInputPosition(c.p), c.nNext);
        EXPECT_EQ(field.model.PreviousInputPosition(c.p), c.nPrevious);
        EXPECT_EQ(field.model.FirstEmptyPosition(c.p), c.nFirstEmpty);
    }
    const Field trailing("#--", '_');
    // No input follows position 1, so the caret goes to the end of the text.
    EXPECT_EQ(trailing.model.NextInputPosition(1), 3);
    EXPECT_EQ(trailing.model.PreviousInputPosition(2), 1);

    // Up moves like Left and Down like Right, each stopping on an input position; -1 means the
    // model leaves the key to the edit control.
    EXPECT_EQ(field.model.CaretAfterKey(0x25, false, 5), 4);   // Left
    EXPECT_EQ(field.model.CaretAfterKey(0x26, false, 0), 1);   // Up
    EXPECT_EQ(field.model.CaretAfterKey(0x27, false, 4), 6);   // Right
    EXPECT_EQ(field.model.CaretAfterKey(0x24, false, 0), 1);   // Home
    EXPECT_EQ(field.model.CaretAfterKey(0x28, false, 9), 10);  // Down
    EXPECT_EQ(field.model.CaretAfterKey(0x27, true, 4), -1);   // Shift grows the selection
    EXPECT_EQ(field.model.CaretAfterKey(0x23, false, 4), -1);  // End is the edit control's
}

TEST(MaskedEdit, FillingFromATextWithAndWithoutItsPrompts)
{
    struct Case {
        const char* pszMask;
        const char* pszText;
        bool bWhole;
        const char* pszShown;
        bool bAllTaken;
    } const cases[] = {
        {"##-##", "123456", true, "12-34", true},   // characters beyond the mask are ignored
        {"##-##", "12", true, "12-__", true},
        {"##-##", "1_2", true, "1_-2_", true},      // prompts stand for empty positions
        {"##-##", "1_2", false, "12-__", true},     // or are dropped
        {"##", "1a2", true, "12", false},
        {"##", "3x", true, "39", false},            // the text ran out while skipping: 9 stays
        {">>", "ab", true, "AB", true},
        {kPhone, "(555) 123-4567", true, "(555) 123-4567", false},  // the literals are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszMask << " " << c.pszText);
        // The field starts full of 9s so the results show which positions a fill empties and which
        // it keeps: "12" empties the rest, but "3x" runs out of text while skipping the x, so the
        // last 9 stays.
        Field field(c.pszMask, '_', "99999999");
        // The result is false as soon as a character is refused; in the phone case the literals of
        // the text count as refused, although every digit lands in its place.
        EXPECT_EQ(field.model.SetInputData(c.pszText, c.bWhole), c.bAllTaken);
        EXPECT_EQ(field.model.GetText(), CString(c.pszShown));
    }
}

TEST(MaskedEdit, TheTextWithAndWithoutLiterals)
{
    Field field(kPhone, '_');
    EXPECT_TRUE(field.model.IsInputEmpty());
    // The input data is only the input positions, all ten of them, with the prompt standing in for
    // each empty one.
    EXPECT_EQ(field.model.GetInputData(), CString("__________"));
    field.Select(1, 1);
    field.Press("5551234567");
    EXPECT_FALSE(field.model.IsInputEmpty());
    EXPECT_EQ(field.model.GetInputData(), CString("5551234567"));
    EXPECT_EQ(field.model.GetText(), CString("(555) 123-4567"));

    // What one showing stores (the input data) the next one fills back.
    const CString strStored = Field(kPhone, '_', "555").model.GetInputData();
    EXPECT_EQ(strStored, CString("555_______"));
    EXPECT_EQ(Field(kPhone, '_', strStored).model.GetText(), CString("(555) ___-____"));
}

TEST(MaskedEdit, PasteFillsFromTheEditControlsText)
{
    struct Case {
        const char* pszData;
        int nNotedStart;
        const char* pszPasted;  // the edit control's text after it pasted
        const char* pszShown;
        int nCaret;
    } const cases[] = {
        {"", 1, "(555-123 4567___) ___-____", "(555) 123-4567", 14},
        {"555", 6, "(555) 12___-____", "(555) 12_-____", 8},
        {"", 1, "(ab5c5___) ___-____", "(55_) ___-____", 3},
        {"555", 1, "(555) ___-____", "(555) ___-____", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPasted);
        Field field(kPhone, '_', c.pszData);
        // The edit control has already inserted the clipboard text, and nNotedStart is the
        // selection start it had before; from there the model reads the characters its positions
        // accept. In "(ab5c5___) ___-____" the letters are skipped, so only 55 lands and the caret
        // ends at 3.
        field.Apply(field.model.Paste(c.pszPasted, c.nNotedStart));
        EXPECT_EQ(field.model.GetText(), CString(c.pszShown));
        EXPECT_EQ(field.nStart, c.nCaret);
    }
    Field any("&&&&", '_');
    // "&" takes any character, so the hyphen and the space fill positions, and the prompts beyond
    // the four positions are dropped.
    any.Apply(any.model.Paste("a-1 ____", 0));
    EXPECT_EQ(any.model.GetText(), CString("a-1 "));
}

TEST(MaskedEdit, CutRemovesTheInputOfTheSelection)
{
    Field field(kPhone, '_', "5551234567");
    // The range 2..7 holds the inputs at 2, 3 and 6 (5, 5 and 1); the other digits move left,
    // which gives "(523) 456-7___".
    const COXMaskedEditAction action = field.model.Cut(2, 7);
    EXPECT_TRUE(action.bUpdate);
    field.Apply(action);
    EXPECT_EQ(field.model.GetText(), CString("(523) 456-7___"));
    EXPECT_EQ(field.nStart, 2);
    // A cut of literals only rewrites the text the edit control cut them from.
    EXPECT_TRUE(field.model.Cut(4, 6).bUpdate);
    EXPECT_EQ(field.model.GetText(), CString("(523) 456-7___"));
}

TEST(MaskedEdit, TextSetFromOutsideLosesTheMasksLiterals)
{
    struct Case {
        const char* pszMask;
        const char* pszText;
        const char* pszInput;
    } const cases[] = {
        {kPhone, "(555) 123-4567", "5551234567"},
        {kPhone, "5551234567", "5551234567"},
        {kPhone, "(555) 12", "55512_____"},
        {kPhone, "(555)-123", "555123____"},        // ")-" is not the run ") ": kept, then skipped
        {"#-#h", "1-2h", "12"},                     // the run at the end stays; its "h" is skipped
        {"&-&", "a-b", "ab"},
        {"&-&", "ab", "ab"},
        {"&-&", "a+b", "a+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        Field field(c.pszMask, '_');
        // A run of characters in the text that matches a run of the mask's literals is dropped,
        // and the rest is filled as input; characters a position refuses are then skipped.
        const COXMaskedEditAction action = field.model.SetTextFromOutside(c.pszText);
        EXPECT_TRUE(action.bUpdate);
        EXPECT_EQ(field.model.GetInputData(), CString(c.pszInput));
        // The same text again changes nothing.
        EXPECT_FALSE(field.model.SetTextFromOutside(field.model.GetInputData()).bUpdate);
    }
}

TEST(MaskedEdit, PromptSymbol)
{
    Field field("##-##", '_', "1");
    EXPECT_TRUE(field.model.SetPromptSymbol('*'));
    EXPECT_EQ(field.model.GetText(), CString("1*-**"));
    for (char ch : {'\0', '\n', '\r', '\x7F'}) {
        // Each of these is refused, and the prompt already set stays.
        EXPECT_FALSE(field.model.SetPromptSymbol(ch));
        EXPECT_EQ(field.model.GetPromptSymbol(), '*');
    }
    EXPECT_EQ(field.model.GetText(), CString("1*-**"));

    // A letter prompt stays as it is in a position that changes the case of what it stores.
    Field upper(">>", 'x', "xa");
    // The 'x' in the data is read as the prompt, so it stays a lowercase x instead of being made
    // upper case, and the position counts as empty.
    EXPECT_EQ(upper.model.GetText(), CString("xA"));
    EXPECT_EQ(upper.model.FirstEmptyPosition(0), 0);

    struct Case {
        const char* pszPlaceholder;
        char chPrompt;
    } const cases[] = {{"_", '_'}, {"__", ' '}, {"", ' '}, {nullptr, ' '}, {"#", '#'}};
    for (const Case& c : cases)
        EXPECT_EQ(COXMaskedEditModel::PromptForPlaceholder(c.pszPlaceholder), c.chPrompt);
}

TEST(MaskedEdit, SeparatorsComeFromTheLocale)
{
    COXMaskedEditModel model;
    // The expected text shows the mapping: the mask's '.' shows ',', its ',' shows '.', its ':'
    // shows '-' and its '/' shows '.'. They are set before the mask so the shown text is built
    // with them.
    model.SetSeparators(',', '.', '-', '.');
    model.SetPromptSymbol('_');
    model.SetMask("#/#:#.#,#");
    EXPECT_EQ(model.GetText(), CString("_._-_,_._"));
    model.SetInputData("12345", true);
    EXPECT_EQ(model.GetText(), CString("1.2-3,4.5"));
    // A separator is shown as a literal, not as an input position.
    EXPECT_FALSE(model.IsInputPosition(1));
}

TEST(MaskedEdit, WithoutAMaskTheEditControlHandlesEverything)
{
    COXMaskedEditModel model;
    model.SetMask(nullptr);
    EXPECT_FALSE(model.HasMask());
    // Without a mask, filling reports success but the model keeps no text, and every editing call
    // below defers to the edit control.
    EXPECT_TRUE(model.SetInputData("text", true));
    EXPECT_EQ(model.GetText(), CString());
    EXPECT_TRUE(model.Char('a', 0, 0).bDefault);
    EXPECT_TRUE(model.Char('\b', 1, 1).bDefault);
    EXPECT_TRUE(model.KeyDown(kKeyDelete, 0, 0).bDefault);
    EXPECT_TRUE(model.KeyDown(kKeyInsert, 0, 0).bDefault);
    EXPECT_TRUE(model.GetInsertMode());
    EXPECT_TRUE(model.Paste("x", 0).bDefault);
    EXPECT_TRUE(model.Cut(0, 1).bDefault);
    EXPECT_TRUE(model.SetTextFromOutside("x").bDefault);
    EXPECT_EQ(model.CaretAfterKey(0x25, false, 3), -1);
}

}  // namespace
