#pragma once

// An LCD Module image at bus address 5 with one page showing the engine (slots L1 and Center) and
// the battery (slot L2) of the Main Module image.

#include "image_bytes.h"

namespace rlx::test {

inline constexpr int kLcdModuleAddress = 5;

inline CImageBytes LcdModuleImage()
{
    CImageBytes image = Header(2, kLcdModuleAddress, 2, 0);
    image.Raw({193, 51, 20, 20, 20, 0, 0, 15, 0, 153, 41, 10, 10, 4, 0xAA, 0xBB}); // settings, two more bytes
    image.U8(1);                                                                   // page count
    image.U16(10).Raw({11, 24, 0, 0, 0, 0, 0, 0, 11, 0});
    image.U8(2); // LCD calibrations: the engine's and the battery's, without units and name
    CImageBytes engine;
    engine.U8(0x80).U8(0).U8(0).U8(0).Raw(kPackedZero).Raw(kPackedZero).Raw(kPacked500).Raw(kPacked30000);
    CImageBytes battery;
    battery.U8(0).U8(1).U8(0).U8(0).Raw(kPackedZero).Raw(kPackedZero).Raw(kPacked30000).Raw(kPacked30);
    image.Record(engine).Record(battery);
    image.U8(3); // items in the order the page first shows them
    image.U16(9).U8(11).U8(0).Text("Engine");
    image.U16(10).U8(24).U8(1).Text("Battery");
    image.U16(13).U8(0).U8(0).Text("          ");
    return image;
}

} // namespace rlx::test
