#pragma once

// The runs of every format that the synthesiser makes and the program bundles as samples, opened through
// the factory as the viewer's document opens them.

#include "formats/logfile_factory.h"
#include "logfile/logfile.h"
#include "logfile/logfile_holder.h"
#include "logfile/scripted_logfile.h"
#include "synth/chronova_synth.h"
#include "synth/runlogix_synth.h"
#include "synth/veltrix_synth.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rlx::test {

struct SSampleRun {
    const char* name;
    std::vector<std::uint8_t> (*make)();
};

inline std::vector<std::uint8_t> ChronovaSample(EChronovaEdition edition)
{
    SChronovaSynthOptions options;
    options.edition = edition;
    return SynthesizeChronova(options).bytes;
}

inline const std::vector<SSampleRun>& SampleRuns()
{
    static const std::vector<SSampleRun> runs{
        {"RunlogixPass", [] { return SynthesizeRunlogix(SSynthOptions{}).bytes; }},
        {"RunlogixFortyChannels",
         [] {
             SSynthOptions options;
             options.preset = ESynthPreset::Channels40;
             return SynthesizeRunlogix(options).bytes;
         }},
        {"Veltrix", [] { return SynthesizeVeltrix(SVeltrixSynthOptions{}).bytes; }},
        {"VeltrixWithoutSuspension",
         [] {
             SVeltrixSynthOptions options;
             options.suspension = false;
             return SynthesizeVeltrix(options).bytes;
         }},
        {"ZavIror", [] { return ChronovaSample(EChronovaEdition::DragPro); }},
        {"DragSportsman", [] { return ChronovaSample(EChronovaEdition::Drag); }},
        {"Standard", [] { return ChronovaSample(EChronovaEdition::Standard); }},
    };
    return runs;
}

// A logfile of any type in a temporary folder, its last run open.
class CSampleLogfile {
public:
    // settings: the content of the settings file the run is opened with.
    CSampleLogfile(const std::vector<std::uint8_t>& bytes, const std::string& settings)
    {
        environment.folder.Write("Runlogix.ini", settings);
        path = environment.folder.Write("Run 1 - sample.log", std::string(bytes.begin(), bytes.end()));
        document.path = path;
    }

    // True when the run opened.
    bool Open()
    {
        if (!file.Open(path, CFile::EMode::Read))
            return false;
        CLgvLogfileHolder holder(environment.env, MakeLogfile);
        if (holder.OpenFromArchive(&document, file) == nullptr)
            return false;
        logfile = holder.TakeLogfile();
        logfile->CountSessions(file);
        return logfile->GoToSession(file, logfile->GetSessionCount() + 1, EStep::Backward, "Last Run") != 0;
    }

    SLogfileEnvironment environment;
    CFakeDocument document;
    std::string path;
    CFile file;
    std::unique_ptr<CLgvLogfile> logfile;
};

} // namespace rlx::test
