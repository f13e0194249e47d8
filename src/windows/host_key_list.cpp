// The HostKeyList, by EditorExitCode.
#include "windows/host_key_list.h"

namespace korvan {

const std::array<uint8_t, kHostKeyListBytes> kHostKeyList = {
    2, 11, 17,                                                // 0 Ctrl-K Ctrl-Q
    2, 0,  59,  2, 0,  60,  2, 0,  61, 2, 0,  62,             // 1 to 4 F1 to F4
    2, 0,  63,  2, 0,  64,  2, 0,  65, 2, 0,  66,             // 5 to 8 F5 to F8
    2, 11, 16,                                                // 9 Ctrl-K Ctrl-P
    2, 0,  37,                                                // 10 Alt-K
    2, 11, 19,                                                // 11 Ctrl-K Ctrl-S
    2, 0,  45,                                                // 12 Alt-X
    2, 11, 18,  2, 11, 23,                                    // 13, 14 Ctrl-K R, W
    2, 0,  33,  2, 0,  17,  2, 0,  18, 2, 0,  31,             // 15 to 18 Alt-F W E S
    2, 0,  46,  2, 0,  32,  2, 0,  19, 2, 0,  38, 2, 0,  24,  // 19 to 23 Alt-C D R L O
    2, 17, 1,   2, 17, 6,                                     // 24, 25 Ctrl-Q A, F
    1, 12,                                                    // 26 Ctrl-L
    2, 0,  50,  2, 0,  113, 2, 0,  30,                        // 27 to 29 Alt-M F10 A
    2, 11, 48,  2, 11, 49,  2, 11, 50, 2, 11, 51, 2, 11, 52,  // 30 to 34 Ctrl-K 0-4
    2, 11, 53,  2, 11, 54,  2, 11, 55, 2, 11, 56, 2, 11, 57,  // 35 to 39 Ctrl-K 5-9
    2, 17, 48,  2, 17, 49,  2, 17, 50, 2, 17, 51, 2, 17, 52,  // 40 to 44 Ctrl-Q 0-4
    2, 17, 53,  2, 17, 54,  2, 17, 55, 2, 17, 56, 2, 17, 57,  // 45 to 49 Ctrl-Q 5-9
    2, 0,  67,  2, 0,  68,                                    // 50 F9, 51 F10
    2, 0,  111, 2, 0,  110,                                   // 52 Alt-F8, 53 Alt-F7
    0};

}  // namespace korvan
