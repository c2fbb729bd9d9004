#pragma once

#include "config/module_generic.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

// The LCD Module's pages as "Configure LCD" edits them: a copy of the module's pages that goes back into
// the module only when the channel properties are taken.

inline constexpr const char* kBlankSlotText = "            --blank--";
inline constexpr const char* kLastPageRefusal = "Can't delete last page!";

// "Page 3" for the page at index 2.
[[nodiscard]] std::string LcdPageName(std::size_t index);
// "Engine RPM (11)": a channel as the slot lists offer it.
[[nodiscard]] std::string LcdSlotText(std::string_view channelName, int sensorId);
// Sensor IDs fit the one byte a page keeps per slot.
[[nodiscard]] bool FitsLcdSlot(int sensorId);

// A blank page at position (0 for the first page; at most the page count).
void InsertLcdPage(std::vector<CLCDPage>& pages, std::size_t position);
// False, and nothing deleted, for the only page: the module always shows one.
[[nodiscard]] bool DeleteLcdPage(std::vector<CLCDPage>& pages, std::size_t index);
// "Page 2 Deleted!"
[[nodiscard]] std::string LcdPageDeletedText(std::size_t index);

// The edited pages become the module's; its page count follows.
void SetLcdPages(CModuleGeneric& module, std::vector<CLCDPage> pages);

} // namespace rlx
