/*
 * Helpers for editing the LCD Module's page list: the texts shown for pages and slots, inserting
 * and deleting pages in a working copy, and putting the edited copy back into the module along
 * with its count.
 */
#include "config/lcd_pages.h"

#include "core/text.h"

#include <algorithm>

namespace rlx {

std::string LcdPageName(std::size_t index)
{
    return Sprintf("Page %zu", index + 1);
}

std::string LcdSlotText(std::string_view channelName, int sensorId)
{
    return Sprintf("%s (%d)", std::string(channelName).c_str(), sensorId);
}

bool FitsLcdSlot(int sensorId)
{
    return sensorId > 0 && sensorId <= 255;
}

void InsertLcdPage(std::vector<CLCDPage>& pages, std::size_t position)
{
    // Positions past the end are clamped, so the page is appended.
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(std::min(position, pages.size())), CLCDPage{});
}

bool DeleteLcdPage(std::vector<CLCDPage>& pages, std::size_t index)
{
    // Also refuses an index past the end, leaving the pages unchanged.
    if (pages.size() <= 1 || index >= pages.size())
        return false;
    pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::string LcdPageDeletedText(std::size_t index)
{
    return Sprintf("Page %zu Deleted!", index + 1);
}

void SetLcdPages(CModuleGeneric& module, std::vector<CLCDPage> pages)
{
    module.m_pages = std::move(pages);
    module.m_lcdPageCount = static_cast<int>(module.m_pages.size());
}

} // namespace rlx
