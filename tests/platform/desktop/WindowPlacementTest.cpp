/*
 * Checks how a window's placement is written as text and read back, fitted to the displays
 * present, and kept in a folder. Parse and Format work on strings alone, OnDisplays on plain lists
 * of rectangles without a real screen, and Save and Load on temporary folders. Parse, OnDisplays
 * and Load give an optional, and nullopt is how they report that there is no usable placement.
 */
#include "platform/desktop/WindowPlacement.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/TempDir.h"

namespace quorvane {
namespace {

// Complete and ending in a newline, so a line appended to it, as in TwiceX and UnknownKey, is the
// only fault in the result. The two flags differ, so swapping them while parsing would show.
constexpr const char* KEPT = "x 100\ny -20\nwidth 540\nheight 960\nfullscreen 1\nmaximized 0\n";

TEST(WindowPlacementTest, FormatAndParseGiveTheSamePlacement) {
    const WindowPlacement p{-300, 40, 720, 1280, false, true};
    // This only proves that Format and Parse agree with each other; the fixed text on the next
    // line ties each key to its field.
    EXPECT_EQ(WindowPlacement::Parse(p.Format()), p);
    EXPECT_EQ(WindowPlacement::Parse(KEPT), (WindowPlacement{100, -20, 540, 960, true, false}));
}

struct BadText {
    const char* name;
    std::string text;
};

class WindowPlacementRefusesTest : public testing::TestWithParam<BadText> {};

TEST_P(WindowPlacementRefusesTest, AnyFaultGivesNothing) {
    EXPECT_EQ(WindowPlacement::Parse(GetParam().text), std::nullopt) << GetParam().text;
}

// 540px must be refused although a number can be read from its start. Limits are applied during
// parsing too: 20 and 99999 are well-formed numbers, yet give nothing as a width and an x.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowPlacementRefusesTest,
    testing::Values(BadText{"Empty", ""},
                    BadText{"NoHeight", "x 1\ny 2\nwidth 540\nfullscreen 0\nmaximized 0\n"},
                    BadText{"TwiceX", std::string(KEPT) + "x 5\n"},
                    BadText{"UnknownKey", std::string(KEPT) + "depth 3\n"},
                    BadText{"NotANumber", "x 1\ny 2\nwidth wide\nheight 960\nfullscreen 0\nmaximized 0\n"},
                    BadText{"TrailingText", "x 1\ny 2\nwidth 540px\nheight 960\nfullscreen 0\nmaximized 0\n"},
                    BadText{"TooSmall", "x 1\ny 2\nwidth 20\nheight 960\nfullscreen 0\nmaximized 0\n"},
                    BadText{"FarAway", "x 99999\ny 2\nwidth 540\nheight 960\nfullscreen 0\nmaximized 0\n"},
                    BadText{"FlagNotZeroOrOne",
                            "x 1\ny 2\nwidth 540\nheight 960\nfullscreen 2\nmaximized 0\n"},
                    BadText{"NoValue", "x\n"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

struct DisplayCase {
    const char* name;
    WindowPlacement kept;
    std::vector<SDL_Rect> displays;
    std::optional<WindowPlacement> placed;
};

class WindowPlacementOnDisplaysTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(WindowPlacementOnDisplaysTest, KeepsTheWindowWhollyOnADisplay) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(WindowPlacement::OnDisplays(c.kept, c.displays), c.placed);
}

// The displays meet at x 1920, so a window can straddle the edge: one from x 1800 to 2340 has 120
// columns on LEFT and 420 on RIGHT, and goes to RIGHT.
const SDL_Rect LEFT{0, 0, 1920, 1050};
const SDL_Rect RIGHT{1920, 0, 1280, 1000};

// A window that fits is moved, not resized: 1700 + 540 passes 1920, so x becomes 1920 - 540 =
// 1380, and y becomes 1050 - 960 = 90. One that touches no display is centred at (1920 - 540) / 2
// = 690 and (1050 - 960) / 2 = 45, with its flags kept.
INSTANTIATE_TEST_SUITE_P(
    Displays, WindowPlacementOnDisplaysTest,
    testing::Values(
        DisplayCase{
            "InsideStays", {100, 50, 540, 960, false, false}, {LEFT}, WindowPlacement{100, 50, 540, 960}},
        DisplayCase{"OnTheSecondDisplayStays",
                    {2000, 10, 540, 960, true, false},
                    {LEFT, RIGHT},
                    WindowPlacement{2000, 10, 540, 960, true, false}},
        DisplayCase{"HalfOffIsPulledBack",
                    {1700, 500, 540, 960, false, false},
                    {LEFT},
                    WindowPlacement{1380, 90, 540, 960}},
        DisplayCase{"MostlyOnTheSecondGoesThere",
                    {1800, 0, 540, 960, false, false},
                    {LEFT, RIGHT},
                    WindowPlacement{1920, 0, 540, 960}},
        DisplayCase{
            "TooTallShrinks", {0, 0, 600, 1400, false, false}, {LEFT}, WindowPlacement{0, 0, 600, 1050}},
        DisplayCase{"OnAGoneDisplayIsCentredOnTheFirst",
                    {2000, 10, 540, 960, false, true},
                    {LEFT},
                    WindowPlacement{690, 45, 540, 960, false, true}},
        DisplayCase{"NoDisplay", {0, 0, 540, 960, false, false}, {}, std::nullopt}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST(WindowPlacementTest, SavedPlacementLoadsBackAndReplacesTheFileWhole) {
    TempDir dir;
    EXPECT_EQ(WindowPlacement::Load(dir.Path()), std::nullopt);
    const WindowPlacement first{10, 20, 540, 960, false, false}, second{30, 40, 600, 1000, true, false};
    ASSERT_TRUE(WindowPlacement::Save(dir.Path(), first));
    ASSERT_TRUE(WindowPlacement::Save(dir.Path(), second));
    EXPECT_EQ(WindowPlacement::Load(dir.Path()), second);
    // Nothing but the file itself is left in the folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{WindowPlacement::FILE_NAME});
}

TEST(WindowPlacementTest, ALinkPlantedAsTheFileIsNeitherReadNorWrittenThrough) {
    TempDir dir, elsewhere;
    // The target holds text that Parse accepts, so the nullopt from Load is due to the link and
    // not to bad contents.
    TempDir::Write(elsewhere / "target", KEPT);
    ASSERT_EQ(::symlink((elsewhere / "target").c_str(), (dir / WindowPlacement::FILE_NAME).c_str()), 0);
    EXPECT_EQ(WindowPlacement::Load(dir.Path()), std::nullopt);
    // Save has to put a real file in the link's place, which is why Load now succeeds while the
    // target keeps its text.
    ASSERT_TRUE(WindowPlacement::Save(dir.Path(), WindowPlacement{1, 2, 540, 960}));
    EXPECT_EQ(TempDir::Read(elsewhere / "target"), KEPT);
    EXPECT_EQ(WindowPlacement::Load(dir.Path()), (WindowPlacement{1, 2, 540, 960}));
}

}  // namespace
}  // namespace quorvane
