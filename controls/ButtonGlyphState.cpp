/*
 * Maps the flags of a check box or radio button, or a check list row's check state, to the
 * visual-style part and state pair that draws its glyph. ButtonGlyphStyleOf picks the part from
 * bCheckBox. It then picks the state by the order pressed, checked, disabled, hovering, normal.
 * CheckListGlyphStyleOf always answers the check-box part.
 */
#include "controls/ButtonGlyphState.h"

namespace {

constexpr int kPartRadioButton = 2;
constexpr int kPartCheckBox = 3;
// The states of both parts: unchecked normal, hot, pressed, disabled; then checked; then mixed.
constexpr int kUncheckedNormal = 1;
constexpr int kUncheckedHot = 2;
constexpr int kUncheckedPressed = 3;
constexpr int kUncheckedDisabled = 4;
constexpr int kCheckedNormal = 5;
constexpr int kCheckedHot = 6;
constexpr int kCheckedPressed = 7;
constexpr int kCheckedDisabled = 8;
constexpr int kMixedNormal = 9;
constexpr int kMixedDisabled = 12;

}  // namespace

ButtonGlyphStyle ButtonGlyphStyleOf(const ButtonGlyphFlags& flags)
{
    const int nPart = flags.bCheckBox ? kPartCheckBox : kPartRadioButton;
    // Pressed wins over disabled and hovering, so a disabled, pressed check box still reads
    // pressed.
    if (flags.bPressed)
        return {nPart, flags.bChecked ? kCheckedPressed : kUncheckedPressed};
    if (flags.bChecked)
        return {nPart, flags.bDisabled ? kCheckedDisabled : flags.bHovering ? kCheckedHot : kCheckedNormal};
    return {nPart, flags.bDisabled ? kUncheckedDisabled : flags.bHovering ? kUncheckedHot : kUncheckedNormal};
}

ButtonGlyphStyle CheckListGlyphStyleOf(int nCheck, bool bDisabled)
{
    // Any value other than 1 or 2, negative ones included, falls through to unchecked.
    if (nCheck == 1)
        return {kPartCheckBox, bDisabled ? kCheckedDisabled : kCheckedNormal};
    if (nCheck == 2)
        return {kPartCheckBox, bDisabled ? kMixedDisabled : kMixedNormal};
    return {kPartCheckBox, bDisabled ? kUncheckedDisabled : kUncheckedNormal};
}
