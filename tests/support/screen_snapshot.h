// A screen kept as a golden file, tests/golden/NAME.screen: the 25 rows of
// 80 cells in their glyphs (each row closed by '|', so that its blanks show),
// then the foreground and the background colour of every cell as one hex
// digit, then the cursor. A test compares what the program drew with the file,
// so a change of any text, place or colour fails it, without the test copying
// the drawing code. RPT1_UPDATE_GOLDEN=1 writes the files instead, for a
// change of a screen that is meant; its diff is then the review.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/screen_buffer.h"

// The golden file's text of `screen`.
std::string screenSnapshot(const ScreenBuffer& screen);

// Whether `screen` is the one in tests/golden/NAME.screen; the failure names
// the lines that differ, as the file has them and as the screen has them.
::testing::AssertionResult matchesGolden(const ScreenBuffer& screen, std::string_view name);
