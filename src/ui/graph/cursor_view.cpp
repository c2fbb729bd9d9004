#include "ui/graph/cursor_view.h"

#include "ui/view_host.h"

#include <QPainter>

#include <algorithm>

namespace rlx::ui {

CLgvVCur::CLgvVCur(CViewHost& host, QWidget* parent) : QWidget(parent), m_host(host) {}

void CLgvVCur::AddLogfile(CLgvLogfile& logfile)
{
    if (std::find(m_logfiles.begin(), m_logfiles.end(), &logfile) == m_logfiles.end())
        m_logfiles.push_back(&logfile);
}

void CLgvVCur::RemoveLogfile(CLgvLogfile& logfile)
{
    std::erase(m_logfiles, &logfile);
}

void CLgvVCur::RegisterChannel(CLgvLogfile&, CLgvChannel&, std::string_view) {}

void CLgvVCur::OnUpdate(EUpdateHint)
{
    update();
}

bool CLgvVCur::OnKeyRelease(const QKeyEvent&)
{
    return false;
}

void CLgvVCur::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

} // namespace rlx::ui
