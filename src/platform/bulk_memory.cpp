/*
 * Hands out zeroed memory rounded up to whole pages. Regions below kSmallestMappedSize come from
 * calloc, larger ones from a private anonymous mmap. Release makes the same size test to pick free
 * or munmap, so m_size must keep the rounded size the memory was allocated with. A move hands over
 * the pointer and size and leaves the source empty.
 */
#include "platform/bulk_memory.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace rlx {

namespace {

std::size_t RoundUpToPages(std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // E.g. with 4096-byte pages, 5000 bytes become 8192; 0 stays 0.
    return (bytes + page - 1) / page * page;
}

} // namespace

CBulkMemory::CBulkMemory(std::size_t bytes) : m_size(RoundUpToPages(bytes))
{
    // A request of zero bytes leaves the data null.
    if (m_size == 0)
        return;
    if (m_size < kSmallestMappedSize) {
        m_data = std::calloc(m_size, 1);
        if (m_data == nullptr)
            throw std::bad_alloc();
        return;
    }
    void* data = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    m_data = data;
    // Only a hint: without huge pages the region works the same, one page at a time.
    if (m_size % kHugePageSize == 0)
        (void)::madvise(m_data, m_size, MADV_HUGEPAGE);
}

CBulkMemory::~CBulkMemory()
{
    Release();
}

CBulkMemory::CBulkMemory(CBulkMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

CBulkMemory& CBulkMemory::operator=(CBulkMemory&& other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void CBulkMemory::Release()
{
    // An empty or moved-from object has size 0, which is below the threshold, so it reaches free
    // with a null pointer, which does nothing.
    if (m_size < kSmallestMappedSize)
        std::free(m_data);
    else
        (void)::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

} // namespace rlx
