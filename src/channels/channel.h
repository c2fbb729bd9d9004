#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace rlx {

// One signal of the open run: a recorded sensor, a derived quantity or the time axis.
class CLgvChannel {
public:
    CLgvChannel(std::int32_t cid, std::string cidName, std::string label)
        : m_cid(cid), m_label(std::move(label)), m_cidName(std::move(cidName))
    {
    }
    virtual ~CLgvChannel() = default;
    CLgvChannel(const CLgvChannel&) = delete;
    CLgvChannel& operator=(const CLgvChannel&) = delete;

    std::int32_t GetCid() const { return m_cid; }
    // The display name ("Engine RPM"), shown in titles, messages and export headers.
    const std::string& GetLabel() const { return m_label; }
    // The CID as text ("CID_ENGINE"), the channel's key where channels are looked up by name.
    const std::string& GetCidName() const { return m_cidName; }
    void SetCidName(std::string cidName) { m_cidName = std::move(cidName); }

private:
    std::int32_t m_cid;
    std::string m_label;
    std::string m_cidName;
};

} // namespace rlx
