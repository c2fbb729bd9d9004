// Damaged logfiles of every format, cut short or with bytes written over, open as far as they can or
// are told as unreadable: the viewer goes on and opens the next one.
#include "doc_test_support.h"

#include "synth/chronova_synth.h"
#include "synth/synth_file.h"
#include "synth/veltrix_synth.h"

#include <random>

namespace rlx::ui::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::pair<std::string, Bytes>> WholeFiles()
{
    return {
        {"runlogix", SynthesizeRunlogix({.seconds = 2.0}).bytes},
        {"veltrix", SynthesizeVeltrix({.runs = 2, .seconds = 1.0}).bytes},
        {"drag_pro", SynthesizeChronova({.edition = EChronovaEdition::DragPro, .seconds = 1.0, .runs = 2}).bytes},
        {"drag", SynthesizeChronova({.edition = EChronovaEdition::Drag, .seconds = 1.0, .runs = 2}).bytes},
        {"standard", SynthesizeChronova({.edition = EChronovaEdition::Standard, .seconds = 1.0, .runs = 2}).bytes},
    };
}

// The file cut at random lengths, and with random bytes written over, in its header and anywhere.
std::vector<Bytes> Damaged(const Bytes& whole, std::mt19937& random)
{
    constexpr int kEachKind = 4;
    const auto anywhere = [&](std::size_t end) {
        return std::uniform_int_distribution<std::size_t>(0, end - 1)(random);
    };
    std::vector<Bytes> damaged;
    for (int n = 0; n < kEachKind; ++n) {
        damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(anywhere(whole.size())));
        for (const std::size_t within : {std::min<std::size_t>(256, whole.size()), whole.size()}) {
            Bytes hit = whole;
            for (int byte = 0; byte < 24; ++byte)
                hit[anywhere(within)] = static_cast<std::uint8_t>(random());
            damaged.push_back(std::move(hit));
        }
    }
    return damaged;
}

class DamagedFilesTest : public DocumentTest {};

TEST_F(DamagedFilesTest, EachOpensOrIsToldAndTheViewerGoesOn)
{
    std::mt19937 random(19);
    int count = 0;
    for (const auto& [format, whole] : WholeFiles()) {
        for (const Bytes& bytes : Damaged(whole, random)) {
            const std::string path = m_folder.File(format + " " + std::to_string(++count) + ".log");
            int error = 0;
            ASSERT_TRUE(WriteSynthBytes(path, bytes, error)) << error;
            OpenAndSettle(path);
            EXPECT_LE(m_documents.Documents().size(), 1u) << path;
            if (!m_documents.Documents().empty()) {
                EXPECT_TRUE(m_documents.HandleCommand(ECommand::CloseLogfiles));
                Settle();
            }
            EXPECT_TRUE(m_documents.Documents().empty()) << path;
        }
    }
    // The viewer still opens a sound run.
    OpenAndSettle(WriteRun("sound.log"));
    ASSERT_EQ(m_documents.Documents().size(), 1u);
    EXPECT_NE(m_documents.Documents()[0]->GetLogfile(), nullptr);
}

} // namespace
} // namespace rlx::ui::test
