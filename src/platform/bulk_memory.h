#pragma once

#include <cstddef>

namespace rlx {

// A region of memory taken straight from the system for large arrays that are filled front to back:
// its pages are cleared by the system and cost resident memory only once touched. A region of whole
// huge pages asks to be backed by them, so that filling it faults once per huge page instead of once
// per page. A small region comes cleared from the heap instead, where it costs no call to the system:
// a short run takes one for each of its channels.
class CBulkMemory {
public:
    // The size of a huge page; regions of a multiple of it are backed by huge pages where possible.
    static constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
    // Regions smaller than this come from the heap.
    static constexpr std::size_t kSmallestMappedSize = std::size_t{128} << 10;

    CBulkMemory() = default;
    // At least bytes of cleared memory, rounded up to whole pages; throws std::bad_alloc when the
    // system has none to give.
    explicit CBulkMemory(std::size_t bytes);
    ~CBulkMemory();
    CBulkMemory(CBulkMemory&& other) noexcept;
    CBulkMemory& operator=(CBulkMemory&& other) noexcept;
    CBulkMemory(const CBulkMemory&) = delete;
    CBulkMemory& operator=(const CBulkMemory&) = delete;

    [[nodiscard]] void* Data() const { return m_data; }
    [[nodiscard]] std::size_t Size() const { return m_size; }

private:
    void Release();

    void* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace rlx
