/*
 * Checks two helpers of the autodump text output: the trace line written for one CAN record, and
 * the name of the dump file derived from a logfile path.
 */
#include "formats/runlogix/autodump.h"

#include "can_record_files.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::Record;

// Each expected line is the identifier as four hex digits, the length in brackets, the held data
// bytes padded to 24 columns, then a dash and the record's name; length 10 still prints only the
// eight held bytes.
TEST(AppendTraceLine, NamesEachRecordAfterItsBytes)
{
    struct SCase {
        SCanRecord record;
        std::string line;
    };
    const SCase cases[] = {
        {Record(0x07FE, 5, {0x00, 0xE8, 0x03, 0x00, 0x00}),
         "07FE [5] 00 E8 03 00 00          - sscZEROTIMEOFFSET 1000\r\n"},
        {Record(0x07FE, 5, {0x01, 0x18, 0xFC, 0xFF, 0xFF}), "07FE [5] 01 18 FC FF FF          - sscTRUNCATE -1000\r\n"},
        {Record(0x07FE, 1, {0x02}), "07FE [1] 02                      - sscRESTORETRUNCATE\r\n"},
        {Record(0x07FE, 1, {0x03}), "07FE [1] 03                      - \r\n"},
        {Record(0x0380, 1, {0x07}), "0380 [1] 07                      - Version 7\r\n"},
        {Record(0x0310, 8, {'M', 'A', 'I', 'N'}),
         "0310 [8] 4D 41 49 4E 00 00 00 00 - STARTRecording by 'MAIN    '\r\n"},
        {Record(0x034C, 8, {'L', 'C', 'D', 'P', 'A', 'N', 'E', 'L'}),
         "034C [8] 4C 43 44 50 41 4E 45 4C - STOPRecording by 'LCDPANEL'\r\n"},
        {Record(0x0418, 2, {0x10, 0x35}), "0418 [2] 10 35                   - SampleData\r\n"},
        {Record(0x0322, 1, {0x01}), "0322 [1] 01                      - SetConfigurationComplete\r\n"},
        {Record(0x0123, 0, {}), "0123 [0]" + std::string(24, ' ') + " - \r\n"},
        {Record(0x07FF, 10, {1, 2, 3, 4, 5, 6, 7, 8}), "07FF [10] 01 02 03 04 05 06 07 08 - TestMessage\r\n"},
    };
    for (const SCase& testCase : cases) {
        std::string line;
        AppendTraceLine(line, testCase.record);
        EXPECT_EQ(line, testCase.line);
    }
}

TEST(AutodumpPathOf, AppendsTheSuffixToTheFullPath)
{
    // The suffix, leading space included, is appended to the whole path, extension and all.
    EXPECT_EQ(AutodumpPathOf("/data/RUNLGX01.LOG"), "/data/RUNLGX01.LOG DUMP.TXT");
}

} // namespace
} // namespace rlx
