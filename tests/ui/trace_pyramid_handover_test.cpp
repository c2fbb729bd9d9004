/*
 * Tests that the trace pyramids built when a run opens are handed to panes and traces. The first
 * test swaps in a recording pane for the Cursor kind. The pane notes the channels registered and
 * the pyramid set handed to it, and each handed pyramid is compared with one built directly over a
 * set of ranges. A second fixture gives an integer channel different raw and filtered arrays. It
 * checks that a trace draws from whichever array the channel reads now, whatever pyramid it was
 * handed, and that invalidating the trace releases the pyramid.
 */
#include "doc_test_support.h"
#include "graph/time_graph_fixture.h"

#include "channels/channel_continuous.h"
#include "ui/frame.h"
#include "ui/graph/graph_trace.h"
#include "ui/graph/trace_pyramid.h"

#include <QPainter>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace rlx::ui::test {
namespace {

// A pane that keeps the pyramids the document hands it for the channels registered before.
class CPyramidRecordingPane final : public QWidget, public CDocView {
public:
    explicit CPyramidRecordingPane(QWidget* parent) : QWidget(parent) {}

    QWidget* Widget() override { return this; }
    void AddLogfile(CLgvLogfile& /*logfile*/) override {}
    void RemoveLogfile(CLgvLogfile& /*logfile*/) override {}
    void RegisterChannel(CLgvLogfile& /*logfile*/, CLgvChannel& channel, std::string_view /*shortTitle*/) override
    {
        // Channels are kept in registration order, and AdoptPyramids looks each of them up.
        registered.push_back(&channel);
    }
    // The pane counts hand-overs, notes the calling thread and stores Find's result for each
    // registered channel. That result is null for channels without a pyramid.
    void AdoptPyramids(const CLgvLogfile& /*logfile*/, const CTracePyramidSet& pyramids) override
    {
        ++handovers;
        // This compares the calling thread with the application's main thread.
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        for (const CLgvChannel* channel : registered)
            adopted.emplace_back(channel, pyramids.Find(*channel));
    }
    void OnUpdate(EUpdateHint /*hint*/) override {}
    bool OnKeyRelease(const QKeyEvent& /*event*/) override { return false; }

    std::vector<const CLgvChannel*> registered;
    std::vector<std::pair<const CLgvChannel*, std::shared_ptr<const CTracePyramid>>> adopted;
    int handovers = 0;
    bool onGuiThread = false;
};

// The real time pane, so that the hand-over reaches its traces too, and the recorder beside it.
CDocView* MakeTimeAndRecorder(EPaneKind kind, CViewHost& host, QWidget* parent)
{
    // Only the Cursor kind is replaced. The others stay standard, so the time pane also receives
    // the hand-over.
    if (kind == EPaneKind::Cursor)
        return new CPyramidRecordingPane(parent);
    return MakeStandardPane(kind, host, parent);
}

class PyramidHandoverTest : public DocumentTest {};

TEST_F(PyramidHandoverTest, OpeningARunHandsOverPyramidsEqualToThoseBuiltWhenDrawn)
{
    m_documents.SetPaneFactory(MakeTimeAndRecorder);

    OpenAndSettle(WriteRun("Sample Event/=Sample= Run 1 - Sat 02.15PM Sample Event.log"));

    ASSERT_NE(m_documents.Frame(), nullptr);
    // The cast gives null if another kind of pane stands at that position, and the assert below
    // catches it.
    auto* pane = dynamic_cast<CPyramidRecordingPane*>(m_documents.Frame()->PaneAt({1, 2}));
    ASSERT_NE(pane, nullptr);
    const CLgvLogfile* logfile = m_documents.ActiveDocument()->GetLogfile();
    ASSERT_NE(logfile, nullptr);
    EXPECT_EQ(pane->handovers, 1);
    EXPECT_TRUE(pane->onGuiThread);
    // One entry per channel shows that every channel of the logfile was registered before the
    // hand-over.
    ASSERT_EQ(pane->adopted.size(), logfile->GetChannels().size());

    const int last = logfile->GetRunLength();
    ASSERT_GT(last, 100);
    // The ranges cover the whole run, an empty range at each end and ranges inside. Checking that
    // last exceeds 100 keeps 7..40 and last - 33 inside the run.
    const std::vector<std::pair<int, int>> ranges = {
        {0, last}, {0, 0}, {last, last}, {7, 40}, {last / 3, last / 2}, {last - 33, last}};
    int continuousChannels = 0;
    for (const auto& [channel, pyramid] : pane->adopted) {
        const auto* continuous = dynamic_cast<const CLgvChannelContinuous*>(channel);
        // A channel that is not continuous must be handed no pyramid.
        if (!continuous) {
            EXPECT_EQ(pyramid, nullptr) << channel->GetName();
            continue;
        }
        ++continuousChannels;
        ASSERT_NE(pyramid, nullptr) << channel->GetName();
        EXPECT_TRUE(pyramid->IsFor(channel->UsesFiltered())) << channel->GetName();
        // The reference is built with the same filter flag the channel uses, as a draw would build
        // it.
        const CTracePyramid builtWhenDrawn(*continuous, channel->UsesFiltered());
        for (const auto& [first, lastIndex] : ranges)
            EXPECT_EQ(pyramid->RangeOfBaseIndexes(first, lastIndex),
                      builtWhenDrawn.RangeOfBaseIndexes(first, lastIndex))
                << channel->GetName() << " " << first << ".." << lastIndex;
    }
    EXPECT_GT(continuousChannels, 0);
}

// An integer channel whose filtered values differ from its raw ones, and traces drawn from it.
class TracePyramidAdoptionTest : public ::testing::Test, protected STimeGraphFixture {
protected:
    TracePyramidAdoptionTest()
    {
        // Filtered samples follow 90 - index % 30, while raw ones follow index % 50: at index 35,
        // raw reads 35 and filtered 85.
        for (int index = 0; index <= logfile.GetRunLength(); ++index)
            channel.AddSample(90 - index % 30, true, index);
    }

