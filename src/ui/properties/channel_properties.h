#pragma once

#include <QDialog>
#include <QPointer>

class QTabWidget;

namespace rlx {
class CFilterPresets;
class CLgvLogfile;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

class CChPropAll;
class CChPropHP;
class CLgvDoc;

// The channel property sheet. Opened for a logfile's channels it is "Channel Properties" with the pages
// "All Channels" and "Miscellaneous Settings"; opened without a logfile it is "Program Parameters" with
// only the second page.
class CChannelProperties final : public QDialog {
    Q_OBJECT

public:
    // document: the document whose logfile's channels the sheet shows; null for the program's settings only.
    CChannelProperties(CLgvDoc* document, CLgvEnvironment& env, const CFilterPresets& presets,
                       QWidget* parent = nullptr);
    ~CChannelProperties() override;

    // What OK changed: 0 nothing; 1 only how channels are drawn (the views update); 2 what the graphs are
    // built from (the logfiles are closed and reopened, the fonts made again).
    [[nodiscard]] int Result() const { return m_result; }

    // Null when the sheet has no "All Channels" page.
    [[nodiscard]] CChPropAll* AllChannelsPage() const { return m_allChannels; }
    [[nodiscard]] CChPropHP& MiscPage() const { return *m_misc; }
    [[nodiscard]] QTabWidget& Pages() const { return *m_pages; }

    void accept() override;
    void reject() override;

private:
    // The logfile the page was made for, while it is still open.
    [[nodiscard]] CLgvLogfile* OpenLogfile() const;

    QPointer<CLgvDoc> m_document;
    CLgvLogfile* m_logfile = nullptr;
    QTabWidget* m_pages;
    CChPropAll* m_allChannels = nullptr;
    CChPropHP* m_misc;
    int m_result = 0;
};

} // namespace rlx::ui
