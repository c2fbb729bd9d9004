/*
 * Tests loading, evaluating and saving user-calculated channels defined in the [calc,runlogix]
 * section of Runlogix.ini. CUserTestLogfile supplies a four-sample run whose engine channel serves
 * as the source. Its Create method is the factory through which the list adds each user channel to
 * the run. Each test writes definitions and calls Load, then may call EvaluateAll, which converts
 * each source sample through the definition's table into the user channel. Loading also leaves a
 * sensor per id in the shared configuration, with the table as its calibration, and saving reads
 * that sensor back.
 */
#include "channels/user_channels.h"

#include "channels/channel_int.h"
#include "config/calibration.h"
#include "config/runlogix_configuration.h"
#include "core/cid.h"
#include "core/ticks.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rlx {
namespace {

// A run of four samples with an engine channel named "Engine"; user channels are made as integer channels
// of the run, as the Runlogix channel factory makes them.
class CUserTestLogfile final : public test::CScriptedLogfile {
public:
    explicit CUserTestLogfile(CLgvEnvironment& env) : CScriptedLogfile(nullptr, env)
    {
        (void)SetTimeScale(kRunlogixTimeScale);
        // Run length 3 gives base indexes 0 to 3, one per engine sample below.
        SetRunLength(3);
        auto engine = std::make_unique<CLgvChannelInt>(CID_ENGINE, SAMP_INT, "Engine", std::string(GetTypeKey()), *this,
                                                       true, true, 0, std::string(kCidUnknownName));
        int index = 0;
        // The raw values are 10,000 per RPM, and the user channels' expected samples use the same
        // 10,000 raw units per displayed unit.
        for (const std::int32_t rpm : {50'000'000, -10'000'000, 0, 100'000'000}) // 5000, -1000, 0, 10000 RPM
            engine->AddSample(rpm, false, index++);
        Channels().push_back(std::move(engine));
    }

    // Factory passed to Load: builds an integer channel with the given id, name, key and decimals
    // and appends it to the run. It returns the pointer held in Channels(), since the unique_ptr
    // itself was moved there.
    CLgvChannelContinuous* Create(std::int32_t id, const std::string& name, const std::string& key,
                                  std::int32_t decimals)
    {
        auto channel =
            std::make_unique<CLgvChannelInt>(id, SAMP_INT, name, std::string(GetTypeKey()), *this, true, false, 0, key);
        channel->SetDecimals(decimals);
        Channels().push_back(std::move(channel));
        return dynamic_cast<CLgvChannelContinuous*>(Channels().back().get());
    }
};

class UserChannelsTest : public ::testing::Test {
protected:
    // Replaces the whole file on each call, under the section that loading reads.
    void Definitions(const std::string& lines) { env.folder.Write("Runlogix.ini", "[calc,runlogix]\n" + lines); }
    void Load()
    {
        list.Load(logfile, configuration,
                  [this](std::int32_t id, const std::string& name, const std::string& key, std::int32_t decimals) {
                      return logfile.Create(id, name, key, decimals);
                  });
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CUserChannel& channel : list.Channels())
            names.push_back(channel.m_name);
        return names;
    }
    std::vector<std::int32_t> Samples(std::int32_t cid) const
    {
        auto& channel = dynamic_cast<CLgvChannelContinuous&>(*logfile.FindChannel(cid));
        std::vector<std::int32_t> samples;
        // The range 0 to 1000 reaches past the four-sample run, so every stored raw value is
        // collected in block order.
        channel.ForEachRawBlock(0, 1000, [&samples](int /*first*/, std::span<const std::int32_t> block) {
            samples.insert(samples.end(), block.begin(), block.end());
        });
        return samples;
    }

    test::SLogfileEnvironment env;
    CUserTestLogfile logfile{env.env};
    CRunlogixConfiguration configuration;
    CUserChannelList list;
};

