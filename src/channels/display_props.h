#pragma once

#include <cstdint>
#include <string>

namespace rlx {

class CLgvChannel;
struct CLgvEnvironment;

// How one channel of one logfile type is drawn and filtered; kept in the settings file as one line
// under the channel's name in the section "graphs,timegraph,<type key>".
struct CChannelDisplayProps {
    int zone = 6;
    int subzonetop = 0;
    int subzonebottom = 0;
    std::uint32_t color = 0; // 0xRRGGBB
    int style = 0;
    int width = 0;
    bool drawenable = true;
    std::uint32_t colorifblackbackground = 0; // 0xRRGGBB
    int filter = 0;
    bool filterdisable = true;
    std::string filterparm;

    bool operator==(const CChannelDisplayProps&) const = default;
};

// Reads the channel's record (defaults, and a message when it has none) and applies it to the
// channel. A null channel gets the defaults only.
void GetChannelProperties(CChannelDisplayProps& record, CLgvChannel* channel, CLgvEnvironment& env);

// Stores the record when it differs from the stored one and applies it to the channel. 2 when the
// change needs the graphs rebuilt, 1 when a redraw will do, 0 when nothing changed.
int SetChannelProperties(const CChannelDisplayProps& record, CLgvChannel& channel, CLgvEnvironment& env);

// Sets the channel's draw flag, filter switch, filter kind and parameter text, and the filter
// numbers parsed from that text.
void ApplyChannelProperties(const CChannelDisplayProps& record, CLgvChannel& channel);

} // namespace rlx
