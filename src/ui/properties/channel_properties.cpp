#include "ui/properties/channel_properties.h"

#include "channels/display_props.h"
#include "ui/doc.h"
#include "ui/properties/ch_prop_all.h"
#include "ui/properties/ch_prop_hp.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {

CChannelProperties::CChannelProperties(CLgvDoc* document, CLgvEnvironment& env, const CFilterPresets& presets,
                                       QWidget* parent)
    : QDialog(parent), m_document(document), m_logfile(document ? document->GetLogfile() : nullptr),
      m_pages(new QTabWidget), m_misc(new CChPropHP(env))
{
    setWindowTitle(m_logfile ? QStringLiteral("Channel Properties") : QStringLiteral("Program Parameters"));
    if (m_logfile) {
        m_allChannels = new CChPropAll(*m_logfile, env, presets);
        m_pages->addTab(m_allChannels, QStringLiteral("All Channels"));
    }
    m_pages->addTab(m_misc, QStringLiteral("Miscellaneous Settings"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChannelProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The sheet grows when the ALL-IN-ONE columns are shown.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
}

CChannelProperties::~CChannelProperties() = default;

CLgvLogfile* CChannelProperties::OpenLogfile() const
{
    // A document that closed while the sheet was open took its logfile and channels with it.
    return m_document && m_document->GetLogfile() == m_logfile ? m_logfile : nullptr;
}

void CChannelProperties::accept()
{
    if (m_allChannels != nullptr && !m_allChannels->TakeEdits()) {
        m_pages->setCurrentWidget(m_allChannels);
        return;
    }
    if (!m_misc->CheckValues()) {
        m_pages->setCurrentWidget(m_misc);
        return;
    }
    if (m_allChannels != nullptr) {
        const int stored = m_allChannels->StoreConfiguration(OpenLogfile());
        m_result = std::max(stored, m_allChannels->Apply(OpenLogfile()));
    }
    const SMiscSettingsOutcome misc = m_misc->Apply();
    // A new brightness of overlaid traces needs the logfiles reopened as much as a rebuilt graph does.
    if (misc.rebuildGraphs || misc.reopenLogfiles)
        m_result = std::max(m_result, kPropertiesRebuild);
    QDialog::accept();
}

void CChannelProperties::reject()
{
    // The hardware configuration was edited in place: opened again, the logfile shows what it holds.
    if (m_allChannels != nullptr && m_allChannels->ConfigurationChanged())
        m_result = kPropertiesRebuild;
    QDialog::reject();
}

} // namespace rlx::ui
