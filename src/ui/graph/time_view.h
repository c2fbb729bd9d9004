#pragma once

#include "ui/doc_view.h"

#include <QWidget>

#include <vector>

namespace rlx::ui {

class CViewHost;

// The time pane: the time graph of every logfile the frame shows.
class CLgvVTime final : public QWidget, public CTimePane {
    Q_OBJECT

public:
    CLgvVTime(CViewHost& host, QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void AddLogfile(CLgvLogfile& logfile) override;
    void RemoveLogfile(CLgvLogfile& logfile) override;
    void RegisterChannel(CLgvLogfile& logfile, CLgvChannel& channel, std::string_view shortTitle) override;
    void OnUpdate(EUpdateHint hint) override;
    bool OnKeyRelease(const QKeyEvent& event) override;

    STimeView GetView() const override { return m_view; }
    void ApplyView(const STimeView& view) override;
    void ShiftZeroToTime(std::int64_t ticks) override;
    bool OnTimeCommand(ECommand command) override;
    int ZoneOfChannel(const CLgvChannel& channel) const override;
    void ChannelChanged(CLgvChannel& channel) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CViewHost& m_host;
    std::vector<CLgvLogfile*> m_logfiles;
    STimeView m_view{0, 12'000'000, 0};
};

} // namespace rlx::ui
