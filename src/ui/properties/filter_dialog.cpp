/*
 * Builds and runs the filter dialog for one channel. The constructor lays out the smoothing and
 * weight radio groups, the option boxes and an RPM-only group, and shows the current choice in
 * them. Only after that does it connect every control to FollowControls, which keeps the parameter
 * text and the picture in step with the controls. Controls and Weight read the groups back; accept
 * hands them with the typed parameter to FilterChoiceRefusal and MakeFilterChoice, and the dialog
 * stays open with a warning when the choice is refused. Choose first checks whether the channel
 * can be filtered at all.
 */
#include "ui/properties/filter_dialog.h"

#include "platform/prompter.h"
#include "ui/properties/filter_picture.h"
#include "ui/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

constexpr const char* kCaption = "FilterDialog";
constexpr QSize kShownPictureSize(128, 80);

// A radio button of a group whose ids are the values of TChoice.
template <class TChoice> struct SRadioButton {
    TChoice choice;
    const char* text;
};
constexpr std::array kSmoothingButtons{
    SRadioButton<ESmoothing>{ESmoothing::None, "None"},
    SRadioButton<ESmoothing>{ESmoothing::RemoveUpwardSpikes, "Remove (resist) sudden upward spikes"},
    SRadioButton<ESmoothing>{ESmoothing::RemoveDownwardSpikes, "Remove (resist) sudden downward spikes"},
    SRadioButton<ESmoothing>{ESmoothing::FollowAverage, "Smooth by following the general average"},
};
constexpr std::array kWeightButtons{
    SRadioButton<EFilterWeight>{EFilterWeight::Light, "Light (narrow window, quick response)"},
    SRadioButton<EFilterWeight>{EFilterWeight::Medium, "Medium"},
    SRadioButton<EFilterWeight>{EFilterWeight::Heavy, "Heavy (wide window, slow response)"},
    SRadioButton<EFilterWeight>{EFilterWeight::Advanced, "Advanced"},
};

// The layout already belongs to a group box, so adding the button to it gives the button its
// parent; the button group only makes the buttons exclusive and maps them to ids.
QRadioButton* AddRadio(QButtonGroup& group, QLayout& layout, const char* text, int id)
{
    auto* button = new QRadioButton(QString::fromUtf8(text));
    group.addButton(button, id);
    layout.addWidget(button);
    return button;
}

} // namespace

