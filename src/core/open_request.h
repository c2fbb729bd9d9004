#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rlx {

// Which run a requested logfile opens with.
enum class EOpenMode : int {
    OpenRun = 0,
    FirstRun = 1,
    NextRun = 2,
    PreviousRun = 3,
    LastRun = 4,
    OpenRunAsked = 5,
    ThisRun = 6,
};

// A pending request to open a logfile, consumed by the document when its logfile opens.
struct SOpenRequest {
    EOpenMode mode = EOpenMode::LastRun;
    int session = 0;
    std::string path;
    bool keepActiveDocument = false;
    // The time pane's view to restore, in ticks; all zero when none was saved.
    std::int64_t viewStart = 0;
    std::int64_t viewWidth = 0;
    std::int64_t cursor = 0;

    bool HasSavedView() const { return viewStart != 0 || viewWidth != 0 || cursor != 0; }
};

// The requests form a stack: a new request goes on top and the document always takes the newest.
class COpenRequestStack {
public:
    void Push(SOpenRequest request) { m_requests.push_back(std::move(request)); }
    bool Empty() const { return m_requests.empty(); }
    const SOpenRequest* Top() const { return m_requests.empty() ? nullptr : &m_requests.back(); }

    // Takes the top request off; tells whether more remain below it.
    struct STaken {
        std::optional<SOpenRequest> request;
        bool moreRemain = false;
    };
    STaken Pop()
    {
        STaken taken;
        if (m_requests.empty())
            return taken;
        taken.request = std::move(m_requests.back());
        m_requests.pop_back();
        taken.moreRemain = !m_requests.empty();
        return taken;
    }

private:
    std::vector<SOpenRequest> m_requests;
};

} // namespace rlx
