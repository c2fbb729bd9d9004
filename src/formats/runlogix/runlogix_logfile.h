#pragma once

#include "channels/display_props.h"
#include "channels/user_channels.h"
#include "config/runlogix_configuration.h"
#include "formats/runlogix/autodump.h"
#include "formats/runlogix/can_record.h"
#include "formats/runlogix/can_scan.h"
#include "formats/runlogix/config_file.h"
#include "formats/runlogix/run_notes.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace rlx {

class CClock;
class CLgvChannelContinuous;
class CSampleCalibration;
class CSpacedSampleBuffer;

// The passes over a Runlogix logfile.
enum class EScanPass {
    Configuration = 0, // module images, run notes, zero time and truncation
    Samples = 1,       // sample packets into channels
    Counting = 2,      // how many sample packets there are
};

// What CreateChannel makes: the channel's identity, kind and the sensor settings it shows with.
struct SRunlogixChannelSpec {
    std::int32_t cid = 0;
    std::int32_t kind = 0; // SAMP_INT, SAMP_BOOL or SAMP_TIME
    std::string name;
    bool enabled = true;
    bool recorded = false; // gets the post-load filters
    std::int32_t reserved = 0;
    std::string cidName;
    std::int32_t intervalMs = 1;
    std::int32_t decimals = 0;
    std::string label0 = "0";
    std::string label1 = "1";
    bool frequency = false;
};

