#include "objects/FlashObject.h"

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
