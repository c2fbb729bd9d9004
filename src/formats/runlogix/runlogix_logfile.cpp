/*
 * Reads a Runlogix CAN logfile into channels and appends edit records to it. Opening a session
 * runs MakeLegacyCompatible, which may run the configuration pass that rebuilds modules, sensors,
 * run notes and session-control state. The samples pass then decodes each sample packet through a
 * per-sensor route holding sensor, calibration and sample buffer. Channels come from a sensor's
 * first samples, from configured sensors left without samples, and from derived and user
 * definitions. Edits such as zero, truncate and time-shift repair are appended as session-control
 * records that the next configuration pass replays in file order.
 */
#include "formats/runlogix/runlogix_logfile.h"

#include "config/sensor_library.h"

#include "channels/channel_runlogix.h"
#include "channels/channel_time.h"
#include "channels/derived_channels.h"
#include "channels/spaced_sample_buffer.h"
#include "config/calibration_conversion.h"
#include "config/image_decoder.h"
#include "core/app_config.h"
#include "core/byte_order.h"
#include "core/cid.h"
#include "core/environment.h"
#include "core/text.h"
#include "formats/runlogix/can_messages.h"
#include "formats/runlogix/can_record_reader.h"
#include "formats/runlogix/can_record_writer.h"
#include "formats/runlogix/can_scan.h"
#include "formats/runlogix/legacy_compatible.h"
#include "formats/runlogix/sample_decoder.h"
#include "logfile/doc_link.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <algorithm>
#include <limits>

namespace rlx {

namespace {

// Configuration packets carry the module in byte 0 and a little-endian index in bytes 1 and 2, so
// the stored bytes start at byte 3.
constexpr std::size_t kConfigurationBytesOffset = 3;
// A run-notes record carries at most three block bytes after its two offset bytes.
constexpr std::uint8_t kRunNotesTextBytes = 3;

std::int32_t SignedValueAt(const SCanRecord& record, std::size_t offset)
{
    // The four bytes are read little-endian and taken as signed, so bytes FF FF FF FF give -1.
    return static_cast<std::int32_t>(ReadLE32(record.data, offset));
}

// What a switch state is called: its calibrated text, or the raw reading without a calibration.
std::string StateText(const CSensorGeneric& sensor, int raw)
{
    return sensor.m_present ? ConvertRaw(sensor.m_calib, raw).text : Sprintf("Raw: %ld", static_cast<long>(raw));
}

// A channel computed after loading (derived or user calculated): an integer channel at the base rate,
// without post-load filters of its own.
SRunlogixChannelSpec CalculatedChannelSpec(std::int32_t cid, std::string_view name, std::string_view cidName,
                                           std::int32_t decimals)
{
    SRunlogixChannelSpec spec;
    spec.cid = cid;
    spec.kind = SAMP_INT;
    spec.name = name;
    spec.cidName = cidName;
    spec.decimals = decimals;
    return spec;
}

// A session-control record as this program writes it: the sub-type, then a time in milliseconds,
// little-endian.
SCanRecord SessionControlRecord(ESessionControl subType, std::int32_t milliseconds)
{
    SCanRecord record;
    record.identifier = kIdSessionControl;
    // Length 5 is one sub-type byte plus four time bytes; RestoreTruncated writes a length-1
    // record holding only the sub-type.
    record.length = 5;
    record.data[0] = subType;
    WriteLE32(record.data, 1, static_cast<std::uint32_t>(milliseconds));
    return record;
}

} // namespace

// Hands the decoder's samples and gaps of one sensor to the logfile.
class CLgvRunlogixLogfile::CSensorSink final : public CSampleSink {
public:
    // The sink holds only references, so it must not outlive the logfile or the sensor;
    // ParseCANSecondPass makes one per packet on the stack.
    CSensorSink(CLgvRunlogixLogfile& logfile, CSensorGeneric& sensor) : m_logfile(logfile), m_sensor(sensor) {}

