#include "ui/graph/time_view.h"

#include "ui/view_host.h"

#include <QPainter>

#include <algorithm>

namespace rlx::ui {

CLgvVTime::CLgvVTime(CViewHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CLgvVTime::AddLogfile(CLgvLogfile& logfile)
{
    if (std::find(m_logfiles.begin(), m_logfiles.end(), &logfile) == m_logfiles.end())
        m_logfiles.push_back(&logfile);
}

void CLgvVTime::RemoveLogfile(CLgvLogfile& logfile)
{
    std::erase(m_logfiles, &logfile);
}

void CLgvVTime::RegisterChannel(CLgvLogfile&, CLgvChannel&, std::string_view) {}

void CLgvVTime::OnUpdate(EUpdateHint)
{
    update();
}

bool CLgvVTime::OnKeyRelease(const QKeyEvent&)
{
    return false;
}

void CLgvVTime::ApplyView(const STimeView& view)
{
    m_view = view;
    m_host.UpdateAllViews(EUpdateHint::FullRedraw);
}

void CLgvVTime::ShiftZeroToTime(std::int64_t) {}

bool CLgvVTime::OnTimeCommand(ECommand)
{
    return false;
}

int CLgvVTime::ZoneOfChannel(const CLgvChannel&) const
{
    return 0;
}

void CLgvVTime::ChannelChanged(CLgvChannel&)
{
    update();
}

void CLgvVTime::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

} // namespace rlx::ui
