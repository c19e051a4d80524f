/*
 * Feeds argument lists straight to parseCli and checks both halves of its result: the options when
 * the error is empty, and the error text when a list is refused. One test reads back a full set of
 * accepted flags, the other walks a table of refused lists, each paired with the flag its error
 * has to name.
 */
#include "app/cli_options.hpp"

#include <gtest/gtest.h>

using namespace tombola::app;

TEST(CliOptions, WindowedFlags) {
    auto r = parseCli({"--screenshot", "a.png", "--after", "2.5", "--scene", "juego", "--window",
                       "800x600", "--fullscreen", "--msaa", "2"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(r.options.after, 2.5);
    EXPECT_EQ(r.options.scene, "juego");
    EXPECT_EQ(r.options.windowWidth, 800);
    EXPECT_EQ(r.options.windowHeight, 600);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.msaa, 2);
    // Without the flag msaa stays at -1, so a run that never mentioned it can be told from one
    // that asked for a count.
    EXPECT_EQ(parseCli({}).options.msaa, -1);
    // The hall display: open at start, and its picture beside the screenshot
    // or alone (which makes it a screenshot run all the same).
    r = parseCli({"--hall", "--hall-screenshot", "h.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.hall);
    EXPECT_EQ(r.options.hallScreenshot, "h.png");
    EXPECT_TRUE(screenshotRun(r.options));
    EXPECT_FALSE(screenshotRun(parseCli({"--hall"}).options));
}

TEST(CliOptions, BadWindowedFlagsAreOneClearError) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--after", "-1"}, "--after"},
        {{"--after", "soon"}, "--after"},
        {{"--window", "800"}, "--window"},
        {{"--window", "800x600x3"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot"},
        {{"--hall-screenshot"}, "--hall-screenshot"},
        {{"--headless", "--hall-screenshot", "h.png"}, "--hall-screenshot"},
        {{"--msaa", "32"}, "--msaa"},
        {{"--msaa", "x"}, "--msaa"},
    };
    for (const Case& c : cases) {
        auto r = parseCli(c.args);
        // Only the flag's name is looked for, so the wording around it may change. The message
        // reads args[0], so a case needs at least one argument.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos)
            << "args: " << c.args[0] << " -> \"" << r.error << "\"";
    }
}
