#pragma once

#include "ui/doc_view.h"

#include <QWidget>

#include <vector>

namespace rlx::ui {

class CViewHost;

// The cursor pane: the readout of every shown channel at the data cursor.
class CLgvVCur final : public QWidget, public CDocView {
    Q_OBJECT

public:
    CLgvVCur(CViewHost& host, QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void AddLogfile(CLgvLogfile& logfile) override;
    void RemoveLogfile(CLgvLogfile& logfile) override;
    void RegisterChannel(CLgvLogfile& logfile, CLgvChannel& channel, std::string_view shortTitle) override;
    void OnUpdate(EUpdateHint hint) override;
    bool OnKeyRelease(const QKeyEvent& event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CViewHost& m_host;
    std::vector<CLgvLogfile*> m_logfiles;
};

} // namespace rlx::ui