    void AddSensorSamples(const SDecodedRun& run) override
    {
        // A run goes to the logfile under the sensor's own id, together with whether the decoder
        // read it as a switch.
        m_logfile.AddSensorSamples(m_sensor.m_sensorId, m_sensor, run.samples, run.isSwitch);
    }
    void ReportSequenceGap(std::int32_t sequence, std::int32_t expected) override
    {
        m_logfile.NoteMissingPacket(m_sensor, sequence, expected);
    }

private:
    CLgvRunlogixLogfile& m_logfile;
    CSensorGeneric& m_sensor;
};

CLgvRunlogixLogfile::CLgvRunlogixLogfile(CLgvDocLink* document, CLgvEnvironment& env)
    : CLgvLogfile(document, env), m_configuration(std::make_unique<CRunlogixConfiguration>())
{
}

CLgvRunlogixLogfile::~CLgvRunlogixLogfile() = default;

// Every address is reported writable.
bool CLgvRunlogixLogfile::IsWritableAddress(std::int32_t /*address*/) const
{
    return true;
}

std::int32_t CLgvRunlogixLogfile::GetTypeCode() const
{
    return TypeCode(ELogfileType::Runlogix);
}

std::string_view CLgvRunlogixLogfile::GetTypeKey() const
{
    return TypeKey(ELogfileType::Runlogix);
}

bool CLgvRunlogixLogfile::OnOpenLogfile(const LogfileHeader& /*header*/, CFile& /*file*/)
{
    // Routes drop their sensor pointers because those pointed into the configuration just
    // replaced.
    m_configuration = std::make_unique<CRunlogixConfiguration>();
    for (SPacketRoute& route : m_routes)
        route.sensor = nullptr;
    return true;
}

void CLgvRunlogixLogfile::CountSessions(CFile& /*file*/)
{
    // The file is one recording: start and stop messages inside it are not runs of their own.
    SetSessionCount(1);
}

std::int32_t CLgvRunlogixLogfile::OpenRun(CFile& file)
{
    if (GetSessionCount() == 0) {
        GetPrompter().Message("NO SESSIONS exist in this logfile.", "Open Run", EIcon::Error);
        SetCurrentSession(0);
        return 0;
    }
    // The result is whatever GoToSession returns for session 0 stepping forward.
    return GoToSession(file, 0, EStep::Forward, "Open Run");
}

CLgvChannel* CLgvRunlogixLogfile::FindTimeChannel() const
{
    return FindChannel(CID_TIME);
}

void CLgvRunlogixLogfile::CloseSession()
{
    SetRunLength(0);
    // Run length is cleared before the channels, together with their buffers and user channels,
    // are dropped.
    DeleteChannels();
}

// Whatever the session argument, this reports that the run can't be found, resets run length and
// current session, and posts a close of the document.
std::int32_t CLgvRunlogixLogfile::DeleteSession(CFile& /*file*/, std::int32_t /*session*/)
{
    constexpr const char* kCaption = "Delete Session";
    if (GetSessionCount() == 0) {
        GetPrompter().Message("No sessions exist in this logfile.", kCaption, EIcon::Error);
        SetCurrentSession(0);
        return 0;
    }
    // The wait cursor stays until the method returns.
    const CWaitCursor waitCursor(GetPrompter());
    GetPrompter().Status("Loading Logfile (0%)");
    SetRunLength(0);
    GetPrompter().Message("Can't find requested run", kCaption, EIcon::Error);
    SetCurrentSession(0);
    if (GetDocument())
        GetDocument()->PostCloseDocument();
    return 0;
}

std::optional<SSensorPlacement> CLgvRunlogixLogfile::FindSensorPlacement(const CLgvChannel& channel) const
{
    // The channel's cid is looked up as a sensor id, so channels whose cid matches no sensor have
    // no placement.
    const CSensorGeneric* sensor = m_configuration->FindSensor(channel.GetCid());
    if (sensor == nullptr)
        return std::nullopt;
    return SensorDisplayDefaults(GetEnvironment().settings, *sensor);
}

void CLgvRunlogixLogfile::DeleteChannels()
{
    m_userChannels.Clear();
    // Sample buffers are built on channels, so they are dropped before the channels are cleared.
    for (SPacketRoute& route : m_routes)
        route.buffer.reset();
    Channels().clear();
}

std::int32_t CLgvRunlogixLogfile::OnOpenSession(CFile& file, std::int32_t /*session*/)
{
    SetRunLength(0);
    // A file that can not be made compatible opens no session, and run length stays 0.
    if (!MakeLegacyCompatible(file))
        return 0;
    SetCurrentSession(1);
    // The previous session's channels are dropped before any new ones are made.
    DeleteChannels();
    (void)SetTimeScale(kTimeScale);
    // Timing is filled after the time scale is set and before the samples pass.
    FillRunTiming(file);

    SRunlogixChannelSpec time;
    time.cid = CID_TIME;
    time.kind = SAMP_TIME;
    time.name = "TIME";
    time.cidName = "CID_TIME";
    (void)CreateChannel(time);

    // The dump opens before the samples pass because ParseCANSecondPass traces every record to it.
    if (GetEnvironment().switches.autoDump != 0)
        StartAutodump(file);
    // A file error ends the pass after its message; the run shows what was read up to there.
    (void)ScanCAN(file, EScanPass::Samples);
    FinishAutodump();
    // This runs after the samples pass, so sensors that got samples keep the switch kind the
    // decoder gave them; only sensors without samples get a channel here.
    CreateConfiguredChannels();
    CreateDerivedChannels();
    // User channels are made through CreateChannel; the callback gives null when the made channel
    // is not continuous.
    m_userChannels.Load(
        *this, *m_configuration,
        [this](std::int32_t id, const std::string& name, const std::string& key, std::int32_t decimals) {
            return dynamic_cast<CLgvChannelContinuous*>(CreateChannel(CalculatedChannelSpec(id, name, key, decimals)));
        });

    // Every channel, user channels included, is registered before the base class opens session 1.
    for (const auto& channel : GetChannels())
        RegisterChannel(*channel);
    (void)CLgvLogfile::OnOpenSession(file, 1);
    return 1;
}

void CLgvRunlogixLogfile::CreateDerivedChannels()
{
    // The beta switch is passed on to choose which derived channels are made.
    rlx::CreateDerivedChannels(GetEnvironment().switches.enableBeta != 0, [this](const SDerivedChannel& derived) {
        (void)CreateChannel(CalculatedChannelSpec(derived.cid, derived.label, derived.cidName, derived.decimals));
    });
}

void CLgvRunlogixLogfile::RecalculateUserChannels()
{
    m_userChannels.EvaluateAll(*this, *m_configuration);
}

bool CLgvRunlogixLogfile::MakeLegacyCompatible(CFile& file)
{
    // The configuration pass runs only when MakeLogfileLegacyCompatible calls it, and its scan
    // result is dropped.
    return MakeLogfileLegacyCompatible(file, GetPrompter(),
                                       [this, &file] { (void)ScanCAN(file, EScanPass::Configuration); });
}

bool CLgvRunlogixLogfile::AppendRecords(CFile& file, std::span<const SCanRecord> records)
{
    // The old length is taken before anything changes, so a failed write can be rolled back to it.
    const std::int64_t oldLength = file.Length();
    // EndOfCutRecord supplies the bytes that end a cut-off last record; they go ahead of the new
    // records in the same write.
    std::optional<std::vector<std::uint8_t>> bytes = EndOfCutRecord(file);
    // A negative length, a failed end check or a failed seek returns false before anything is
    // written.
    if (oldLength < 0 || !bytes || !file.SeekToEnd())
        return false;
    // A record the file's end cut off (a power cut while the logger wrote, a kill during an append)
    // would swallow the records written after it: it is ended first, so that they read whole. One
    // write: the end of the cut record never reaches the file without the edit.
    const std::vector<std::uint8_t> encoded = EncodeCanRecords(records);
    bytes->insert(bytes->end(), encoded.begin(), encoded.end());
    if (file.Write(bytes->data(), bytes->size()) && file.Flush())
        return true;
    // A record cut short would swallow the next record appended after it: take the whole edit back.
    file.RollBackTo(oldLength);
    return false;
}

bool CLgvRunlogixLogfile::AppendEdit(std::span<const SCanRecord> records, const char* errorFormat, const char* caption)
{
    const std::string path = GetDocument() ? GetDocument()->GetPath() : std::string();
    CFile file;
    // Open and append failures share one message built from errorFormat, which must take %d, then
    // the error text and the path as two %s.
    if (file.Open(path, CFile::EMode::ReadWrite, GetEnvironment().fileSteps) && AppendRecords(file, records))
        return true;
    GetPrompter().Message(Sprintf(errorFormat, file.LastError(), file.LastErrorText().c_str(), path.c_str()), caption,
                          EIcon::Error);
    return false;
}

bool CLgvRunlogixLogfile::SetZero(std::int64_t cursorTicks)
{
    (void)CLgvLogfile::SetZero(cursorTicks);
    const SCanRecord record = SessionControlRecord(sscZEROTIMEOFFSET, GetZeroOffset());
    // The same record is appended twice; when read back, the last one wins either way.
    const std::array<SCanRecord, 2> twice{record, record};
    return AppendEdit(twice, "Error %d updating logfile.\n%s\n%s", "Runlogix Zero Set Error");
}

bool CLgvRunlogixLogfile::Truncate(std::int64_t cursorTicks)
{
    // The cursor position is converted to logfile units for the record.
    const SCanRecord record = SessionControlRecord(sscTRUNCATE, TicksToUnits(cursorTicks));
    // After a successful append, all logfiles are reopened so the samples pass reads the new
    // truncation.
    return AppendEditAndReopen(std::span(&record, 1), "Runlogix Truncate Logfile Error");
}

bool CLgvRunlogixLogfile::RestoreTruncated()
{
    SCanRecord record;
    record.identifier = kIdSessionControl;
    record.length = 1;
    // ApplySessionControl clears the truncation point on this sub-type.
    record.data[0] = sscRESTORETRUNCATE;
    return AppendEditAndReopen(std::span(&record, 1), "Runlogix Restore Truncated Logfile Error");
}

bool CLgvRunlogixLogfile::AppendEditAndReopen(std::span<const SCanRecord> records, const char* caption)
{
    // The reopen is posted only after a successful append and with a document; without a document,
    // true is still returned.
    if (!AppendEdit(records, "Error %d updating logfile\n%s\n%s", caption))
        return false;
    if (GetDocument())
        GetDocument()->PostReopenAllLogfiles();
    return true;
}

bool CLgvRunlogixLogfile::WriteRunNotes(CFile& file, const RunNotesBlock& block)
{
    // The change is made on a copy, so the caller's block stays untouched; bytes 0 and 1 get fixed
    // values before writing.
    RunNotesBlock written = block;
    written[0] = 0x02;
    written[1] = 0xA5;
    if (!AppendRecords(file, RunNotesRecords(written))) {
        GetPrompter().Message(Sprintf("Error %d updating logfile.\n%s\n%s", file.LastError(),
                                      file.LastErrorText().c_str(), file.Path().c_str()),
                              "Runlogix Truncate Logfile Error", EIcon::Error);
        return false;
    }
    // The stored notes change only after the append succeeded.
    m_runNotes = written;
    return true;
}

template <class TShiftOf> void CLgvRunlogixLogfile::ShiftLateChannels(TShiftOf shiftOf)
{
    // Sensors with ids from CID_RECORD to CID_INPSHF inclusive are skipped. Every other sensor
    // with a channel gets the shift that shiftOf returns.
    constexpr std::int32_t kFirstMeasuredId = CID_RECORD;
    constexpr std::int32_t kLastMeasuredId = CID_INPSHF;
    for (const CSensorGeneric& sensor : m_configuration->Sensors()) {
        if (sensor.m_sensorId >= kFirstMeasuredId && sensor.m_sensorId <= kLastMeasuredId)
            continue;
        if (CLgvChannel* channel = FindChannel(sensor.m_sensorId))
            channel->SetShift(shiftOf(sensor, channel->GetShift()));
    }
}

bool CLgvRunlogixLogfile::ApplyTimeShiftRepair()
{
    const CSensorGeneric* reference = m_configuration->FindSensor(CID_DRVSHF);
    // The reference is the CID_DRVSHF sensor when it has a channel, else the CID_ENGINE sensor.
    if (reference == nullptr || FindChannel(CID_DRVSHF) == nullptr)
        reference = m_configuration->FindSensor(CID_ENGINE);
    // Without a reference that has a channel, nothing changes and false is returned.
    if (reference == nullptr || FindChannel(reference->m_sensorId) == nullptr)
        return false;
    // A channel whose last sample lies more than half a second past the reference's ran late.
    constexpr std::int64_t kLateMs = 500;
    const std::int64_t referenceEnd = reference->m_sampleState.cursorMs;
    // Example: a run length of 60000 ms with the reference ending at 58000 gives a shift of 2000.
    // A channel ending at 58600 gets it; one ending at 58400 keeps its current shift.
    const auto shift = static_cast<std::int32_t>(GetRunLength() - referenceEnd);
    ShiftLateChannels([&](const CSensorGeneric& sensor, std::int32_t current) {
        return sensor.m_sampleState.cursorMs - referenceEnd > kLateMs ? shift : current;
    });
    // This marks the repair only in memory; RepairTimeShift records it in the file.
    m_timeShiftRepaired = 1;
    return true;
}

bool CLgvRunlogixLogfile::RepairTimeShift()
{
    if (!ApplyTimeShiftRepair())
        return false;
    const SCanRecord record = SessionControlRecord(sscTIMESHIFTREPAIRED, 0);
    (void)AppendEdit(std::span(&record, 1), "Error %d updating logfile\n%s\n%s", "Runlogix Truncate Logfile Error");
    return true;
}

bool CLgvRunlogixLogfile::RestoreTimeShift()
{
    // Nothing is shifted back unless a repair is marked.
    if (m_timeShiftRepaired == 0)
        return true;
    // Every channel outside the skipped id range gets shift 0, not only the channels that were
    // late.
    ShiftLateChannels([](const CSensorGeneric& /*sensor*/, std::int32_t /*current*/) { return 0; });
    const SCanRecord record = SessionControlRecord(sscTIMESHIFTUNREPAIRED, 0);
    const bool remembered =
        AppendEdit(std::span(&record, 1), "Error %d updating logfile\n%s\n%s", "Runlogix Truncate Logfile Error");
    // The mark is cleared even when the record was not appended; the result tells whether the file
    // holds it.
    m_timeShiftRepaired = 0;
    return remembered;
}

SCanScanResult CLgvRunlogixLogfile::ScanCAN(CFile& file, EScanPass pass)
{
    // A previous pass's findings are cleared, so TellScanFindings reports only this pass.
    m_missingPackets = false;
    m_missingDetails.clear();
    m_hasSamples = false;
    m_samplePacketCount = 0;
    // Calibrations may have been edited since the last sample pass.
    for (SPacketRoute& route : m_routes)
        route.calibration.reset();
    // One loop per pass, so that each calls its handler directly.
    SCanScanResult result;
    switch (pass) {
    case EScanPass::Configuration:
        result = ScanCanRecords(file, GetPrompter(), [this](const SCanRecord& record) {
            ParseCANFirstPass(record);
            return EScanStep::Continue;
        });
        break;
    case EScanPass::Counting:
        result = ScanCanRecords(file, GetPrompter(), [this](const SCanRecord& record) {
            CountSamplePackets(record);
            return EScanStep::Continue;
        });
        break;
    case EScanPass::Samples:
        result = ScanCanRecords(file, GetPrompter(), [this](const SCanRecord& record) {
            ParseCANSecondPass(record);
            // A truncated recording is not read further than a tenth beyond its truncation point.
            const std::int64_t limit = GetTruncationPoint();
            // Example: with a truncation point of 10000 ms, the pass stops at the first record
            // that takes the run length past 11000, and the run length is cut back to 10000. A
            // point of 0 means no truncation.
            if (limit >= 1 && GetRunLength() > limit + limit / 10) {
                SetRunLength(GetTruncationPoint());
                return EScanStep::Stop;
            }
            return EScanStep::Continue;
        });
        // Samples still buffered are flushed after the pass, including a pass that stopped at
        // truncation.
        FlushSampleBuffers();
        break;
    }
    // Findings are told after each pass, whatever the scan result.
    TellScanFindings(pass);
    return result;
}

void CLgvRunlogixLogfile::TellScanFindings(EScanPass pass)
{
    CPrompter& prompter = GetPrompter();
    // NoteMissingPacket gathers details only under the same switch, so both messages show together
    // or not at all.
    if (m_missingPackets && GetEnvironment().switches.tellAboutMissingPackets != 0) {
        prompter.Message("Note that some data packet sequence numbers are missing from this logfile.\n"
                         "Please email this logfile to Kestronix Systems and mention this message.\n"
                         "Your data should still be in pretty good shape, however, so continue with what "
                         "you're doing!",
                         "Parsing CAN bus data...", EIcon::Warning);
        prompter.Message(m_missingDetails, "Parsing CAN bus data (DETAILS)...", EIcon::Warning);
    }
    // Only the configuration pass sets m_hasSamples through ParseCANFirstPass, so only it can warn
    // that a file holds no samples.
    if (pass == EScanPass::Configuration && !m_hasSamples) {
        prompter.Message("Please note that this file is a Calibration/Configuration file.\n"
                         "It is not an actual logfile recording and it contains no data.\n\n"
                         "In order to find your data, please open the previous or next logfile.\n\n"
                         "You can, however, use this file for Calibration/Configuration purposes.\n",
                         "Runlogix", EIcon::Warning);
    }
}

void CLgvRunlogixLogfile::ParseCANFirstPass(const SCanRecord& record)
{
    // A sample packet only marks the file as a recording and is not parsed further in this pass.
    if (IsSamplePacket(record.identifier)) {
        m_hasSamples = true;
        return;
    }
    switch (record.identifier) {
    case kIdProvideConfigurationMemory:
    case kIdSetConfigurationMemory:
        StoreConfigurationBytes(record);
        break;
    case kIdProvideConfigurationComplete:
    case kIdSetConfigurationComplete:
        (void)DecodeImage(*m_configuration, m_configuration->FindOrCreateModule(record.data[0]));
        break;
    case kIdRunNotes:
        StoreRunNotes(record);
        break;
    case kIdSessionControl:
        ApplySessionControl(record);
        break;
    default:
        break;
    }
}

void CLgvRunlogixLogfile::StoreConfigurationBytes(const SCanRecord& record)
{
    CModuleGeneric& module = m_configuration->FindOrCreateModule(record.data[0]);
    // Example: data 05 10 00 AA BB with length 5 stores the two bytes AA BB at index 16 of module
    // 5.
    const std::size_t index = ReadLE16(record.data, 1);
    // The length is capped at the data size, so a bad length can not read past the data.
    const std::size_t length = std::min<std::size_t>(record.length, SCanRecord::kDataSize);
    // A record of 3 bytes or fewer stores nothing.
    const std::size_t count = length > kConfigurationBytesOffset ? length - kConfigurationBytesOffset : 0;
    (void)module.StoreMemoryPacket(std::span(record.data).subspan(kConfigurationBytesOffset, count), index);
}

std::optional<RunNotesBlock> CLgvRunlogixLogfile::GetRunNotesBlock() const
{
    // Notes count only once their last byte has been stored.
    if (!m_runNotesComplete)
        return std::nullopt;
    return m_runNotes;
}

void CLgvRunlogixLogfile::GetRunTimes(CFile& /*file*/, SRunTimes& times)
{
    const std::optional<RunNotesBlock> block = GetRunNotesBlock();
    // Without complete notes, the times are a default SRunTimes.
    times = block ? ReadRunTimes(*block) : SRunTimes{};
}

void CLgvRunlogixLogfile::StoreRunNotes(const SCanRecord& record)
{
    // The offset is big-endian, as RunNotesRecords writes it.
    std::size_t offset = std::size_t{record.data[0]} << 8 | record.data[1];
    if (offset == 0)
        std::fill_n(m_runNotes.begin(), 4, std::uint8_t{0});
    // Stores up to three bytes, as many as the length allows beyond the two offset bytes, and
    // never past the end of the block.
    for (std::uint8_t i = 0; i < kRunNotesTextBytes && record.length > 2 + i && offset < kRunNotesSize; ++i)
        m_runNotes[offset++] = record.data[2 + i];
    // Only a record that fills the last byte completes the block: for a 3184-byte block, a record
    // at offset 3183 stores one byte and offset reaches 3184.
    if (offset == kRunNotesSize)
        m_runNotesComplete = true;
}

void CLgvRunlogixLogfile::ApplySessionControl(const SCanRecord& record)
{
    // The file is read in order, so the last record of each kind wins.
    switch (record.data[0]) {
    case sscZEROTIMEOFFSET:
        // The time in bytes 1 to 4 is read as signed.
        SetZeroOffset(SignedValueAt(record, 1));
        break;
    case sscTRUNCATE:
        SetTruncationPoint(SignedValueAt(record, 1));
        break;
    case sscRESTORETRUNCATE:
        SetTruncationPoint(0);
        break;
    case sscTIMESHIFTREPAIRED:
        m_timeShiftRepaired = 1;
        break;
    case sscTIMESHIFTUNREPAIRED:
        m_timeShiftRepaired = 0;
        break;
    default:
        break;
    }
}

void CLgvRunlogixLogfile::ParseCANSecondPass(const SCanRecord& record)
{
    // Every record is traced to the autodump, sample packets or not.
    m_autodump.Trace(record);
    if (!IsSamplePacket(record.identifier))
        return;
    // RouteOfPacket ensures the route has both a sensor and this pass's calibration before they
    // are dereferenced.
    const SPacketRoute& route = RouteOfPacket(SensorIdOf(record.identifier));
    CSensorSink sink(*this, *route.sensor);
    DecodeSamplePacket(record, *route.calibration, route.sensor->m_sampleState, sink);
}

CLgvRunlogixLogfile::SPacketRoute& CLgvRunlogixLogfile::RouteOfPacket(std::int32_t sensorId)
{
    // Routes are indexed by the id's low byte, so ids that differ only above it share a route.
    SPacketRoute& route = m_routes[static_cast<std::uint8_t>(sensorId)];
    // ScanCAN clears calibrations at each pass's start, so each sensor's first packet in a pass
    // rebuilds the route's calibration.
    if (route.calibration != nullptr)
        return route;
    if (route.sensor == nullptr)
        route.sensor = m_configuration->FindSensor(sensorId);
    // An id missing from the configuration gets a sensor created there, after the corruption
    // message.
    if (route.sensor == nullptr)
        route.sensor = &CreateUnknownSensor(sensorId);
    // Calibrations may have been edited since the last sample pass, so each pass makes its own.
    const CSensorGeneric& sensor = *route.sensor;
    // A sensor without a calibration gives the sample calibration a null pointer.
    route.calibration = std::make_unique<CSampleCalibration>(sensor.m_present ? &sensor.m_calib : nullptr);
    return route;
}

CSensorGeneric& CLgvRunlogixLogfile::CreateUnknownSensor(std::int32_t sensorId)
{
    // The corruption message shows once per logfile object.
    if (!m_corruptionReported) {
        m_corruptionReported = true;
        GetPrompter().Message("ERROR: The Calibration/Configuration in this logfile is CORRUPTED.\n"
                              "You can REPAIR this by opening (overlaying) a good second logfile\n"
                              "and then selecting menu option 'Configuration' then 'Repair...'",
                              "Runlogix ParseCANSecondPass Error", EIcon::Error);
    }
    return m_configuration->FindOrCreateSensor(sensorId);
}

void CLgvRunlogixLogfile::NoteMissingPacket(const CSensorGeneric& sensor, std::int32_t sequence, std::int32_t expected)
{
    m_missingPackets = true;
    if (GetEnvironment().switches.tellAboutMissingPackets != 0) {
        // One details line per gap is built: sensor id, sequence seen, sequence expected, sensor
        // cursor and run length.
        m_missingDetails +=
            Sprintf("ID=%ld,Seq=%d,Expect=%d;Cursor=%ldms,Max=%ldms\n", static_cast<long>(sensor.m_sensorId), sequence,
                    expected, static_cast<long>(sensor.m_sampleState.cursorMs), static_cast<long>(GetRunLength()));
    }
}

void CLgvRunlogixLogfile::CountSamplePackets(const SCanRecord& record)
{
    if (!IsSamplePacket(record.identifier))
        return;
    m_hasSamples = true;
    // The count stops growing at kMaxCountedSamplePackets.
    if (m_samplePacketCount < kMaxCountedSamplePackets)
        ++m_samplePacketCount;
}

void CLgvRunlogixLogfile::AddSensorSample(std::int32_t sensorId, CSensorGeneric& sensor)
{
    const SSampleParseState& state = sensor.m_sampleState;
    // The parse state's single sample is added, then the sensor's buffer is flushed at once.
    AddSensorSamples(sensorId, sensor, std::span(&state.sample, 1), state.isSwitch);
    if (CSpacedSampleBuffer* buffer = m_routes[static_cast<std::uint8_t>(sensorId)].buffer.get())
        buffer->Flush();
}

void CLgvRunlogixLogfile::FlushSampleBuffers()
{
    for (const SPacketRoute& route : m_routes) {
        if (route.buffer != nullptr)
            route.buffer->Flush();
    }
}

void CLgvRunlogixLogfile::AddSensorSamples(std::int32_t sensorId, CSensorGeneric& sensor,
                                           std::span<const std::int32_t> samples, bool isSwitch)
{
    SSampleParseState& state = sensor.m_sampleState;
    const std::int64_t interval = sensor.SampleIntervalMs();
    // Sample times are logfile units in 32 bits: a recording can not run past them.
    constexpr std::int64_t kLatest = std::numeric_limits<std::int32_t>::max();
    // A cursor already past the limit leaves no room, so nothing more is stored.
    const std::int64_t room = state.cursorMs > kLatest ? 0 : kLatest - state.cursorMs;
    std::size_t count = samples.size();
    // Dividing costs more than the rest of a packet's storing, so only a run that does not fit divides.
    if (interval > 0 && static_cast<std::int64_t>(count) * interval > room)
        count = static_cast<std::size_t>(room / interval);
    // When nothing fits, including an empty run, nothing is stored and no channel is made.
    if (count == 0)
        return;
    // The channel is built on the first samples, with the decoder's switch flag.
    if (!sensor.m_channelBuilt)
        CreateSensorChannel(sensor, isSwitch);
    // Samples start one interval after the cursor: cursor 1000, interval 10 and 5 samples put them
    // at 1010 to 1050 and leave the cursor at 1050.
    const std::int64_t firstCursor = state.cursorMs + interval;
    state.cursorMs += static_cast<std::int64_t>(count) * interval;
    if (state.cursorMs > GetRunLength())
        SetRunLength(static_cast<std::int32_t>(state.cursorMs));

    CSpacedSampleBuffer* buffer = m_routes[static_cast<std::uint8_t>(sensorId)].buffer.get();
    // A sensor whose channel was not made has no buffer; its cursor still advances, but its
    // samples are dropped.
    if (buffer == nullptr)
        return;
    // A switch stores its state, counted at time 0; an integer channel its value at the sample's time.
    const bool storesState = sensor.m_boolean;
    for (std::size_t done = 0; done < count;) {
        // Extend takes at most kCapacity samples, so a long run is stored in parts, each part
        // starting where the last ended.
        const std::size_t part = std::min(count - done, CSpacedSampleBuffer::kCapacity);
        const std::span<std::int32_t> stored =
            storesState
                ? buffer->Extend(part, 0, 0)
                : buffer->Extend(part, static_cast<int>(firstCursor + static_cast<std::int64_t>(done) * interval),
                                 static_cast<int>(interval));
        const std::span<const std::int32_t> taken = samples.subspan(done, part);
        if (storesState)
            std::ranges::transform(taken, stored.begin(), [](std::int32_t sample) { return sample != 0 ? 1 : 0; });
        else
            std::ranges::copy(taken, stored.begin());
        done += part;
    }
}

void CLgvRunlogixLogfile::CreateSensorChannel(CSensorGeneric& sensor, bool isSwitch)
{
    SRunlogixChannelSpec spec;
    spec.cid = sensor.m_sensorId;
    spec.kind = isSwitch ? SAMP_BOOL : SAMP_INT;
    spec.name = sensor.DisplayName();
    spec.recorded = true;
    spec.cidName = kCidUnknownName;
    spec.intervalMs = sensor.SampleIntervalMs();
    spec.decimals = sensor.m_calib.m_decimals;
    // This flag chooses the frequency channel class in CreateChannel.
    spec.frequency = (sensor.m_calib.m_flags & SCCF_FREQUENCY) != 0;
    if (isSwitch) {
        spec.label0 = StateText(sensor, 0);
        spec.label1 = StateText(sensor, 1);
        OrderSwitchLabels(spec.label0, spec.label1);
    }
    std::unique_ptr<CSpacedSampleBuffer>& buffer = m_routes[static_cast<std::uint8_t>(sensor.m_sensorId)].buffer;
    // A buffer left on this route is flushed into its old channel before it is dropped, so its
    // samples are kept.
    if (buffer != nullptr)
        buffer->Flush();
    buffer.reset();
    // Only a continuous channel gets a buffer.
    if (auto* channel = dynamic_cast<CLgvChannelContinuous*>(CreateChannel(spec)))
        buffer = std::make_unique<CSpacedSampleBuffer>(*channel);
    // These are set even when no channel was made, and m_channelBuilt stops a second build.
    sensor.m_boolean = isSwitch;
    sensor.m_channelBuilt = true;
}

void CLgvRunlogixLogfile::CreateConfiguredChannels()
{
    for (CSensorGeneric& sensor : m_configuration->Sensors()) {
        if (sensor.m_channelBuilt)
            continue;
        // A sensor without samples takes its switch kind from its configuration.
        sensor.m_sampleState.isSwitch = sensor.m_config.IsBoolean();
        CreateSensorChannel(sensor, sensor.m_sampleState.isSwitch);
    }
}

CLgvChannel* CLgvRunlogixLogfile::CreateChannel(const SRunlogixChannelSpec& spec)
{
    // A disabled spec gives null, which every caller must handle.
    if (!spec.enabled)
        return nullptr;
    // kCidUnknownName means the name is looked up from the cid.
    const std::string cidName(spec.cidName == kCidUnknownName ? RunlogixCidName(spec.cid) : spec.cidName);
    const std::string typeKey(GetTypeKey());
    std::unique_ptr<CLgvChannel> channel;
    switch (spec.kind) {
    case SAMP_INT: {
        std::unique_ptr<CLgvChannelRunlogixIntVarRate> made;
        if (spec.frequency)
            made = std::make_unique<CLgvChannelRunlogixFreqVarRate>(spec.cid, SAMP_INT, spec.name, typeKey, *this, true,
                                                                    spec.recorded, spec.reserved, cidName, 1.0);
        else
            made = std::make_unique<CLgvChannelRunlogixIntVarRate>(spec.cid, SAMP_INT, spec.name, typeKey, *this, true,
                                                                   spec.recorded, spec.reserved, cidName);
        // The divisor is the spec's sample interval.
        made->SetDivisor(spec.intervalMs);
        made->SetDecimals(spec.decimals);
        channel = std::move(made);
        break;
    }
    case SAMP_BOOL: {
        auto made = std::make_unique<CLgvChannelRunlogixBoolVarRate>(spec.cid, SAMP_BOOL, spec.name, typeKey, *this,
                                                                     true, spec.recorded, spec.reserved, cidName);
        made->SetDivisor(spec.intervalMs);
        made->SetStateLabels(spec.label0, spec.label1);
        channel = std::move(made);
        break;
    }
    case SAMP_TIME: {
        auto made = std::make_unique<CLgvChannelTime>(spec.cid, SAMP_TIME, spec.name, typeKey, *this, true,
                                                      spec.recorded, spec.reserved, cidName);
        made->SetPattern(kTimePattern);
        channel = std::move(made);
        break;
    }
    default:
        return nullptr;
    }
    auto& channels = Channels();
    // Channels stay sorted by cid, and a new one goes after any with the same cid: cids 1, 5, 9
    // plus a new 5 give 1, 5, new 5, 9.
    const auto position = std::find_if(channels.begin(), channels.end(),
                                       [&spec](const auto& existing) { return existing->GetCid() > spec.cid; });
    return channels.insert(position, std::move(channel))->get();
}

void CLgvRunlogixLogfile::StartAutodump(const CFile& file)
{
    (void)m_autodump.Create(file.Path(), GetPrompter());
}

void CLgvRunlogixLogfile::FinishAutodump()
{
    // The completion message shows only when a dump was open; closing errors are left to Close.
    if (!m_autodump.IsOpen())
        return;
    (void)m_autodump.Close(GetPrompter());
    GetPrompter().Message("Autodump Complete.\n\nTo turn off autodump, set autodump=0 in Runlogix.ini .",
                          "OnOpenSession", EIcon::Information);
}

} // namespace rlx