CFilterDialog::CFilterDialog(const SFilteredChannel& channel, const SFilterChoice& current,
                             const CFilterPresets& presets, CPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_presets(presets), m_prompter(prompter), m_choice(current),
      m_smoothingGroup(new QButtonGroup(this)), m_weightGroup(new QButtonGroup(this)), m_parameter(new QLineEdit),
      m_zero(new QCheckBox(QStringLiteral("Automatically zero reading just before launch"))),
      m_halfLife(new QCheckBox(QStringLiteral("Half-Life style (lessens quickly, then persists)"))),
      m_removeSpikes(new QCheckBox(QStringLiteral("Remove Spikes"))),
      m_staircasing(new QCheckBox(QStringLiteral("Smooth low-speed \"staircasing\" such as on"))), m_picture(new QLabel)
{
    setWindowTitle(QStringLiteral("Filter"));
    m_parameter->setMaxLength(static_cast<int>(kMaxAdvancedFilterParameter));
    m_picture->setFixedSize(kShownPictureSize);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    // The name is HTML-escaped because the label renders rich text for the bold tag, so a name
    // holding < or & shows literally; stretch 1 keeps the picture at its fixed size on the right.
    heading->addWidget(new QLabel(QStringLiteral("Channel: <b>%1</b>").arg(ToQString(channel.name).toHtmlEscaped())),
                       1);
    heading->addWidget(m_picture);
    layout->addLayout(heading);
    layout->addWidget(MakeSmoothingGroup());
    layout->addWidget(MakeWeightGroup());
    layout->addWidget(m_halfLife);
    layout->addWidget(m_zero);
    // MakeRpmGroup sets m_rpmGroup, so the setVisible call below must come after it.
    layout->addWidget(MakeRpmGroup());
    // Only RPM channels offer the spike and staircase repairs.
    m_rpmGroup->setVisible(channel.isFrequency);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFilterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The current choice is shown before the signals are connected, so setting the controls does
    // not run FollowControls once per change; the single call at the end brings the picture and
    // parameter up to date.
    ShowChoice(current);
    for (QButtonGroup* group : {m_smoothingGroup, m_weightGroup})
        connect(group, &QButtonGroup::idToggled, this, &CFilterDialog::FollowControls);
    for (QCheckBox* box : {m_zero, m_halfLife, m_removeSpikes, m_staircasing})
        connect(box, &QCheckBox::toggled, this, &CFilterDialog::FollowControls);
    // textEdited fires only for the user's typing, not for setText, so FollowControls filling in a
    // preset's text does not call itself again.
    connect(m_parameter, &QLineEdit::textEdited, this, &CFilterDialog::FollowControls);
    FollowControls();
}

std::optional<SFilterChoice> CFilterDialog::Choose(const SFilteredChannel& channel, const SFilterChoice& current,
                                                   const CFilterPresets& presets, CPrompter& prompter, QWidget* parent)
{
    // A channel that cannot be filtered gets an information message and no choice, and the dialog
    // is never built.
    if (const std::optional<std::string> reason =
            FilterUnavailableReason(channel.name, channel.sampleType, channel.isContinuous)) {
        prompter.Message(*reason, kCaption, EIcon::Information);
        return std::nullopt;
    }
    // The dialog lives on the stack; its choice is copied into the returned optional before the
    // dialog is destroyed.
    CFilterDialog dialog(channel, current, presets, prompter, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

QGroupBox* CFilterDialog::MakeSmoothingGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Smoothing"));
    auto* layout = new QVBoxLayout(group);
    for (const auto& button : kSmoothingButtons)
        AddRadio(*m_smoothingGroup, *layout, button.text, static_cast<int>(button.choice));
    return group;
}

QGroupBox* CFilterDialog::MakeWeightGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Filter Weight"));
    auto* layout = new QVBoxLayout(group);
    for (const auto& button : kWeightButtons)
        AddRadio(*m_weightGroup, *layout, button.text, static_cast<int>(button.choice));
    // The parameter edit sits under the weight buttons inside the same group box.
    layout->addWidget(m_parameter);
    return group;
}

QGroupBox* CFilterDialog::MakeRpmGroup()
{
    m_rpmGroup = new QGroupBox(QStringLiteral("RPM channels only"));
    auto* layout = new QVBoxLayout(m_rpmGroup);
    layout->addWidget(m_removeSpikes);
    layout->addWidget(m_staircasing);
    auto* example = new QLabel(QStringLiteral("DRV (driveshaft) at launch."));
    // The label continues the staircasing box's text ("such as on" / "DRV ... at launch"),
    // indented so it reads as part of that option.
    example->setIndent(24);
    layout->addWidget(example);
    return m_rpmGroup;
}

void CFilterDialog::ShowChoice(const SFilterChoice& current)
{
    const SFilterControls controls = ControlsFromFilter(current.filter, current.filterparm);
    m_smoothingGroup->button(static_cast<int>(controls.smoothing))->setChecked(true);
    m_halfLife->setChecked(controls.halfLife);
    m_zero->setChecked(controls.zeroBeforeLaunch);
    m_removeSpikes->setChecked(controls.removeSpikes);
    m_staircasing->setChecked(controls.smoothStaircasing);
    // When the stored filter matches no weight, no weight button is checked, and Weight() then
    // yields none.
    const std::optional<EFilterWeight> weight = m_presets.MatchWeight(current.filter, current.filterparm);
    if (weight)
        m_weightGroup->button(static_cast<int>(*weight))->setChecked(true);
    // A nullopt weight compares unequal to Advanced, so only a matched Advanced weight fills in
    // the stored parameter, cut at its second comma; FollowControls fills in the text for preset
    // weights.
    if (weight == EFilterWeight::Advanced)
        m_parameter->setText(ToQString(ParameterUpToSecondComma(current.filterparm)));
}

SFilterControls CFilterDialog::Controls() const
{
    // ShowChoice has checked a smoothing button and the group keeps one checked, so checkedId is
    // one of the ESmoothing values.
    return {static_cast<ESmoothing>(m_smoothingGroup->checkedId()), m_halfLife->isChecked(), m_zero->isChecked(),
            m_removeSpikes->isChecked(), m_staircasing->isChecked()};
}

std::optional<EFilterWeight> CFilterDialog::Weight() const
{
    const int id = m_weightGroup->checkedId();
    // checkedId is -1 while no weight button is checked, for example when the current filter
    // matched no preset.
    return id < 0 ? std::nullopt : std::optional(static_cast<EFilterWeight>(id));
}

void CFilterDialog::FollowControls()
{
    // The kind is worked out again from all the controls on every change, so the picture follows
    // any single toggle.
    const int kind = FilterKindFromControls(Controls());
    const std::optional<EFilterWeight> weight = Weight();
    const bool advanced = weight == EFilterWeight::Advanced;
    // A preset weight shows the parameter it stands for; only Advanced takes a typed one.
    m_parameter->setReadOnly(!advanced);
    // With no weight or with Advanced, the text is left as it is, so typed Advanced text survives
    // toggling the other controls.
    if (weight && !advanced)
        m_parameter->setText(ToQString(m_presets.Preset(kind, *weight)));
    m_picture->setPixmap(FilterPicture(kind, weight, EPictureForm::Normal, kShownPictureSize));
    // Storing the picture's name as the label's object name lets PictureName read it back without
    // working it out again.
    m_picture->setObjectName(ToQString(FilterPictureName(kind, weight)));
}

QString CFilterDialog::PictureName() const
{
    return m_picture->objectName();
}

QRadioButton& CFilterDialog::SmoothingButton(ESmoothing smoothing) const
{
    // Every button in these groups is made by AddRadio as a QRadioButton, which this static_cast
    // relies on.
    return *static_cast<QRadioButton*>(m_smoothingGroup->button(static_cast<int>(smoothing)));
}

QRadioButton& CFilterDialog::WeightButton(EFilterWeight weight) const
{
    return *static_cast<QRadioButton*>(m_weightGroup->button(static_cast<int>(weight)));
}

void CFilterDialog::accept()
{
    const SFilterControls controls = Controls();
    const std::string advancedText = m_parameter->text().toStdString();
    // On a refusal, the warning is shown, m_choice keeps its previous value and the dialog stays
    // open.
    if (const std::optional<std::string> refusal = FilterChoiceRefusal(controls, Weight(), advancedText)) {
        m_prompter.Message(*refusal, kCaption, EIcon::Warning);
        return;
    }
    // Weight() is read again here; nothing can change the controls between the check and this
    // call.
    m_choice = MakeFilterChoice(controls, Weight(), advancedText, m_presets);
    QDialog::accept();
}

} // namespace rlx::ui