TEST_F(UserChannelsTest, LoadingStopsAtTheFirstMissingKey)
{
    Definitions("calc1=name=Oil_Temp,cidvalue=2000,decimals=1,units=psi,table=0;0;10000;100;,formula=\"Engine\"\n"
                "calc2=name=Water,cidvalue=2001,decimals=2,units=F,table=0;0;,formula=\"Engine\"\n"
                "calc4=name=Fuel,cidvalue=2003,decimals=0,units=psi,table=0;0;,formula=\"Engine\"\n");
    // calc3 is absent, so calc4 is never read even though it is valid.
    Load();

    // The name is cut at the underscore: Oil_Temp loads as Oil, and its key becomes CID_USER_OIL.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Oil", "Water"}));
    const CUserChannel& oil = list.Channels().front();
    EXPECT_EQ(oil.m_id, 2000);
    EXPECT_EQ(oil.m_key, "CID_USER_OIL");
    EXPECT_EQ(oil.m_source, "Engine");
    EXPECT_EQ(oil.m_decimals, 1);
    EXPECT_EQ(oil.m_units, "psi");
    EXPECT_EQ(oil.m_logfile, &logfile);
    ASSERT_EQ(oil.m_channel, logfile.FindChannel(2000));
    EXPECT_EQ(oil.m_channel->GetName(), "Oil");
    EXPECT_EQ(oil.m_channel->GetKey(), "CID_USER_OIL");
    EXPECT_TRUE(oil.m_channel->IsPresent());
    EXPECT_FALSE(oil.m_channel->IsRecorded());
    // The table is the calibration of the id's configuration sensor.
    ASSERT_EQ(oil.m_sensor, configuration.FindSensor(2000));
    const CS_CALIB& calib = oil.m_sensor->m_calib;
    EXPECT_EQ(calib.m_name, "Oil");
    EXPECT_EQ(calib.m_units, "psi");
    EXPECT_EQ(calib.m_decimals, 1);
    EXPECT_EQ(calib.DisplayFormat(), "%.1f");
    // The flat list 0;0;10000;100; is read as input and output pairs, giving the points (0, 0) and
    // (10000, 100).
    EXPECT_EQ(calib.m_entries, (std::vector<CS_CALIB_ENTRY>{{0.0f, 0.0f, {}}, {10000.0f, 100.0f, {}}}));
}

