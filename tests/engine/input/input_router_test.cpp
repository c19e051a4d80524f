#include "engine/input/input_router.hpp"

#include <gtest/gtest.h>

#include "engine/input/widget_stack.hpp"
#include "input_fixture.hpp"

using namespace tombola;
using namespace tombola::engine;
using tombola::test::InputFixture;

TEST_F(InputFixture, TouchesGoToTheTopmostElementThatTakesThem) {
    struct Case {
        const char* what;
        float x, y;
        int spin, off, hidden, low, high, sceneTouches;
    };
    const Case cases[] = {
        {"spin button", 1700, 950, 1, 0, 0, 0, 0, 0},
        {"edge of the spin button", 1849, 1024, 1, 0, 0, 0, 0, 0},
        {"button taking no presses covers the scene", 300, 950, 0, 0, 0, 0, 0, 0},
        {"button on a hidden layer lets the touch through", 960, 300, 0, 0, 0, 0, 0, 1},
        {"deeper layer wins where two overlap", 400, 300, 0, 0, 0, 0, 1, 0},
        {"the lower one where only it lies", 270, 300, 0, 0, 0, 1, 0, 0},
        {"nothing there: the scene", 960, 500, 0, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        n = {};
        tap(c.x, c.y);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(n.spin, c.spin);
        EXPECT_EQ(n.off, c.off);
        EXPECT_EQ(n.hidden, c.hidden);
        EXPECT_EQ(n.low, c.low);
        EXPECT_EQ(n.high, c.high);
        EXPECT_EQ(static_cast<int>(n.sceneTouches.size()), c.sceneTouches);
    }
}

TEST_F(InputFixture, SceneTouchGetsTheReferencePointAndThePointerFollows) {
    router.pointerDown(123, 456);
    EXPECT_TRUE(f.engine().pointer().down);
    EXPECT_FLOAT_EQ(f.engine().pointer().x, 123);
    router.pointerMove(130, 460);
    EXPECT_FLOAT_EQ(f.engine().pointer().y, 460);
    router.pointerUp(130, 460);
    EXPECT_FALSE(f.engine().pointer().down);
    ASSERT_EQ(n.sceneTouches.size(), 1u);
    EXPECT_FLOAT_EQ(n.sceneTouches[0].first, 123);
    EXPECT_FLOAT_EQ(n.sceneTouches[0].second, 456);
}

TEST_F(InputFixture, AButtonClicksOnlyWhenTheTouchLiftsOverIt) {
    auto* b = f.scene().find("btnGira")->get<Button>();
    router.pointerDown(1700, 950);
    EXPECT_TRUE(b->held()) << "held while the finger is down: drawn pressed";
    EXPECT_EQ(n.spin, 0);
    router.pointerMove(1000, 500);
    router.pointerUp(1000, 500);
    EXPECT_FALSE(b->held());
    EXPECT_EQ(n.spin, 0) << "sliding off cancels";
    router.pointerDown(1700, 950);
    router.pointerUp(1710, 960);
    EXPECT_EQ(n.spin, 1);
}

TEST_F(InputFixture, HoldButtonsSeeDownAndUp) {
    router.pointerDown(960, 950);
    EXPECT_EQ(n.holdDown, 1);
    EXPECT_EQ(n.holdUp, 0);
    f.frames(30);
    router.pointerUp(960, 950);
    EXPECT_EQ(n.holdUp, 1);
}

TEST_F(InputFixture, SliderFollowsADragAndReportsTheRelease) {
    router.pointerDown(760, 700);  // left end
    EXPECT_EQ(n.sliderDown, 1);
    router.pointerMove(960, 700);   // middle
    router.pointerMove(2000, 700);  // past the right end
    router.pointerUp(2000, 700);
    EXPECT_EQ(n.sliderUp, 1);
    ASSERT_EQ(n.slider.size(), 3u);
    EXPECT_FLOAT_EQ(n.slider[0], 0.5f);
    EXPECT_FLOAT_EQ(n.slider[1], 1.75f);
    EXPECT_FLOAT_EQ(n.slider[2], 3.0f);
    EXPECT_FLOAT_EQ(f.scene().find("deslizador")->get<Slider>()->value(), 3.0f);
}

TEST_F(InputFixture, OneFingerAtATime) {
    router.pointerDown(1700, 950, 1);
    tap(400, 300, 2);  // a second finger on another button
    router.pointerUp(1700, 950, 1);
    EXPECT_EQ(n.spin, 1);
    EXPECT_EQ(n.high, 0);
}

TEST_F(InputFixture, SpinKeysPressTheSpinButtonLikeATouch) {
    for (Key k : {Key::Space, Key::Enter, Key::PageDown, Key::Right})
        EXPECT_TRUE(router.keyPress(k));
    int byKeys = n.spin;
    tap(1700, 950);
    EXPECT_EQ(byKeys, 4);
    EXPECT_EQ(n.spin, 5) << "a key press does what a touch does";
    EXPECT_TRUE(router.keyPress(Key::M));
    EXPECT_EQ(n.mute, 1);
}

TEST_F(InputFixture, KeysDoNothingWhereTheButtonWouldDoNothing) {
    EXPECT_FALSE(router.keyPress(Key::A)) << "bound to a button that takes no presses";
    EXPECT_EQ(n.off, 0);
    f.scene().find("canvas")->get<Layer>()->shown = false;
    EXPECT_FALSE(router.keyPress(Key::Space)) << "its layer is hidden";
    f.scene().find("canvas")->get<Layer>()->shown = true;
    f.scene().find("btnGira")->setActive(false);
    EXPECT_FALSE(router.keyPress(Key::Space)) << "the button is hidden";
    EXPECT_FALSE(router.keyPress(Key::R)) << "nothing bound";
    EXPECT_EQ(n.spin, 0);
}

TEST_F(InputFixture, BackKeyClosesTheAppOnlyWhereAllowedAndUnbound) {
    EXPECT_FALSE(router.keyPress(Key::Escape));
    EXPECT_FALSE(f.engine().quitRequested());
    f.engine().setBackButtonQuits(true);
    EXPECT_TRUE(router.keyPress(Key::Escape));
    EXPECT_TRUE(f.engine().quitRequested());
}

TEST_F(InputFixture, DrawOrderIsLayerDepthThenOrderThenCreation) {
    auto stack = WidgetStack::collect(f.scene());
    ASSERT_FALSE(stack.empty());
    int lastDepth = -1000;
    for (Widget* w : stack) {
        int d = WidgetStack::layerDepth(*w);
        EXPECT_GE(d, lastDepth);
        lastDepth = d;
        EXPECT_NE(w->object().name(), "btnOculto") << "hidden layers are not drawn";
    }
    EXPECT_EQ(stack.back()->object().name(), "btnAlto");
}

TEST_F(InputFixture, LayerOffsetsMoveWhereAButtonIsHit) {
    // Panels slide by moving their layer; the touch must follow the drawing.
    f.scene().find("canvas")->get<Layer>()->offsetY = 260;  // slid down out of sight
    tap(1700, 950);
    EXPECT_EQ(n.spin, 0);
    tap(1700, 1210);
    EXPECT_EQ(n.spin, 1);
}

// A double click whose first click opens another screen: the second lands
// where the first did, on a button of the new screen, and does not press it.
// The same button clicked twice takes both; a click elsewhere, or later,
// presses what it touches.
TEST_F(InputFixture, TheSecondClickOfADoubleClickDoesNotPressWhatTheFirstOpened) {
    auto& spin = *f.scene().find("btnGira")->get<Button>();
    int opened = 0;
    auto& second = f.scene().create("btnNuevo", f.scene().find("canvas")).add<Button>();
    second.rect = spin.rect;
    second.order = 5;
    second.onClick.push_back([&opened] { ++opened; });
    second.object().setActive(false);
    // The first click hides the spin button and shows the new one in its place.
    spin.onClick.push_back([&] {
        spin.object().setActive(false);
        second.object().setActive(true);
    });
    tap(1700, 950);
    EXPECT_EQ(n.spin, 1);
    f.frames(6);  // a tenth of a second
    tap(1702, 951);
    EXPECT_EQ(opened, 0) << "the double click's second half went through";
    f.frames(30);  // half a second later: a new click
    tap(1702, 951);
    EXPECT_EQ(opened, 1);
}

TEST_F(InputFixture, AQuickSecondClickOnTheSameButtonCounts) {
    tap(1700, 950);
    f.frames(3);
    tap(1700, 950);
    EXPECT_EQ(n.spin, 2) << "a digit typed twice quickly is two digits";
    tap(600, 950);
    EXPECT_EQ(n.mute, 1) << "a quick click elsewhere is its own click";
}

// The knob at either end stands half outside the track: its outer half
// still grabs the slider.
TEST_F(InputFixture, ASliderKnobAtItsEndCanBeGrabbedByItsOuterHalf) {
    auto* sl = f.scene().find("deslizador")->get<Slider>();
    sl->setValueQuiet(0.5f);       // the knob at the left end, x 760
    router.pointerDown(742, 700);  // left of the track, on the knob
    EXPECT_EQ(n.sliderDown, 1);
    router.pointerMove(960, 700);
    router.pointerUp(960, 700);
    EXPECT_NEAR(sl->value(), 1.75f, 0.01f);
    n = {};
    router.pointerDown(700, 700);  // well clear of the knob
    router.pointerUp(700, 700);
    EXPECT_EQ(n.sliderDown, 0);
}
