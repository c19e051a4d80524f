/*
 * Runs typed lines through TerminalChoice::parse, which returns a choice of ball set, range and
 * parity, or nothing when the line is not a set it can start. A single table holds accepted and
 * refused lines, and one loop checks them all.
 */
#include "app/terminal_choice.hpp"

#include <gtest/gtest.h>

using namespace tombola;
using namespace tombola::app;

TEST(TerminalChoice, TypedSetsAndRangesFollowTheKeypadsRules) {
    struct Case {
        const char* typed;
        bool ok;
        BallSet set;
        int low, high;
        Parity parity;
    };
    // A lone number other than 75 or 90 is the top of a range from 1, so "20" is 1 to 20. The edge
    // near 100 is tested from both sides: 97-100 holds four numbers and passes, 98-100 holds three
    // and does not. The twenty-digit number is too large for a 64-bit integer and has to be
    // refused like any other bad line.
    const Case cases[] = {
        {"75", true, BallSet::Balls75, 0, 0, Parity::All},
        {" 90  EVEN ", true, BallSet::Balls90, 0, 0, Parity::Even},
        {"75 impar", true, BallSet::Balls75, 0, 0, Parity::Odd},
        {"letters", true, BallSet::Letters, 0, 0, Parity::All},
        {"Lettres", true, BallSet::Letters, 0, 0, Parity::All},
        {"1-10", true, BallSet::Range, 1, 10, Parity::All},
        {"5 to 40 odd", true, BallSet::Range, 5, 40, Parity::Odd},
        {"0-10", true, BallSet::Range, 1, 10, Parity::All},  // the keypad stores a 0 as 1
        {"20", true, BallSet::Range, 1, 20, Parity::All},
        {"97-100", true, BallSet::Range, 97, 100, Parity::All},
        // Too few numbers, past 100, backwards, nothing, or words it does not know.
        {"1-3", false, BallSet::Range, 0, 0, Parity::All},
        {"98-100", false, BallSet::Range, 0, 0, Parity::All},
        {"1-101", false, BallSet::Range, 0, 0, Parity::All},
        {"10-1", false, BallSet::Range, 0, 0, Parity::All},
        {"", false, BallSet::Range, 0, 0, Parity::All},
        {"letters even", false, BallSet::Range, 0, 0, Parity::All},
        {"1-2-3", false, BallSet::Range, 0, 0, Parity::All},
        {"75; rm -rf /", false, BallSet::Range, 0, 0, Parity::All},
        {"99999999999999999999", false, BallSet::Range, 0, 0, Parity::All},
    };
    for (const Case& c : cases) {
        auto r = TerminalChoice::parse(c.typed);
        ASSERT_EQ(r.has_value(), c.ok) << "\"" << c.typed << "\"";
        if (!r) continue;
        EXPECT_EQ(r->set, c.set) << c.typed;
        EXPECT_EQ(r->parity, c.parity) << c.typed;
        // The bounds mean something only for a range; the zeros in the other accepted rows are
        // fillers and are not compared.
        if (c.set == BallSet::Range) {
            EXPECT_EQ(r->low, c.low) << c.typed;
            EXPECT_EQ(r->high, c.high) << c.typed;
        }
    }
}
