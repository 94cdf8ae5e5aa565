/*
 * Stores the Flash object's settings through the base part's record exchange and turns them into
 * what the player control takes: a quality text, alignment bits, a background colour and a seek
 * plan. The constructor hands the base the two movie events. On Windows the destructor releases
 * the control, then deletes every retired one.
 */
#include "objects/FlashObject.h"

#include <climits>
#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraFlashObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr KoDefaultEvent kFlashEvents[] = {
    {"On FSCommand", "string e_FSCommand, string e_FSArgs"},
    {"On FlashCall", "string e_FlashCall"},
};
}  // namespace

CKivoraFlashObject::CKivoraFlashObject()
    : CKivoraBaseObject(kKindFlash, kFlashEvents, static_cast<int>(std::size(kFlashEvents)))
{
}

CKivoraFlashObject::~CKivoraFlashObject()
{
#ifdef _WIN32
    ReleaseWindow();
    // With true, retired controls go even while their windows exist, since nothing would delete
    // them after the object is gone.
    DeleteRetiredControls(true);
#endif
}

void CKivoraFlashObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("FlashFile", m_strFlashFile);
    visitor.Int("AutoStart", m_nAutoStart);
    visitor.Int("Loop", m_nLoop);
    visitor.Int("Menu", m_nMenu);
    visitor.Int("DeviceFont", m_nDeviceFont);
    visitor.Int("OverrideBackground", m_nOverrideBackground);
    visitor.DWord("BGOverrideColor", m_crBGOverrideColor);
    visitor.Int("Alignment", m_nAlignment);
    visitor.Int("Quality", m_nQuality);
    visitor.Int("ScalingMode", m_nScalingMode);
    visitor.Int("Reserved6", m_nReserved6);
    visitor.Int("Reserved7", m_nReserved7);
    visitor.Text("Reserved8", m_strReserved8);
}

const char* FlashQualityText(int nQuality)
{
    static const char* const kTexts[] = {"low", "high", "autolow", "autohigh"};
    // For example 2 gives "autolow"; 4 or -1 gives null.
    return nQuality >= 0 && nQuality < static_cast<int>(std::size(kTexts)) ? kTexts[nQuality] : nullptr;
}

int FlashAlignMode(int nAlignment)
{
    // Indexed by Alignment: 5 (top left) gives 4|1 = 5, and 8 (bottom right) gives 8|2 = 10.
    static const int kModes[] = {0, 4, 1, 8, 2, 5, 9, 6, 10};
    return nAlignment >= 0 && nAlignment < static_cast<int>(std::size(kModes)) ? kModes[nAlignment] : 0;
}

int FlashBackgroundColor(bool bOverride, DWORD crColor)
{
    if (!bOverride)
        return -1;
    // Red and blue bytes swap: 0x00112233 becomes 0x00332211.
    return static_cast<int>(((crColor & 0xFF) << 16) | (crColor & 0xFF00) | ((crColor >> 16) & 0xFF));
}

FlashSeekStep PlanFlashSeek(int nType, int nTotal, int nCurrent, int nFrames)
{
    FlashSeekStep step;
    // The sums are made in long long so they cannot overflow int before the range checks.
    const long long nForward = static_cast<long long>(nCurrent) + nFrames;
    const long long nBack = static_cast<long long>(nCurrent) - nFrames;
    switch (nType) {
    case 0:
        step.action = FlashSeekStep::Rewind;
        break;
    case 1:
        step = {FlashSeekStep::GoToFrame, nTotal};
        break;
    case 2:
        // A target past nTotal leaves Nothing: total 100, current 95 and frames 10 give 105, so no
        // step.
        if (nForward <= nTotal && nForward >= INT_MIN)
            step = {FlashSeekStep::GoToFrame, static_cast<int>(nForward)};
        break;
    case 3:
        // Current 3 back by 5 gives -2, which is before frame 0, so nothing happens.
        if (nBack >= 0 && nBack <= INT_MAX)
            step = {FlashSeekStep::GoToFrame, static_cast<int>(nBack)};
        break;
    case 4:
        step = {FlashSeekStep::GoToFrame, nFrames};
        break;
    default:
        step.action = FlashSeekStep::UnknownType;
        break;
    }
    return step;
}
