#include "formats/runlogix/runlogix_logfile.h"

#include "logfile/doc_link.h"
#include "platform/clock.h"
#include "platform/prompter.h"

namespace rlx {

bool CLgvRunlogixLogfile::RepairConfiguration(CLgvLogfile& target, CLgvDocLink& targetDocument)
{
    constexpr const char* kCaption = "Repair Calibration/Configuration";
    CPrompter& prompter = GetPrompter();
    if (dynamic_cast<CLgvRunlogixLogfile*>(&target) == nullptr) {
        prompter.Message("Repair Calibration/Configuration is only valid for Runlogix logfiles.\n", kCaption,
                         EIcon::Error);
        return false;
    }
    // Appended records come last in the file, so the target's next configuration pass decodes them over
    // its corrupted ones.
    const CSystemClock clock; // appending never sets the hardware clock
    if (!WriteConfigurationFile(EConfigWriteMode::AppendToFile, targetDocument.GetPath(), false, clock)) {
        prompter.Message("ERROR repairing Calibration/Configuration.", kCaption, EIcon::Information);
        return false;
    }
    prompter.Message("Calibration/Configuration repaired SUCCESSFULLY\nClose all logfiles then reopen the "
                     "repaired one.",
                     kCaption, EIcon::Information);
    return true;
}

} // namespace rlx
