#pragma once

#include "ui/graph/table_cell.h"

#include <QColor>

#include <cstdint>
#include <string>
#include <string_view>

namespace rlx {
class CLgvChannel;
class CLgvLogfile;
} // namespace rlx

namespace rlx::ui {

// The reading of a channel at a time, as the readout shows it: the channel's own formatting of its
// integer, switch ("|" on, a blank off) or time sample, or "-" when the channel has no sample there
// (outside its run, or past the samples it holds).
[[nodiscard]] std::string ReadoutText(CLgvChannel& channel, std::int64_t ticks);

// The name button of a channel in the readout. Whether the channel is drawn and whether its filter
// is on are read from its display record at every paint: a drawn channel shows its marker square
// in the trace colour, a hidden one no square and white text; a filtered one is light blue.
class CTraceButton final : public CTableBut {
public:
    CTraceButton(CLgvChannel& channel, const QColor& traceColor);

    CLgvChannel& Channel() const { return m_channel; }

    [[nodiscard]] SLook Look(const SCellPaint& paint) const override;

private:
    CLgvChannel& m_channel;
    QColor m_traceColor;
};

// A column heading of the readout: "Chan" over the channel names (no logfile), or a logfile's
// column name over its readings.
class CTraceTitle : public CTableTit {
public:
    CTraceTitle(std::string_view title, CLgvLogfile* logfile);

    CLgvLogfile* Logfile() const { return m_logfile; }

private:
    CLgvLogfile* m_logfile;
};

// What a reading cell shows: the channel at the data cursor, or, beside it while a reference marker is set,
// the channel at the marker and how it changed from there to the cursor.
enum class EReading { AtCursor, AtReference, Change };

// A heading over the columns a reference marker adds to a logfile's readings.
class CReferenceTitle final : public CTraceTitle {
public:
    CReferenceTitle(EReading reading, CLgvLogfile* logfile);
};

// The reading of one channel: right-aligned in the trace colour, in the ghost colour while the
// channel's logfile stands behind another, grey while the channel is hidden.
class CGraphTraceWnd final : public CTableCel {
public:
    CGraphTraceWnd(CLgvChannel& channel, const QColor& traceColor, const QColor& ghostColor,
                   EReading reading = EReading::AtCursor);

    CLgvChannel& Channel() const { return m_channel; }
    const QColor& TraceColor() const { return m_traceColor; }
    const QColor& GhostColor() const { return m_ghostColor; }
    EReading Reading() const { return m_reading; }

    // The text the cell shows at the times of the paint; empty for a reading of the marker without one.
    [[nodiscard]] std::string Text(const SCellPaint& paint) const;
    // The colour the reading is written in now.
    [[nodiscard]] QColor TextColor(const SCellPaint& paint) const;
    void Paint(QPainter& painter, const SCellPaint& paint) override;

private:
    CLgvChannel& m_channel;
    QColor m_traceColor;
    QColor m_ghostColor;
    EReading m_reading;
};

} // namespace rlx::ui
