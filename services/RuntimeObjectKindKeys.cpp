// The keys of each kind whose property table the factory reads itself (Button to CheckBox), and
// the steps that follow the keys. The setters of the kinds are not called where they would touch
// a control: the new object has none yet, and storing is all they would do.
#include <lua.hpp>

#include "objects/ButtonObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/ComboBoxObject.h"
#include "objects/EditFieldObject.h"
#include "objects/FlashObject.h"
#include "objects/HotspotObject.h"
#include "objects/ImageObject.h"
#include "objects/ListBoxObject.h"
#include "objects/ParagraphObject.h"
#include "objects/ProgressObject.h"
#include "objects/RadioButtonObject.h"
#include "objects/RichTextObject.h"
#include "objects/TextObject.h"
#include "objects/TreeObject.h"
#include "objects/VideoObject.h"
#include "objects/WebObject.h"
#include "services/RuntimeObjectKeys.h"

namespace {

// The key groups shared by the placed kinds: position, size, enabled, visible, tooltip and
// anchors. Label, Video, Web and Hotspot each lack one of these, so they spell out their own mask
// instead.
constexpr unsigned kPlaced = kKeyPosition | kKeySize | kKeyEnabled | kKeyVisible | kKeyTooltip | kKeyAnchors;

// Passes the path through the context's resolver when one is set; otherwise it returns the path
// unchanged.
CString Resolved(const RuntimeKeyContext& context, const CString& strPath)
{
    return context.pfnResolvePath != nullptr ? context.pfnResolvePath(strPath) : strPath;
}

// A file that takes effect only when another key's final value asks for it.
struct PendingFile {
    // Once any occurrence of the key has read as text, this stays true. A later occurrence that
    // fails to read does not clear it, because the old value is kept by the `||`.
    bool bGiven = false;
    CString strFile;
    // Returns true whenever the current key matches, even when its value is no text. That way the
    // rest of the caller's `||` chain is skipped for this key.
    bool Read(const CRuntimeKeyReader& r, const char* pszKey)
    {
        if (!r.Is(pszKey))
            return false;
        // ReadText stands on the left so the read happens every time. Putting `bGiven` first would
        // short-circuit every read after the first success.
        bGiven = r.ReadText(strFile) || bGiven;
        return true;
    }
};

// The font, the state colours and the sounds, for the kinds that have all three.
template <class T>
void SetFontColoursSounds(CRuntimeKeyReader& r, T& o)
{
    // Each caller does this before its walk, so the targets are bound by the time the walk reaches
    // these keys.
    r.SetFont(o.m_font);
    r.SetStateColoursOf(o);
    r.SetSoundsOf(o);
}

// Button also takes the cursor, font, state colour and sound groups besides the placed ones.
void ReadButton(CKivoraButtonObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    CRuntimeKeyReader r(L, nTable, context, o,
                        kPlaced | kKeyCursor | kKeyFont | kKeyStateColours | kKeySounds);
    SetFontColoursSounds(r, o);
    // ToggleState is held aside because it counts only if Style ends up 1, and Style may come
    // before or after it in the table.
    bool bToggleGiven = false;
    int nToggleState = 0;
    r.Walk([&] {
        if (r.Is("ToggleState")) {
            bToggleGiven = r.ReadInteger(nToggleState) || bToggleGiven;
            return true;
        }
        return r.Text("ButtonFile", o.m_strButtonFile) || r.Text("Text", o.m_strText) ||
               r.Integer("XOffset", o.m_nXOffset) || r.Integer("YOffset", o.m_nYOffset) ||
               r.IntegerIn("Alignment", o.m_nAlignment, 0, 2) || r.IntegerIn("Style", o.m_nStyle, 0, 1);
    });
    // Example: ToggleState 1 with Style 1 stores toggle state 1 and draw state kStateDown.
    // ToggleState 2, or Style 0, leaves both fields as they were.
    if (bToggleGiven && o.m_nStyle == 1 && (nToggleState == 0 || nToggleState == 1)) {
        o.m_nToggleState = nToggleState;
        o.m_nDrawState = nToggleState == 1 ? kStateDown : kStateNormal;
    }
    // The state follows the enabled flag; a down button stays down.
    o.m_nDrawState = o.m_nEnabled != 0 ? EnabledDrawState(o.m_nDrawState) : DisabledDrawState(o.m_nDrawState);
    // Each kind whose mask has kKeySounds calls this once, after its walk.
    r.ApplySoundFiles();
}

void ReadLabel(CKivoraTextObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // No "Width" or "Height": a label's size follows its text.
    CRuntimeKeyReader r(L, nTable, context, o,
                        kKeyPosition | kKeyEnabled | kKeyVisible | kKeyCursor | kKeyTooltip | kKeyAnchors | kKeyFont |
                            kKeyStateColours | kKeySounds);
    SetFontColoursSounds(r, o);
    r.Walk([&] {
        // Only 0, 90, 180 and 270 are accepted. Any other number, or a value that is no integer,
        // is dropped, yet the key still counts as handled.
        if (r.Is("Orientation")) {
            int nOrientation = 0;
            if (r.ReadInteger(nOrientation) &&
                (nOrientation == 0 || nOrientation == 90 || nOrientation == 180 || nOrientation == 270))
                o.SetOrientation(o.m_nOrientation, nOrientation);
            return true;
        }
        return r.Text("Text", o.m_strText) || r.IntegerIn("Alignment", o.m_nAlignment, 0, 2);
    });
    r.ApplySoundFiles();
}

void ReadParagraph(CKivoraParagraphObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    CRuntimeKeyReader r(L, nTable, context, o,
                        kPlaced | kKeyCursor | kKeyFont | kKeyStateColours | kKeySounds);
    SetFontColoursSounds(r, o);
    // SkinFile waits here, because whether it applies depends on the final ScrollStyle, which may
    // come later in the table.
    PendingFile skin;
    r.Walk([&] {
        return skin.Read(r, "SkinFile") || r.Text("Text", o.m_strText) ||
               r.IntegerIn("Alignment", o.m_nAlignment, 0, 2) || r.IntegerIn("BGStyle", o.m_nBGStyle, 0, 1) ||
               r.Colour("BGColor", o.m_crBGColor) || r.IntegerIn("BorderStyle", o.m_nBorderStyle, 0, 1) ||
               r.Colour("BorderColor", o.m_crBorderColor) || r.IntegerIn("ScrollStyle", o.m_nScrollStyle, 0, 1) ||
               r.IntegerIn("ScrollVertical", o.m_nScrollVertical, 0, 2) ||
               r.IntegerIn("ScrollHorizontal", o.m_nScrollHorizontal, 0, 2);
    });
    // Example: SkinFile given with ScrollStyle 0 leaves m_strSkinFile unchanged. With ScrollStyle
    // 1 the path is resolved and stored, whatever order the keys came in.
    if (skin.bGiven && o.m_nScrollStyle == 1)
        o.m_strSkinFile = Resolved(context, skin.strFile);
    r.ApplySoundFiles();
}

void ReadImage(CKivoraImageObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // No font or state colours for images; only the sound targets are bound.
    CRuntimeKeyReader r(L, nTable, context, o, kPlaced | kKeyCursor | kKeySounds);
    r.SetSoundsOf(o);
    r.Walk([&] {
        int nNumber = 0;
        // Both keys share one read. Tolerance is clamped at 0 from below, and Opacity into 0..100.
        // For example, -5 gives 0, 150 gives 100 for Opacity, and 40 stays 40. A value that is no
        // integer changes neither.
        if (r.Is("Tolerance") || r.Is("Opacity")) {
            if (r.ReadInteger(nNumber)) {
                if (r.Is("Tolerance"))
                    o.m_nTolerance = nNumber < 0 ? 0 : nNumber;
                else
                    o.m_nOpacity = nNumber < 0 ? 0 : (nNumber > 100 ? 100 : nNumber);
            }
            return true;
        }
        return r.Text("ImageFile", o.m_strImageFile) || r.Flag("UseTransColor", o.m_nUseTransColor) ||
               r.Colour("TransparentColor", o.m_crTransparentColor) || r.IntegerIn("HitTest", o.m_nHitTest, 0, 1);
    });
    r.ApplySoundFiles();
}

void ReadFlash(CKivoraFlashObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // Only the placed group: a Flash object takes no cursor, font or sounds.
    CRuntimeKeyReader r(L, nTable, context, o, kPlaced);
    r.Walk([&] {
        if (r.Is("FlashFile")) {
            CString strFile;
            // FlashFile is resolved at once, unlike the skin files, which wait for another key.
            if (r.ReadText(strFile))
                o.m_strFlashFile = Resolved(context, strFile);
            return true;
        }
        // m_nMenu is only ever set to 1 here; this key never clears it.
        if (r.Is("Menu")) {
            // A number (or numeric text), whatever its value, turns the menu on; a boolean is skipped.
            if (r.IsNumber())
                o.m_nMenu = 1;
            return true;
        }
        // Alignment allows 0..8, a wider range than the 0..2 used by the text kinds.
        return r.IntegerIn("Alignment", o.m_nAlignment, 0, 8) || r.IntegerIn("Quality", o.m_nQuality, 0, 3) ||
               r.IntegerIn("ScalingMode", o.m_nScalingMode, 0, 2) ||
               r.Flag("OverrideBackground", o.m_nOverrideBackground) ||
               r.Colour("BGOverrideColor", o.m_crBGOverrideColor) || r.Flag("DeviceFont", o.m_nDeviceFont) ||
               r.Flag("AutoStart", o.m_nAutoStart) || r.Flag("Loop", o.m_nLoop);
    });
}

// Video takes no font or state colours either; only sounds and the cursor are added to the
// placement keys.
void ReadVideo(CKivoraVideoObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // No "TooltipText".
    CRuntimeKeyReader r(L, nTable, context, o,
                        kKeyPosition | kKeySize | kKeyEnabled | kKeyVisible | kKeyAnchors | kKeyCursor | kKeySounds);
    r.SetSoundsOf(o);
    PendingFile skin;
    r.Walk([&] {
        if (r.Is("CPTime")) {
            // CPTime goes through Number() rather than an integer reader. Values outside 0..3
            // leave m_nCPTime as it was.
            const int nMode = r.Number();
            if (nMode >= 0 && nMode <= 3)
                o.m_nCPTime = nMode;
            return true;
        }
        return skin.Read(r, "SkinFile") || r.Text("VideoFile", o.m_strVideoFile) ||
               r.Colour("StageColor", o.m_crStageColor) || r.IntegerIn("ScalingMode", o.m_nScalingMode, 0, 1) ||
               r.IntegerIn("CPStyle", o.m_nCPStyle, 0, 2) || r.Colour("PanelColor", o.m_crPanelColor) ||
               r.Colour("TextColor", o.m_crTextColor) || r.Flag("ControlButtons", o.m_nControlButtons) ||
               r.Flag("Slider", o.m_nSlider) || r.Flag("AutoStart", o.m_nAutoStart) || r.Flag("Loop", o.m_nLoop) ||
               r.Flag("Border", o.m_nBorder) || r.Text("MaskFile", o.m_strMaskFile) ||
               r.Flag("ApplyCustomMask", o.m_nApplyCustomMask) || r.Flag("FitToObject", o.m_nFitToObject);
    });
    r.ApplySoundFiles();
    // The skin applies only when CPStyle ends as 2. Example: CPStyle 1 with a SkinFile leaves
    // m_strSkinFile untouched.
    if (skin.bGiven && o.m_nCPStyle == 2)
        o.m_strSkinFile = Resolved(context, skin.strFile);
}

void ReadWeb(CKivoraWebObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // Web takes neither cursor, tooltip, font nor sounds.
    CRuntimeKeyReader r(L, nTable, context, o, kKeyPosition | kKeySize | kKeyEnabled | kKeyVisible | kKeyAnchors);
    r.Walk([&] {
        return r.Text("URL", o.m_strURL) || r.Flag("ShowBorder", o.m_bShowBorder) ||
               r.Flag("ShowScrollbars", o.m_bShowScrollbars);
    });
}

void ReadInput(CKivoraEditFieldObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // Input binds only the font; its text colour comes through its own FontColor key, not through
    // the state colour group.
    CRuntimeKeyReader r(L, nTable, context, o, kPlaced | kKeyFont);
    r.SetFont(o.m_font);
    r.Walk([&] {
        return r.Text("Text", o.m_strText) || r.Colour("FontColor", o.m_crFontColor) ||
               r.Flag("Multiline", o.m_nMultiline) || r.Flag("VScrollbar", o.m_nVScrollbar) ||
               r.Flag("HScrollbar", o.m_nHScrollbar) || r.IntegerIn("InputStyle", o.m_nInputStyle, 0, 2) ||
               r.Text("MaskText", o.m_strMaskText) || r.Text("Placeholder", o.m_strPlaceholder) ||
               r.IntegerIn("MaskReturnMode", o.m_nMaskReturnMode, 0, 1) || r.IntegerIn("Border", o.m_nBorder, 0, 2) ||
               r.Integer("ReadOrder", o.m_nReadOrder) || r.Colour("BackgroundColor", o.m_crBackgroundColor) ||
               r.Flag("ReadOnly", o.m_nReadOnly) || r.IntegerIn("Alignment", o.m_nAlignment, 0, 2);
    });
}

void ReadHotspot(CKivoraHotspotObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // No "Visible": a hotspot stays as its constructor made it.
    CRuntimeKeyReader r(L, nTable, context, o,
                        kKeyPosition | kKeySize | kKeyEnabled | kKeyTooltip | kKeyCursor | kKeyAnchors | kKeySounds);
    r.SetSoundsOf(o);
    // The lambda claims no key of its own, so only the groups in the mask remain for a hotspot.
    r.Walk([] { return false; });
    r.ApplySoundFiles();
}

void ReadListBox(CKivoraListBoxObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // Like Combo, Progress and Tree, List Box adds only the font group to the placement keys.
    CRuntimeKeyReader r(L, nTable, context, o, kPlaced | kKeyFont);
    r.SetFont(o.m_font);
    // "Sort" sorts the item list too, which a new list box has not filled yet.
    r.Walk([&] {
        return r.Flag("MultipleSelection", o.m_nMultipleSelection) || r.Flag("Sort", o.m_nSort) ||
               r.Flag("VScrollbar", o.m_nVScrollbar) || r.Flag("HScrollbar", o.m_nHScrollbar) ||
               r.Colour("BackgroundColor", o.m_crBackgroundColor) || r.Colour("TextColor", o.m_crTextColor) ||
               r.IntegerIn("Border", o.m_nBorder, 0, 2);
    });
}

void ReadComboBox(CKivoraComboBoxObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    CRuntimeKeyReader r(L, nTable, context, o, kPlaced | kKeyFont);
    r.SetFont(o.m_font);
    r.Walk([&] {
        // The range up to 0x7FFFFFFF takes any non-negative LinesToDisplay and drops negatives.
        return r.IntegerIn("ComboStyle", o.m_nComboStyle, 0, 1) || r.Flag("Sort", o.m_nSort) ||
               r.IntegerIn("LinesToDisplay", o.m_nLinesToDisplay, 0, 0x7FFFFFFF) ||
               r.Colour("BackgroundColor", o.m_crBackgroundColor) || r.Colour("TextColor", o.m_crTextColor);
    });
}

void ReadProgress(CKivoraProgressObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    CRuntimeKeyReader r(L, nTable, context, o, kPlaced | kKeyFont);
    r.SetFont(o.m_font);
    r.Walk([&] {
        // Style and Orientation are limited to 0..1. The range and step values are taken as
        // whatever integers are given.
        return r.Text("Text", o.m_strText) || r.IntegerIn("Style", o.m_nStyle, 0, 1) ||
               r.IntegerIn("Orientation", o.m_nOrientation, 0, 1) || r.Integer("MinRange", o.m_nMinRange) ||
               r.Integer("MaxRange", o.m_nMaxRange) || r.Integer("Step", o.m_nStep) ||
               r.Flag("UseCustomColors", o.m_bUseCustomColors) || r.Flag("XPStyle", o.m_nXPStyle) ||
               r.Colour("BackgroundColor", o.m_crBackgroundColor) || r.Colour("BarColor", o.m_crBarColor) ||
               r.Colour("TextColor", o.m_crTextColor);
    });
}

void ReadTree(CKivoraTreeObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    CRuntimeKeyReader r(L, nTable, context, o, kPlaced | kKeyFont);
    r.SetFont(o.m_font);
    r.Walk([&] {
        // Every key here maps straight to a field. BorderMode is the only one with a range check,
        // 0..2.
        return r.Flag("ShowCheckBoxes", o.m_nShowCheckBoxes) || r.Flag("HasLines", o.m_nHasLines) ||
               r.Flag("LinesAtRoot", o.m_nLinesAtRoot) || r.Flag("HasButtons", o.m_nHasButtons) ||
               r.Flag("EditLabels", o.m_nEditLabels) || r.Flag("AlwaysShowSelection", o.m_nAlwaysShowSelection) ||
               r.Flag("UseImageList", o.m_nUseImageList) || r.Colour("BackgroundColor", o.m_crBackgroundColor) ||
               r.Colour("TextColor", o.m_crTextColor) || r.Colour("ImageListTransColor", o.m_crImageListTransColor) ||
               r.IntegerIn("BorderMode", o.m_nBorderMode, 0, 2) || r.Text("ImageList", o.m_strImageList);
    });
}

void ReadRadioButton(CKivoraRadioButtonObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    CRuntimeKeyReader r(L, nTable, context, o,
                        kPlaced | kKeyCursor | kKeyFont | kKeyStateColours | kKeySounds);
    SetFontColoursSounds(r, o);
    r.Walk([&] {
        int nNumber = 0;
        bool bFlag = false;
        // Checked goes through SetChecked, whereas the check box stores its flag directly.
        if (r.Is("Checked")) {
            // Only this button: the others of its group keep their state.
            if (r.ReadFlag(bFlag))
                o.SetChecked(bFlag);
            return true;
        }
        // One branch serves both alignment keys. TextAlignment allows 0..2 and ButtonAlignment
        // 0..1, so ButtonAlignment 2 is dropped while TextAlignment 2 is kept. Both go through
        // setters.
        if (r.Is("TextAlignment") || r.Is("ButtonAlignment")) {
            const bool bText = r.Is("TextAlignment");
            if (r.ReadInteger(nNumber) && nNumber >= 0 && nNumber <= (bText ? 2 : 1)) {
                if (bText)
                    o.SetTextAlignment(nNumber);
                else
                    o.SetButtonAlignment(nNumber);
            }
            return true;
        }
        // ReadOrder is limited to 0..1 here, while Input, RichText and CheckBox accept any
        // integer.
        return r.Text("GroupID", o.m_strGroupID) || r.Text("Value", o.m_strValue) || r.Text("Text", o.m_strText) ||
               r.IntegerIn("ReadOrder", o.m_nReadOrder, 0, 1);
    });
    r.ApplySoundFiles();
}

void ReadRichText(CKivoraRichTextObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    // Rich text uses Visit with an explicit key list rather than Walk, and adds the offset
    // position group.
    CRuntimeKeyReader r(L, nTable, context, o, kPlaced | kKeyOffsetPosition);
    // Remembers whether RawRTF has already been read as text, so that a later Text key cannot
    // overwrite it.
    bool bRawGiven = false;
    r.Visit({"RawRTF", "Text", "VScrollbar", "HScrollbar", "Transparent", "BackgroundColor", "Border", "ReadOrder",
             "ReadOnly", "AutoDetectURL", "Enabled", "Visible", "X", "Y", "Width", "Height", "TooltipText",
             "ShowContextMenu", "ResizeLeft", "ResizeRight", "ResizeTop", "ResizeBottom"},
            [&] {
                // Both keys fill m_strRawRTF. Example: Text "a" then RawRTF R gives R with the RTF
                // flag on. RawRTF R then Text "a" also keeps R, because Text is skipped. If RawRTF
                // is no text, Text "a" is kept with the flag off.
                if (r.Is("RawRTF") || r.Is("Text")) {
                    const bool bRaw = r.Is("RawRTF");
                    // "Text" counts only when "RawRTF" was no text.
                    if ((bRaw || !bRawGiven) && r.ReadText(o.m_strRawRTF)) {
                        o.m_bTextIsRTF = bRaw;
                        bRawGiven = bRawGiven || bRaw;
                    }
                    return true;
                }
                return r.Flag("VScrollbar", o.m_nVScrollbar) || r.Flag("HScrollbar", o.m_nHScrollbar) ||
                       r.Flag("Transparent", o.m_nTransparent) ||
                       r.Colour("BackgroundColor", o.m_crBackgroundColor) || r.IntegerIn("Border", o.m_nBorder, 0, 2) ||
                       r.Integer("ReadOrder", o.m_nReadOrder) || r.Flag("ReadOnly", o.m_nReadOnly) ||
                       r.Flag("AutoDetectURL", o.m_nAutoDetectURL) || r.Flag("ShowContextMenu", o.m_nShowContextMenu);
            });
}

void ReadCheckBox(CKivoraCheckBoxObject& o, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    CRuntimeKeyReader r(L, nTable, context, o,
                        kPlaced | kKeyOffsetPosition | kKeyCursor | kKeyFont | kKeyStateColours | kKeySounds);
    SetFontColoursSounds(r, o);
    // The list also names the font, colour, sound and placement keys, which the lambda leaves to
    // the groups in the mask.
    r.Visit({"Checked", "Text", "FontName", "FontSize", "FontStrikeout", "FontUnderline", "FontItalic",
             "FontAntiAlias", "FontWeight", "FontScript", "TextAlignment", "ButtonAlignment", "ReadOrder",
             "ColorNormal", "ColorHighlight", "ColorDisabled", "ColorDown", "Enabled", "Visible", "X", "Y", "Width",
             "Height", "TooltipText", "Cursor", "HighlightSound", "HighlightSoundFile", "ClickSound", "ClickSoundFile",
             "ResizeLeft", "ResizeRight", "ResizeTop", "ResizeBottom"},
            [&] {
                // Checked is stored straight into the field, with no setter involved.
                return r.Flag("Checked", o.m_nChecked) || r.Text("Text", o.m_strText) ||
                       r.IntegerIn("TextAlignment", o.m_nTextAlignment, 0, 2) ||
                       r.IntegerIn("ButtonAlignment", o.m_nButtonAlignment, 0, 1) ||
                       r.Integer("ReadOrder", o.m_nReadOrder);
            });
    r.ApplySoundFiles();
}

}  // namespace