TEST_F(UserChannelsTest, EverySourceSampleGoesThroughTheTable)
{
    // -10000 to 10000 RPM read as -100 to 100; the source is named in other letter case.
    Definitions("calc1=name=Scaled,cidvalue=2000,decimals=1,units=%,table=-10000;-100;10000;100;,"
                "formula=\"ENGINE\"\n");
    Load();
    list.EvaluateAll(logfile, configuration);

    // -1000 RPM stays negative: -10.
    EXPECT_EQ(Samples(2000), (std::vector<std::int32_t>{500'000, -100'000, 0, 1'000'000}));
    const CLgvChannel& channel = *logfile.FindChannel(2000);
    EXPECT_EQ(channel.GetFilteredMin(), -100'000);
    EXPECT_EQ(channel.GetFilteredMax(), 1'000'000);
    EXPECT_EQ(env.prompter.StatusLines(), (std::vector<std::string>{"Processing User Calculated Channels (0%)",
                                                                    "Processing User Calculated Channels (100%)"}));
}

TEST_F(UserChannelsTest, MissingSourceGivesAFlatLineAtTheValueOfZero)
{
    // The table maps 0 to 20, so the zero reading of the missing source gives 20 at every index,
    // stored as 200,000.
    Definitions("calc1=name=Lost,cidvalue=2000,decimals=0,units=psi,table=0;20;100;40;,formula=\"Nothing\"\n");
    Load();
    list.EvaluateAll(logfile, configuration);

    EXPECT_EQ(Samples(2000), (std::vector<std::int32_t>{200'000, 200'000, 200'000, 200'000}));
}

TEST_F(UserChannelsTest, UnusableDefinitionsAreSkipped)
{
    // Skipped: a missing name, a missing, zero or negative id, an id the run already uses, a
    // repeated id, and a line with no fields. Rows with unreadable or absent fields are still
    // kept.
    Definitions("calc1=name=Good,cidvalue=2000,decimals=2,units=V,table=0;0;10000;5;,formula=\"Engine\"\n"
                "calc2=cidvalue=2001,decimals=1,units=psi,table=0;0;,formula=\"Engine\"\n" // no name
                "calc3=name=NoId,decimals=1,units=psi,table=0;0;,formula=\"Engine\"\n"
                "calc4=name=Zero,cidvalue=0,table=0;0;,formula=\"Engine\"\n"
                "calc5=name=Negative,cidvalue=-5,table=0;0;,formula=\"Engine\"\n"
                "calc6=name=Taken,cidvalue=11,table=0;0;,formula=\"Engine\"\n" // the engine's id
                "calc7=name=Twin,cidvalue=2000,table=0;0;,formula=\"Engine\"\n"
                "calc8=!!!\n"
                "calc9=name=Garbage,cidvalue=2002,decimals=99,units=x,table=abc;def;ghi,formula=\"Engine\"\n"
                "calc10=name=Bare,cidvalue=2003\n");
    Load();
    list.EvaluateAll(logfile, configuration);

    EXPECT_EQ(Names(), (std::vector<std::string>{"Good", "Garbage", "Bare"}));
    EXPECT_EQ(logfile.FindChannel(11)->GetName(), "Engine");
    // The engine plus the three kept user channels; skipped rows create no channel.
    EXPECT_EQ(logfile.GetChannels().size(), 4u);
    // A table that does not read as numbers gives one point (0, 0): every reading converts to 0.
    EXPECT_EQ(Samples(2002), (std::vector<std::int32_t>{0, 0, 0, 0}));
    // An absent decimals gives 0 (Bare), while 99 is limited to kMaxDecimals (Garbage).
    EXPECT_EQ(list.Channels().back().m_decimals, 0);
    EXPECT_EQ(std::next(list.Channels().begin())->m_decimals, kMaxDecimals);
    // Without table and source: no points, the reading passes unchanged, and there is no reading.
    EXPECT_EQ(Samples(2003), (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(UserChannelsTest, AtMost199DefinitionsAreRead)
{
    std::string lines;
    // Ids 2001 to 2200 are all free and valid, so only the count limit can stop the reading.
    for (int n = 1; n <= 200; ++n)
        lines += "calc" + std::to_string(n) + "=name=C" + std::to_string(n) + ",cidvalue=" + std::to_string(2000 + n) +
                 ",table=0;0;,formula=\"Engine\"\n";
    Definitions(lines);
    Load();

    EXPECT_EQ(list.Channels().size(), 199u);
    EXPECT_EQ(list.Channels().back().m_name, "C199");
}

TEST_F(UserChannelsTest, SavingWritesTheDefinitionBack)
{
    const std::string definition =
        "name=Oil,cidvalue=2000,decimals=1,units=psi,table=0;-9992;\"Cold\";100;50;,formula=\"Engine\"";
    Definitions("calc1=" + definition + "\n");
    Load();
    ASSERT_EQ(list.Channels().size(), 1u);

    // Saves under slot calc3 rather than the calc1 it was loaded from, so the slot number alone
    // chooses the key.
    ASSERT_TRUE(SaveUserChannelDefinition(3, list.Channels().front(), configuration, env.settings, env.prompter));
    // The written text equals the loaded definition character for character, including the quoted
    // table entry.
    EXPECT_EQ(env.settings.GetString("calc,runlogix", "calc3", ""), definition);

    // Without the sensor of its id there is nothing to write.
    CUserChannel orphan = list.Channels().front();
    // No sensor in the configuration has id 2999, so the copy has nothing to save.
    orphan.m_id = 2999;
    EXPECT_FALSE(SaveUserChannelDefinition(4, orphan, configuration, env.settings, env.prompter));
    // Getting the default back shows that no calc4 key was written.
    EXPECT_EQ(env.settings.GetString("calc,runlogix", "calc4", "absent"), "absent");
}

} // namespace
} // namespace rlx
