/*
 * Builds the session-control record that sets the zero-time offset and returns it twice, as
 * appended when a logfile's zero point is set.
 */
#include "synth/zero_time_records.h"

#include "core/byte_order.h"
#include "formats/runlogix/can_messages.h"

namespace rlx {

std::vector<SCanRecord> ZeroTimeRecords(std::int32_t zeroMs)
{
    SCanRecord record;
    record.identifier = kIdSessionControl;
    record.length = 5;
    record.data[0] = sscZEROTIMEOFFSET;
    // The offset fills data bytes 1 to 4 in little-endian order after the subcommand byte, which
    // is why the length is 5.
    WriteLE32(record.data, 1, static_cast<std::uint32_t>(zeroMs));
    // Both entries are identical copies of the same record.
    return {record, record};
}

} // namespace rlx
