/*
 * Builds the CAN records a synthetic logfile needs: a one-byte version record, and a module's
 * configuration image sent as packets.
 */
#include "synth/configuration_records.h"

#include "formats/runlogix/config_file.h"

namespace rlx {

SCanRecord VersionRecord(std::uint8_t version)
{
    SCanRecord record;
    record.identifier = kVersionMessage;
    record.length = 1;
    record.data[0] = version;
    return record;
}

std::vector<SCanRecord> ConfigurationMemoryRecords(int busAddress, std::span<const std::uint8_t> image)
{
    // The image goes out under the configuration-memory identifier and is closed by the
    // configuration-complete identifier.
    return ImagePacketRecords(busAddress, image, kProvideConfigurationMemory, kProvideConfigurationComplete);
}

} // namespace rlx