    QImage Draw(CGraphTrace& trace) const
    {
        QImage image(kColumns, kRows, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        // The view spans the whole run, so every sample falls inside the picture.
        const STimeView view{0, logfile.GetRunLength() * kUnit, 0};
        const STracePlot plot{view, {0, kColumns - 1}, 0, kRows, 0, kColumns - 1};
        trace.DrawInteger(painter, plot, {SScale{0, kRows, 10}, 1});
        return image;
    }
    CGraphTrace NewTrace()
    {
        CChannelDisplayProps record;
        record.color = kRed;
        record.colorifblackbackground = kRed;
        record.width = 1;
        return CGraphTrace(logfile, channel, record, STraceStyle{});
    }
    QImage DrawFresh(bool filtered)
    {
        channel.SetUseFiltered(filtered);
        CGraphTrace trace = NewTrace();
        return Draw(trace);
    }

    static constexpr int kColumns = 101;
    static constexpr int kRows = 100;
    CLgvChannelInt& channel = Integer("SPEED", [](int index) { return index % 50; });
};

TEST_F(TracePyramidAdoptionTest, ATraceDrawsFromTheArrayTheChannelReadsWhateverItWasHanded)
{
    const QImage raw = DrawFresh(false);
    const QImage filtered = DrawFresh(true);
    // If both arrays drew alike, every case below would pass whichever array the trace used.
    ASSERT_NE(raw, filtered) << "the two arrays must draw differently for the cases below to tell";

    struct SCase {
        bool builtFiltered;
        bool drawnFiltered;
    };
    for (const SCase testCase : {SCase{false, false}, SCase{true, true}, SCase{true, false}, SCase{false, true}}) {
        CTracePyramidSet pyramids;
        channel.SetUseFiltered(testCase.builtFiltered);
        pyramids.Add(channel);
        CGraphTrace trace = NewTrace();
        trace.AdoptPyramid(pyramids.Find(channel));
        // The flag changes after the pyramid is adopted, so two of the cases hand the trace a
        // pyramid for the other array.
        channel.SetUseFiltered(testCase.drawnFiltered);
        EXPECT_EQ(Draw(trace), testCase.drawnFiltered ? filtered : raw)
            << "built " << testCase.builtFiltered << ", drawn " << testCase.drawnFiltered;
        // Drawn from the array it was built for, the handed pyramid is kept rather than built again.
        EXPECT_EQ(pyramids.Find(channel).use_count() > 2, testCase.builtFiltered == testCase.drawnFiltered);
    }
}

TEST_F(TracePyramidAdoptionTest, AnInvalidatedTraceLetsGoOfTheHandedPyramid)
{
    CTracePyramidSet pyramids;
    pyramids.Add(channel);
    CGraphTrace trace = NewTrace();
    trace.AdoptPyramid(pyramids.Find(channel));
    // A weak_ptr adds no owner, so the 2 counted are the set and the trace.
    const std::weak_ptr<const CTracePyramid> handed = pyramids.Find(channel);
    EXPECT_EQ(handed.use_count(), 2);

    trace.InvalidatePyramid();

    // Only the set still owns the pyramid.
    EXPECT_EQ(handed.use_count(), 1);
    // The time channel was never added, so Find gives null for it.
    EXPECT_EQ(pyramids.Find(Time()), nullptr);
}

} // namespace
} // namespace rlx::ui::test
