#include "controls/MarkupButtonThemes.h"

#include "platform/skin/ThemeImages.h"

namespace {

constexpr MarkupButtonTheme kThemes[kMarkupButtonThemeCount] = {
    // Each: name, border, the faces normal, hot, pressed and disabled (top, bottom, border), the
    // disabled text, link and focus colours.
    {"Standard", ThemeBorder::Edge3D, {0xF0F0F0, 0xF0F0F0, 0x696969}, {0xF8F8F8, 0xF8F8F8, 0x696969},
     {0xE0E0E0, 0xE0E0E0, 0x696969}, {0xF0F0F0, 0xF0F0F0, 0xA0A0A0}, 0xA0A0A0, 0xCC6600, 0x000000},
    {"Flat", ThemeBorder::Line, {0xFFFFFF, 0xFFFFFF, 0x808080}, {0xFFF0E0, 0xFFF0E0, 0xC07830},
     {0xF0D0B0, 0xF0D0B0, 0x804000}, {0xF4F4F4, 0xF4F4F4, 0xC0C0C0}, 0xA8A8A8, 0xCC6600, 0x804000},
    {"Blue", ThemeBorder::Rounded, {0xFFF4EA, 0xF2D8C0, 0xB48C64}, {0xD8F6FF, 0x7CDCFF, 0x4CB4E8},
     {0x80C8F8, 0x3C9CF0, 0x2870C0}, {0xF4F0EC, 0xE8E4E0, 0xC8BEB4}, 0xB0A8A0, 0xB04000, 0x2870C0},
    {"Silver", ThemeBorder::Rounded, {0xF8F4F2, 0xDCD4D0, 0x908480}, {0xE8FAFF, 0x98E4FF, 0x60B8E0},
     {0x90D0F8, 0x4CA8F0, 0x3078C0}, {0xF2F0EE, 0xE6E4E2, 0xC4C0BC}, 0xA8A4A0, 0x904020, 0x3078C0},
    {"Graphite", ThemeBorder::Rounded, {0xE8E8E8, 0xB8B8B8, 0x484848}, {0xDCF4FF, 0x88D4FF, 0x3890D0},
     {0x78C0F0, 0x3A90E0, 0x205890}, {0xE0E0E0, 0xD0D0D0, 0x989898}, 0x909090, 0x783000, 0x205890},
    {"Hover", ThemeBorder::HotOnly, {0xEEEEEE, 0xEEEEEE, 0xEEEEEE}, {0xF8E8D8, 0xF8E8D8, 0xC08040},
     {0xE8C8A8, 0xE8C8A8, 0x905020}, {0xEEEEEE, 0xEEEEEE, 0xEEEEEE}, 0xA8A8A8, 0xCC6600, 0x905020},
    // Theme 6 is drawn in the button colours of the theme image set; these stand in while no set
    // is loaded.
    {"Office 2007", ThemeBorder::Rounded, {0xFDFDFD, 0xF0F0F0, 0xADADAD}, {0xFBF1E5, 0xF7E4CC, 0xD77800},
     {0xF7E4CC, 0xEFD2AE, 0x995400}, {0xF4F4F4, 0xF4F4F4, 0xBFBFBF}, 0x838383, 0xCC6600, 0xD77800},
};

constexpr int kSetTheme = 6;

// The colour a percentage of the way from one colour to another, per channel.
ThemeColor Mix(ThemeColor crFrom, ThemeColor crTo, unsigned nPercent)
{
    ThemeColor crMixed = 0;
    for (unsigned nShift = 0; nShift < 24; nShift += 8) {
        const unsigned nFrom = (crFrom >> nShift) & 0xFF;
        const unsigned nTo = (crTo >> nShift) & 0xFF;
        crMixed |= ((nFrom * (100 - nPercent) + nTo * nPercent + 50) / 100) << nShift;
    }
    return crMixed;
}

constexpr ThemeColor kWhite = 0xFFFFFF;
constexpr ThemeColor kBlack = 0x000000;

}  // namespace

MarkupButtonTheme MakeSetButtonTheme(const ThemeButtonColours& colours)
{
    MarkupButtonTheme theme = kThemes[kSetTheme];
    theme.normal = {Mix(colours.nFace, kWhite, 55), colours.nFace, colours.nBorder};
    theme.hot = {Mix(colours.nHot, kWhite, 55), colours.nHot, Mix(colours.nHot, kBlack, 40)};
    theme.pressed = {colours.nPressed, Mix(colours.nPressed, kWhite, 30), Mix(colours.nPressed, kBlack, 45)};
    const ThemeColor crRest = Mix(colours.nFace, kWhite, 50);
    theme.disabled = {crRest, crRest, Mix(colours.nBorder, kWhite, 50)};
    theme.crDisabledText = Mix(colours.nBorder, kWhite, 25);
    theme.crFocus = colours.nBorder;
    return theme;
}

const MarkupButtonTheme* GetMarkupButtonTheme(int nIndex)
{
    if (nIndex < 0 || nIndex >= kMarkupButtonThemeCount)
        return nullptr;
    const ThemeButtonColours* pColours = GetOffice2007Images().GetButtonColours();
    if (nIndex != kSetTheme || pColours == nullptr)
        return &kThemes[nIndex];
    // Made again on every call, so that a newly loaded set shows at the next paint.
    static MarkupButtonTheme setTheme;
    setTheme = MakeSetButtonTheme(*pColours);
    return &setTheme;
}

const ThemeFace& SelectThemeFace(const MarkupButtonTheme& theme, const MarkupButtonState& state)
{
    if (state.bDisabled)
        return theme.disabled;
    if (state.bPressed || state.bChecked)
        return theme.pressed;
    return state.bHot ? theme.hot : theme.normal;
}
