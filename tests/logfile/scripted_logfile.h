#pragma once

#include "channels/channel_int.h"
#include "core/app_config.h"
#include "core/cid.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "logfile/doc_link.h"
#include "logfile/logfile.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rlx::test {

// What a logfile under test talks to: a recording prompter and a settings file nobody reads.
struct SLogfileEnvironment {
    CTempFolder folder;
    CRecordingPrompter prompter;
    CIniFile settings{folder.File("Runlogix.ini")};
    CLgvSwitches switches;
    CLgvEnvironment env{prompter, settings, switches};
};

// Records what a logfile tells its document; marks the logfiles it is given as background, as the
// application does for every open logfile.
class CFakeDocument final : public CLgvDocLink {
public:
    struct SRegistered {
        std::int32_t cid;
        std::string shortTitle;
    };

    void OnSessionOpen() override { ++sessionOpenCount; }
    void PostCloseDocument() override { ++closePostedCount; }
    void PostReopenAllLogfiles() override { ++reopenAllPostedCount; }
    void MarkAllLogfilesBackground() override
    {
        for (CLgvLogfile* logfile : openLogfiles)
            logfile->MarkBackground();
    }
    std::string GetPath() const override { return path; }
    std::string GetTitle() const override { return title; }
    void RegisterChannel(CLgvChannel& channel, std::string_view shortTitle) override
    {
        registered.push_back({channel.GetCid(), std::string(shortTitle)});
    }

    int sessionOpenCount = 0;
    int closePostedCount = 0;
    int reopenAllPostedCount = 0;
    std::vector<CLgvLogfile*> openLogfiles;
    std::string path = "/data/Run 7 - test.log";
    std::string title = "Run 7 - test.log";
    std::vector<SRegistered> registered;
};

// A logfile type whose sessions open or fail as the test says, and whose protected state the
// test can set.
class CScriptedLogfile : public CLgvLogfile {
public:
    using CLgvLogfile::CLgvLogfile;
    using CLgvLogfile::RegisterChannel;
    using CLgvLogfile::SetCurrentSession;
    using CLgvLogfile::SetPrinterPage;
    using CLgvLogfile::SetRunLength;
    using CLgvLogfile::SetTimeScale;
    using CLgvLogfile::SetTruncationPoint;
    using CLgvLogfile::SetZeroOffset;

    void CountSessions(CFile& /*file*/) override { SetSessionCount(sessionsInFile); }
    std::int32_t OnOpenSession(CFile& /*file*/, std::int32_t session) override
    {
        attempts.push_back(session);
        if (onOpenSession)
            onOpenSession(*this);
        return failingSessions.contains(session) ? 0 : session;
    }
    bool OnOpenLogfile(const LogfileHeader& header, CFile& /*file*/) override
    {
        seenHeader = header;
        return openLogfileSucceeds;
    }

    // An integer channel of this logfile, recorded and present.
    std::unique_ptr<CLgvChannel> MakeChannel(std::int32_t cid, std::string name)
    {
        return std::make_unique<CLgvChannelInt>(cid, SAMP_INT, std::move(name), std::string(GetTypeKey()), *this, true,
                                                true, 0, std::string(kCidUnknownName));
    }
    void AddChannel(std::int32_t cid, std::string name) { Channels().push_back(MakeChannel(cid, std::move(name))); }

    std::int32_t sessionsInFile = 0;
    std::set<std::int32_t> failingSessions;
    std::vector<std::int32_t> attempts;
    std::function<void(CScriptedLogfile&)> onOpenSession;
    bool openLogfileSucceeds = true;
    LogfileHeader seenHeader{};
};

} // namespace rlx::test
