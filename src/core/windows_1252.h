#pragma once

#include <string>
#include <string_view>

namespace rlx {

// Text as the loggers and their PC software wrote it into logfiles and the settings file (channel
// names, units, labels, notes): one byte a character, in the Windows-1252 code page. The domain keeps
// such text as its bytes, so that field widths and written bytes stay exact; it becomes Unicode (UTF-8)
// only where it is shown or written as Unicode, and text typed in becomes those bytes again. No
// conversion fails: every byte has a character and every character a byte or "?".

// The UTF-8 text of Windows-1252 bytes. The five bytes the code page leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, so that every byte comes back.
[[nodiscard]] std::string Windows1252ToUtf8(std::string_view bytes);

// The Windows-1252 bytes of UTF-8 text, one a character: "?" for a character the code page lacks and
// for each byte that is not part of a UTF-8 character.
[[nodiscard]] std::string Utf8ToWindows1252(std::string_view text);

// Text from outside whose encoding nobody states (file and folder names): kept when it is UTF-8, else
// read as Windows-1252, as a name made on a Latin-1 system reads.
[[nodiscard]] std::string SystemTextToUtf8(std::string_view text);

} // namespace rlx