// m_nKind must name the object's real class, since the static casts are unchecked. Kinds other
// than these sixteen fall to default and read nothing.
void ReadRuntimeObjectKeys(CKivoraBaseObject& object, lua_State* L, int nTable, const RuntimeKeyContext& context)
{
    switch (object.m_nKind) {
    case kKindButton: ReadButton(static_cast<CKivoraButtonObject&>(object), L, nTable, context); break;
    case kKindLabel: ReadLabel(static_cast<CKivoraTextObject&>(object), L, nTable, context); break;
    case kKindParagraph: ReadParagraph(static_cast<CKivoraParagraphObject&>(object), L, nTable, context); break;
    case kKindImage: ReadImage(static_cast<CKivoraImageObject&>(object), L, nTable, context); break;
    case kKindFlash: ReadFlash(static_cast<CKivoraFlashObject&>(object), L, nTable, context); break;
    case kKindVideo: ReadVideo(static_cast<CKivoraVideoObject&>(object), L, nTable, context); break;
    case kKindWeb: ReadWeb(static_cast<CKivoraWebObject&>(object), L, nTable, context); break;
    case kKindInput: ReadInput(static_cast<CKivoraEditFieldObject&>(object), L, nTable, context); break;
    case kKindHotspot: ReadHotspot(static_cast<CKivoraHotspotObject&>(object), L, nTable, context); break;
    case kKindListBox: ReadListBox(static_cast<CKivoraListBoxObject&>(object), L, nTable, context); break;
    case kKindComboBox: ReadComboBox(static_cast<CKivoraComboBoxObject&>(object), L, nTable, context); break;
    case kKindProgress: ReadProgress(static_cast<CKivoraProgressObject&>(object), L, nTable, context); break;
    case kKindTree: ReadTree(static_cast<CKivoraTreeObject&>(object), L, nTable, context); break;
    case kKindRadioButton: ReadRadioButton(static_cast<CKivoraRadioButtonObject&>(object), L, nTable, context); break;
    case kKindRichText: ReadRichText(static_cast<CKivoraRichTextObject&>(object), L, nTable, context); break;
    case kKindCheckBox: ReadCheckBox(static_cast<CKivoraCheckBoxObject&>(object), L, nTable, context); break;
    default: break;
    }
}
