// Stores arbitrary bytes as one module's configuration image and decodes it: decoding must never read
// past the image or crash. The image built back from what was decoded must be canonical: decoding it
// and building again gives the same bytes.
#include "config/calibration.h"
#include "config/image_builder.h"
#include "config/image_decoder.h"
#include "config/runlogix_configuration.h"
#include "platform/recording_prompter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr std::array kModuleTypes{rlx::kModuleMainSdCardProcessor,
                                  rlx::kModuleLcd,
                                  rlx::kModuleLcdSdCardProcessor,
                                  rlx::kModuleMain,
                                  rlx::kModuleAnalog,
                                  rlx::kModuleEgt,
                                  0};
constexpr std::size_t kTypeOffset = 14;

// The way the hardware publishes an image: 5-byte memory packets from offset 0.
void StoreInPackets(rlx::CModuleGeneric& module, std::span<const std::uint8_t> image)
{
    for (std::size_t offset = 0; offset < image.size(); offset += rlx::kChunkSize)
        (void)module.StoreMemoryPacket(image.subspan(offset, std::min(rlx::kChunkSize, image.size() - offset)), offset);
}

// Fixed-point sensors are counted but not written, and an LCD Module's tail overlaps any sensors it
// claims: images built from such modules are not expected to come back unchanged.
bool BuildsCanonically(const rlx::CModuleGeneric& module)
{
    if (module.IsLcdModule() && !module.m_sensors.empty())
        return false;
    return std::none_of(module.m_sensors.begin(), module.m_sensors.end(), [](const rlx::CSensorGeneric* sensor) {
        return (sensor->m_calib.m_flags & rlx::SCCF_TRACE) != 0;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> image(data + 1, data + size);
    if (image.size() > kTypeOffset)
        image[kTypeOffset] = static_cast<std::uint8_t>(kModuleTypes[data[0] % kModuleTypes.size()]);

    rlx::CRunlogixConfiguration configuration;
    rlx::CModuleGeneric& module = configuration.FindOrCreateModule(1);
    StoreInPackets(module, image);
    (void)rlx::DecodeImage(configuration, module);

    rlx::CRecordingPrompter prompter;
    const auto built = rlx::BuildImage(configuration, module, prompter);
    if (!built || !BuildsCanonically(module))
        return 0;

    rlx::CModuleGeneric& copy = configuration.FindOrCreateModule(2);
    copy.m_moduleId = module.m_moduleId;
    StoreInPackets(copy, *built);
    if (!rlx::DecodeImage(configuration, copy))
        std::abort();
    const auto rebuilt = rlx::BuildImage(configuration, copy, prompter);
    if (rebuilt != built)
        std::abort();
    return 0;
}