// A logfile of the current hardware: the CAN packets one recording put on the bus, and the records this
// program appended (run notes, zero time, truncation). It always holds exactly one run. Every opening
// reads the whole file: a configuration pass for the module images and the control records, then a sample
// pass that decodes the packets into channels.
class CLgvRunlogixLogfile : public CLgvLogfile,
                            public CSensorPlacementSource,
                            public CLgvTimeShiftRepair,
                            public CLgvRunNotesEditor,
                            public CLgvConfigurationHolder {
public:
    static constexpr std::int64_t kTimeScale = 12000; // 1 ms per logfile unit
    static constexpr std::int32_t kMaxCountedSamplePackets = 65000;
    static constexpr std::string_view kTimePattern = "%.0d%01d:%02d.%01d%01d%01d%.0d";

    CLgvRunlogixLogfile(CLgvDocLink* document, CLgvEnvironment& env);
    ~CLgvRunlogixLogfile() override;

    [[nodiscard]] bool IsWritableAddress(std::int32_t address) const override;
    [[nodiscard]] std::int32_t GetTypeCode() const override;
    [[nodiscard]] std::string_view GetTypeKey() const override;
    [[nodiscard]] std::int32_t OpenRun(CFile& file) override;
    void CountSessions(CFile& file) override;
    [[nodiscard]] CLgvChannel* FindTimeChannel() const override;
    [[nodiscard]] std::int32_t OnOpenSession(CFile& file, std::int32_t session) override;
    [[nodiscard]] bool OnOpenLogfile(const LogfileHeader& header, CFile& file) override;
    void CloseSession() override;
    // A Runlogix file is one run: it is deleted by deleting the file, so this only says so and closes.
    [[nodiscard]] std::int32_t DeleteSession(CFile& file, std::int32_t session) override;

    [[nodiscard]] CLgvTimeShiftRepair* GetTimeShiftRepair() override { return this; }
    [[nodiscard]] CLgvRunNotesEditor* GetRunNotesEditor() override { return this; }
    [[nodiscard]] CLgvConfigurationHolder* GetConfigurationHolder() override { return this; }
    [[nodiscard]] const CSensorPlacementSource* GetSensorPlacement() const override { return this; }

    // Where the sensor that recorded a channel puts it in the graphs, from the sensor library.
    [[nodiscard]] std::optional<SSensorPlacement> FindSensorPlacement(const CLgvChannel& channel) const override;

    // One pass over the whole file; what it finds is kept in this object. How the pass ended: a file
    // error, already told, ends it early.
    [[nodiscard]] SCanScanResult ScanCAN(CFile& file, EScanPass pass);
    // The check before a session is decoded: runs the configuration pass unless the file is marked as
    // prepared. False when the session can not be decoded.
    [[nodiscard]] bool MakeLegacyCompatible(CFile& file);

    // The edits: each appends its records at the end of the logfile, which the configuration pass
    // applies the next time the file is read (the last record of each kind wins).
    [[nodiscard]] bool SetZero(std::int64_t cursorTicks) override;
    [[nodiscard]] bool Truncate(std::int64_t cursorTicks) override;
    [[nodiscard]] bool RestoreTruncated() override;
    [[nodiscard]] bool WriteRunNotes(CFile& file, const RunNotesBlock& block) override;
    [[nodiscard]] bool ApplyTimeShiftRepair() override;
    [[nodiscard]] bool RepairTimeShift() override;
    [[nodiscard]] bool RestoreTimeShift() override;
    // Called on the good logfile: appends its configuration to the target's file, whose next opening
    // decodes it over the corrupted one. Tells the user how it went.
    [[nodiscard]] bool RepairConfiguration(CLgvLogfile& target, CLgvDocLink& targetDocument) override;
    // Writes this logfile's configuration records (or the factory-reset record): a new file at path, the
    // open logfile itself (path unused) or the end of the existing file at path. The clock is read only
    // for a new file, and only when the user wants the hardware clock set. False after the message.
    [[nodiscard]] bool WriteConfigurationFile(EConfigWriteMode mode, const std::string& path, bool factoryReset,
                                              const CClock& clock);
    // The run notes for a printed graph, after the page header; nothing without a complete block.
    void PrintRunNotes(CPrintContext& context) override;

    // The handlers of the three passes.
    void ParseCANFirstPass(const SCanRecord& record);
    void ParseCANSecondPass(const SCanRecord& record);
    void CountSamplePackets(const SCanRecord& record);

    // Appends the sensor's current value to its channel, creating the channel with its first sample.
    void AddSensorSample(std::int32_t sensorId, CSensorGeneric& sensor);
    // Inserts the channel in CID order; null when it is not enabled or of no known kind.
    CLgvChannel* CreateChannel(const SRunlogixChannelSpec& spec);
    // Channels for the configured sensors that sent no sample.
    void CreateConfiguredChannels();
    // The derived channels, empty and in their order, after the sample pass; the post-load step fills them.
    void CreateDerivedChannels();
    // Fills the user calculated channels, last of the post-load step.
    void RecalculateUserChannels() override;

    const CRunlogixConfiguration& GetConfiguration() const { return *m_configuration; }
    const CUserChannelList& GetUserChannels() const { return m_userChannels; }
    CRunlogixConfiguration& Configuration() override { return *m_configuration; }
    [[nodiscard]] bool StoreConfiguration() override;
    const RunNotesBlock& GetRunNotes() const { return m_runNotes; }
    [[nodiscard]] std::optional<RunNotesBlock> GetRunNotesBlock() const override;
    // The timing slip of the run notes; all 0 without a complete block.
    void GetRunTimes(CFile& file, SRunTimes& times) override;
    bool IsRunNotesComplete() const { return m_runNotesComplete; }
    [[nodiscard]] bool IsTimeShiftRepaired() const override { return m_timeShiftRepaired != 0; }
    bool HasSamples() const { return m_hasSamples; }
    bool HasMissingPackets() const { return m_missingPackets; }
    const std::string& GetMissingPacketDetails() const { return m_missingDetails; }
    std::int32_t GetSamplePacketCount() const { return m_samplePacketCount; }

private:
    // Appends records to the logfile's file, opened for this one edit; on failure the file gets its old
    // length back and the message (format with error number, system text, path) is shown.
    [[nodiscard]] bool AppendEdit(std::span<const SCanRecord> records, const char* errorFormat, const char* caption);
    // AppendEdit for an edit that changes what every view of the run shows, which then opens again.
    [[nodiscard]] bool AppendEditAndReopen(std::span<const SCanRecord> records, const char* caption);
    // Appends at the end of an open file, after ending a record its end cuts off, and pushes the records
    // to the disk; false leaves the file as it was.
    [[nodiscard]] bool AppendRecords(CFile& file, std::span<const SCanRecord> records);
    // Sets the time shift of every channel whose sensor is not one of the shafts and switches (ids 10
    // to 15) that the repair measures against.
    template <class TShiftOf> void ShiftLateChannels(TShiftOf shiftOf);
    // Deletes the channels of the open run, and with them every sensor's way to its channel.
    void DeleteChannels();
    class CSensorSink;

    void StoreConfigurationBytes(const SCanRecord& record);
    void StoreRunNotes(const SCanRecord& record);
    void ApplySessionControl(const SCanRecord& record);
    // What the sample pass keeps at each packet sensor id (ids are one byte), together so that a packet
    // finds all of it at once.
    struct SPacketRoute {
        // The sensor the id names, once a packet named it; sensors are never removed, so it stays valid.
        CSensorGeneric* sensor = nullptr;
        // The sensor's calibration for the sample pass under way, made ready at its first packet.
        std::unique_ptr<CSampleCalibration> calibration;
        // The sensor's channel with the samples gathered for it, so that a channel is filled many
        // packets' worth at a time.
        std::unique_ptr<CSpacedSampleBuffer> buffer;
    };

    // The route of a sample packet's sensor id, with its sensor (created with a one-time warning when the
    // configuration lacks it) and its calibration.
    SPacketRoute& RouteOfPacket(std::int32_t sensorId);
    // A sensor for an id the configuration lacks, with the one-time warning that the configuration is corrupted.
    CSensorGeneric& CreateUnknownSensor(std::int32_t sensorId);
    void NoteMissingPacket(const CSensorGeneric& sensor, std::int32_t sequence, std::int32_t expected);
    void CreateSensorChannel(CSensorGeneric& sensor, bool isSwitch);
    // Stores the samples gathered for every channel, which may be read from then on.
    void FlushSampleBuffers();
    // Appends samples of one kind to the sensor's channel, creating the channel with the first.
    void AddSensorSamples(std::int32_t sensorId, CSensorGeneric& sensor, std::span<const std::int32_t> samples,
                          bool isSwitch);
    void TellScanFindings(EScanPass pass);
    void StartAutodump(const CFile& file);
    void FinishAutodump();

    std::unique_ptr<CRunlogixConfiguration> m_configuration;
    RunNotesBlock m_runNotes{};
    bool m_runNotesComplete = false;
    std::uint8_t m_timeShiftRepaired = 0;
    bool m_corruptionReported = false;
    bool m_missingPackets = false;
    std::string m_missingDetails;
    bool m_hasSamples = false;
    std::int32_t m_samplePacketCount = 0;
    CAutodump m_autodump;
    CUserChannelList m_userChannels;
    std::array<SPacketRoute, 256> m_routes;
};

} // namespace rlx
