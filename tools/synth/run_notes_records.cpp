/*
 * Fills a run-notes block with fixed descriptive texts and the measured timing slip written as
 * text. It then reads the times back from that block, so the returned times carry the same
 * rounding as the texts.
 */
#include "synth/run_notes_records.h"

#include "core/text.h"

namespace rlx {

SRunNotes MakeRunNotes(const SRunTimes& measured)
{
    using namespace run_notes;
    SRunNotes notes;
    RunNotesBlock& block = notes.block;
    block[0] = 0x02;
    block[1] = 0xA5;
    WriteRunNotesText(block, kDescription, "Synthesised test pass");
    WriteRunNotesText(block, kDate, "06/14/2024");
    WriteRunNotesText(block, kTime, "14:32");
    WriteRunNotesText(block, kTrack, "Test Track");
    WriteRunNotesText(block, kDriver, "Test Driver");
    WriteRunNotesText(block, kNotesText, "Transbrake launch, three gears.\r\nShut off after the finish line.\r\n");
    WriteRunNotesText(block, kRun, "1");
    WriteRunNotesText(block, kLane, "Left");
    // E.T.s are written with three decimals and speeds with two, so an et60 of 1.0237 is stored as
    // "1.024".
    WriteRunNotesText(block, kEt60, Sprintf("%.3f", measured.et60));
    WriteRunNotesText(block, kEt330, Sprintf("%.3f", measured.et330));
    WriteRunNotesText(block, kEt660, Sprintf("%.3f", measured.et660));
    WriteRunNotesText(block, kEt1000, Sprintf("%.3f", measured.et1000));
    WriteRunNotesText(block, kEt1320, Sprintf("%.3f", measured.et1320));
    WriteRunNotesText(block, kMph660, Sprintf("%.2f", measured.mph660));
    WriteRunNotesText(block, kMph1320, Sprintf("%.2f", measured.mph1320));
    // Parsing the block rather than copying measured makes the returned times match what decoding
    // the block gives, e.g. 1.024 rather than 1.0237.
    notes.times = ReadRunTimes(block);
    return notes;
}

} // namespace rlx
