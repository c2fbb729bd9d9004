#pragma once

#include "channels/channel_bool.h"
#include "channels/channel_int.h"
#include "channels/channel_time.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace rlx::test {

// A display record that draws the channel and shows its raw samples.
inline constexpr const char* kPlainRecord = "zone=1,subzonetop=100,subzonebottom=0,color=0,colorifblackbackground=0,"
                                            "style=0,width=1,drawenable=1,filter=0,filterdisable=1,filterparm=";

// Channels of a scripted Runlogix-keyed logfile whose settings file holds the display records the
// tests name, so that building a channel says nothing unless a test wants it to.
class ChannelTest : public ::testing::Test {
protected:
    ChannelTest() { WriteRecords(std::string("Channel=") + kPlainRecord + "\n"); }

    // Replaces the display records of the section "graphs,timegraph,runlogix".
    void WriteRecords(const std::string& lines)
    {
        environment.folder.Write("Runlogix.ini", "[graphs,timegraph,runlogix]\n" + lines);
    }

    // A channel of class T named name; extra are the arguments after the key (super-sampling flag,
    // pulses per revolution).
    template <class T, class... TExtra>
    std::unique_ptr<T> MakeNamed(std::string name, std::int32_t cid, TExtra... extra)
    {
        return std::make_unique<T>(cid, SampleTypeOf<T>(), std::move(name), "runlogix", logfile, true, true, 0,
                                   "CID_TEST", extra...);
    }
    // The same, named "Channel".
    template <class T, class... TExtra> std::unique_ptr<T> Make(std::int32_t cid, TExtra... extra)
    {
        return MakeNamed<T>("Channel", cid, extra...);
    }

    // Fills the raw array with values[s] at storage index s.
    static void AddRaw(CLgvChannelContinuous& channel, std::initializer_list<std::int32_t> values)
    {
        int index = 0;
        for (const std::int32_t value : values)
            channel.AddSample(value, false, index++);
    }

    SLogfileEnvironment environment;
    CScriptedLogfile logfile{nullptr, environment.env};

private:
    template <class T> static std::int32_t SampleTypeOf()
    {
        if constexpr (std::is_base_of_v<CLgvChannelBool, T>)
            return SAMP_BOOL;
        else if constexpr (std::is_base_of_v<CLgvChannelTime, T>)
            return SAMP_TIME;
        else
            return SAMP_INT;
    }
};

} // namespace rlx::test
