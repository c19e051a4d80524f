// Drawing on demand: a scene that does not change is drawn once and then
// left on screen; each kind of change draws exactly one new frame. The
// frames are run on the engine's simulated clock.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/input/input_router.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "render/gl.hpp"
#include "render_fixture.hpp"

using namespace tombola;
using namespace tombola::engine;
using tombola::test::RenderFixture;

namespace {

// A ball before the camera, a notice line, a button and the picture of the
// ball being called, as on the game screen.
void buildStage(Scene& s) {
    // The camera stays where it is created, at the origin looking along +z, so the ball at z = 6
    // sits in the middle of the view.
    Camera& cam = s.create("camara").add<Camera>();
    cam.fieldOfView = 50;
    Object& ball = s.create("bola");
    ball.setPosition({0, 0, 6});
    ball.add<MeshRenderer>(MeshBuilder::ball(1.0f),
                           makeMaterial({0.8f, 0.3f, 0.2f, 1}, 0.0f, 0.3f));
    Object& canvas = s.create("canvas");
    canvas.add<Layer>();
    auto& notice = s.create("TexAviso", &canvas).add<Text>();
    // Interface rects are given as centre, width and height in a space 1920 units wide on a 16:9
    // frame. This one runs from x 160 to 1760 and y 70 to 170, a third of that in pixels at 640 x
    // 360.
    notice.rect = {960, 120, 1600, 100};
    notice.fontSize = 60;
    auto& button = s.create("btnGira", &canvas).add<Button>();
    // The centre of this button, (1600, 900), is the point the touch case presses, so the two must
    // move together.
    button.rect = {1600, 900, 300, 150};
    auto& called = s.create("ImgNumero", &canvas).add<Image>();
    called.rect = {300, 800, 200, 200};
}

}  // namespace

// render returns true only when it drew, so counting its true results over 120 frames counts the
// redraws. sceneChanged is checked apart from that, because a change too small to draw still sets
// it.
TEST_F(RenderFixture, AStillSceneIsDrawnOnceAndThenLeftOnScreen) {
    Scene& s = f.load(buildStage);
    ASSERT_TRUE(renderer().render(&s, 640, 360)) << "the first frame is drawn";
    const RgbaImage first = renderer().readFrame();
    int drawn = 0;
    for (int i = 0; i < 120; ++i) {
        f.frames(1);
        if (renderer().render(&s, 640, 360)) ++drawn;
        EXPECT_FALSE(renderer().sceneChanged());
    }
    EXPECT_EQ(drawn, 0) << "two seconds of a still scene draw nothing";
    // The -1 ends stand for the full width and height, and tolerance 0 asks for the same colours
    // in each pixel.
    EXPECT_EQ(differing(first, renderer().readFrame(), 0, 0, -1, -1, 0), 0)
        << "the frame stays as drawn";
}

TEST_F(RenderFixture, EachKindOfChangeDrawsOneFrame) {
    // A case gets the frame size by reference as well as the scene and the input, so that the
    // resize can alter what the next render call is asked for.
    struct Change {
        const char* what;
        std::function<void(Scene&, InputRouter&, int& w, int& h)> make;
    };
    const Change changes[] = {
        {"a ball moving",
         [](Scene& s, InputRouter&, int&, int&) {
             s.find("bola")->setPosition({0.3f, 0, 6});
         }},
        {"a notice",
         [](Scene& s, InputRouter&, int&, int&) {
             s.find("TexAviso")->get<Text>()->content = "This App needs a data connection";
         }},
        {"a touch", [](Scene&, InputRouter& input, int&, int&) { input.pointerDown(1600, 900); }},
        {"a resize", [](Scene&, InputRouter&, int& w, int& h) { w = 800, h = 600; }},
        {"a voice call's picture",
         [](Scene& s, InputRouter&, int&, int&) {
             s.find("ImgNumero")->get<Image>()->picture = "img75/42";
         }},
    };
    for (const Change& c : changes) {
        // Each case starts from a freshly loaded stage, so one change can't hide or add to
        // another.
        Scene& s = f.load(buildStage);
        InputRouter input(f.engine());
        int w = 640, h = 360;
        renderer().render(&s, w, h);
        f.frames(2);
        // Without this check a frame still owed from loading would pass for the frame that the
        // change draws.
        ASSERT_FALSE(renderer().render(&s, w, h)) << c.what << ": still before the change";
        const RgbaImage before = renderer().readFrame();
        c.make(s, input, w, h);
        f.frames(1);
        EXPECT_TRUE(renderer().render(&s, w, h)) << c.what << " draws a frame";
        EXPECT_TRUE(renderer().sceneChanged()) << c.what;
        // The resize goes from 640 to 800 pixels wide, and pixels at the same place in the two
        // frames no longer show the same point. That case therefore checks only that a frame was
        // drawn.
        if (before.width() == renderer().readFrame().width()) {
            EXPECT_GT(differing(before, renderer().readFrame()), 20) << c.what << " shows";
        }
        f.frames(1);
        // The touch is still held down here, so a button that stays pressed must also come to rest
        // after one frame.
        EXPECT_FALSE(renderer().render(&s, w, h)) << c.what << ": one frame, then still again";
        // This ends the touch begun by the touch case. The other cases get here with no press
        // before it.
        input.pointerUp(1600, 900);
    }
}

// Checks the two answers of the renderer against each other: render says whether pixels were
// drawn, sceneChanged whether anything moved at all. At 360 rows, a 50 degree view and 6 units
// ahead, one unit is about 64 pixels, so the first step of 0.0005 is about 0.03 of a pixel.
TEST_F(RenderFixture, AMeshSettlingByAHairIsNotDrawnAgainButCountsAsAChange) {
    Scene& s = f.load(buildStage);
    renderer().render(&s, 640, 360);
    Object* ball = s.find("bola");
    // A resting heap shivers: far less than a pixel on screen.
    ball->setPosition({0.0005f, 0, 6});
    EXPECT_FALSE(renderer().render(&s, 640, 360));
    EXPECT_TRUE(renderer().sceneChanged()) << "the loop must still run frames while it moves";
    // Small moves that add up to more than the still threshold are drawn.
    for (int i = 2; i <= 40; ++i) {
        // Positions are i times 0.0005, so the last one is 0.02 units or about 1.3 pixels from the
        // start. Each step alone stays tiny, so a renderer that compared with the previous call
        // instead of the last drawn place would never draw.
        ball->setPosition({0.0005f * static_cast<float>(i), 0, 6});
        // The first drawn step ends the test as passed; the failure after the loop is reached only
        // when none of the 39 steps drew.
        if (renderer().render(&s, 640, 360)) return;
    }
    ADD_FAILURE() << "a creeping ball was never drawn where it went";
}

// Draws each change twice, first as the renderer chooses and then again after invalidate as a
// whole frame, and compares the two pictures. A box cut too small would leave old pixels behind
// and show up as a difference.
TEST_F(RenderFixture, ASmallChangeIsDrawnInItsBoxAloneAndLooksAsAWholeFrameWould) {
    struct Change {
        const char* what;
        std::function<void(Scene&)> make;
    };
    const Change changes[] = {
        {"a ball moving",
         [](Scene& s) {
             s.find("bola")->setPosition({0.2f, 0.1f, 6});
         }},
        {"a text", [](Scene& s) { s.find("TexAviso")->get<Text>()->content = "42"; }},
        {"a picture", [](Scene& s) { s.find("ImgNumero")->get<Image>()->picture = "img75/7"; }},
    };
    for (const Change& c : changes) {
        Scene& s = f.load(buildStage);
        renderer().render(&s, 640, 360);
        c.make(s);
        ASSERT_TRUE(renderer().render(&s, 640, 360)) << c.what;
        // The count belongs to the latest render, so it is taken before the whole frame below
        // replaces it.
        const long part = renderer().stats().redrawnPixels;
        EXPECT_GT(part, 0) << c.what;
        // The limit is a quarter of 230400 pixels, that is 57600.
        EXPECT_LT(part, 640L * 360 / 4) << c.what << " redraws a small box, not the frame";
        const RgbaImage inBox = renderer().readFrame();
        // Nothing in the scene changes from here on, so without this call the next render would
        // have nothing to draw and would return false.
        renderer().invalidate();
        ASSERT_TRUE(renderer().render(&s, 640, 360));
        // Proves that the second picture really is a whole repaint; otherwise the comparison below
        // could match a box with itself.
        EXPECT_EQ(renderer().stats().redrawnPixels, 640L * 360);
        // A tolerance of 2 levels in 255 allows for rounding between the two ways of drawing but
        // not for a stale or missing shape.
        EXPECT_EQ(differing(inBox, renderer().readFrame(), 0, 0, -1, -1, 2), 0)
            << c.what << " looks as a whole frame would";
    }
}

// What the window's back buffer shows, top row first, as the frame reads.
static RgbaImage windowPicture(int w, int h) {
    // Four bytes for each pixel make every row a multiple of four bytes long, so GL's default pack
    // alignment adds no padding and the rows lie end to end.
    std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Framebuffer 0 is the window itself. It stays bound for reading when the function returns.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    RgbaImage img(w, h);
    const size_t stride = static_cast<size_t>(w) * 4;
    // GL gives the bottom row first, so row y of the image comes from row h - 1 - y: with h = 360,
    // image row 0 is taken from row 359 and row 359 from row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(
            rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * stride),
            stride,
            img.bytes().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
    // Alpha is the fourth byte of each pixel. It is made opaque whatever the back buffer holds;
    // differing compares only red, green and blue.
    for (size_t i = 3; i < img.bytes().size(); i += 4) img.bytes()[i] = 255;
    return img;
}

// Compares the renderer's own frame with what reached the window, over several swaps. After a swap
// the back buffer may hold an older frame or nothing of use, so a copy limited to the latest box
// is right only if the renderer keeps track of what that buffer lacks.
TEST_F(RenderFixture, TheWindowShowsEveryFrameWhetherItsBoxOrTheWholeFrameIsCopied) {
    int w = 0, h = 0;
    // The size is asked of the window in pixels, because glReadPixels works in pixels and a high
    // density display can have more of them than the window's nominal size.
    window().drawableSize(w, h);
    Scene& s = f.load(buildStage);
    // A whole frame first, then small changes copied as their boxes where
    // the window keeps its back buffer (or whole where it does not).
    renderer().render(&s, w, h);
    for (int i = 0; i < 6; ++i) {
        // Frame 0 presents the unchanged scene. From then on the ball moves 0.1 units a frame, and
        // frame 3 also changes the notice, so two separate places have to reach the window
        // together.
        if (i > 0) s.find("bola")->setPosition({0.1f * static_cast<float>(i), 0, 6});
        if (i == 3) s.find("TexAviso")->get<Text>()->content = "Ball " + std::to_string(i);
        renderer().render(&s, w, h);
        renderer().present();
        window().swap();
        // The order is present, swap, afterSwap, present: the renderer has to be told that the
        // buffers changed places before it brings the new back buffer up to date.
        renderer().afterSwap();
        renderer().present();  // the frame on the new back buffer as well
        EXPECT_EQ(differing(renderer().readFrame(), windowPicture(w, h), 0, 0, -1, -1, 2), 0)
            << "frame " << i;
    }
}

namespace {

// An upright screen as the game draws it: the drum's camera in the top half,
// a second camera's view (the board) in the bottom half over it, a notice.
void buildUpright(Scene& s) {
    Camera& cam = s.create("camara").add<Camera>();
    cam.fieldOfView = 50;
    // As centre and size this covers x 0 to 1080 and y 0 to 960, the top half of a 1080 x 1920
    // screen. At 360 x 640 pixels it ends at row 320.
    cam.viewport = {540, 480, 1080, 960};
    Object& ball = s.create("bola");
    ball.setPosition({0, 0, 6});
    ball.add<MeshRenderer>(MeshBuilder::ball(1.0f),
                           makeMaterial({0.8f, 0.3f, 0.2f, 1}, 0.0f, 0.3f));
    Object& board = s.create("camaraTablero");
    // A hundred units to the side, the board and the drum's ball are out of each other's view, so
    // a change to one can show only in its own half.
    board.setPosition({100, 0, 0});
    Camera& inset = board.add<Camera>();
    inset.fieldOfView = 50;
    inset.inset = true;
    inset.depth = 5;
    // The same size as the first viewport, centred at y 1440: it covers y 960 to 1920 and meets
    // the other without overlapping it.
    inset.viewport = {540, 1440, 1080, 960};
    for (int i = 0; i < 3; ++i) {
        Object& cell = s.create("celda" + std::to_string(i));
        // The cells stand at x 98.5, 100 and 101.5. With a radius of 0.5 there is half a unit of
        // free space between neighbours.
        cell.setPosition({100.0f + 1.5f * static_cast<float>(i - 1), 0, 8});
        cell.add<MeshRenderer>(MeshBuilder::ball(0.5f),
                               makeMaterial({0.2f, 0.6f, 0.9f, 1}, 0.0f, 0.3f));
    }
    Object& canvas = s.create("canvas");
    canvas.add<Layer>();
    auto& notice = s.create("TexAviso", &canvas).add<Text>();
    notice.rect = {540, 100, 1000, 100};
    notice.fontSize = 60;
}

}  // namespace

// First lets the two-camera screen rest for 60 frames, then makes the changes one after another on
// the same scene. They add up, so the case that turns the board's camera off must stay last: after
// it a moving cell would not be seen.
TEST_F(RenderFixture, AnUprightScreenWithASecondCameraRestsAndDrawsEachChangeInItsBox) {
    constexpr int w = 360, h = 640;
    Scene& s = f.load(buildUpright);
    ASSERT_TRUE(renderer().render(&s, w, h));
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
        f.frames(1);
        if (renderer().render(&s, w, h)) ++drawn;
        EXPECT_FALSE(renderer().sceneChanged());
    }
    EXPECT_EQ(drawn, 0) << "a still upright screen draws nothing after its first frame";

    struct Change {
        const char* what;
        std::function<void(Scene&)> make;
        // The range includes rowsFrom and stops before rowsTo. The checks below take a rowsFrom of
        // 0 to mean the top half and any other value to mean the bottom half.
        int rowsFrom, rowsTo;  // where (top-down pixel rows) the change must show
    };
    const Change changes[] = {
        {"a cell of the board moving",
         [](Scene& sc) {
             sc.find("celda1")->setPosition({100.2f, 0.1f, 8});
         },
         h / 2, h},
        {"the drum's ball moving",
         [](Scene& sc) {
             sc.find("bola")->setPosition({0.2f, 0.1f, 6});
         },
         0, h / 2},
        {"the board's camera turned off",
         [](Scene& sc) { sc.find("camaraTablero")->get<Camera>()->setEnabled(false); }, h / 2, h},
    };
    for (const Change& c : changes) {
        // From the second case on, this is the whole frame painted at the end of the case before,
        // so the comparison holds only the new change.
        const RgbaImage before = renderer().readFrame();
        c.make(s);
        f.frames(1);
        ASSERT_TRUE(renderer().render(&s, w, h)) << c.what << " draws a frame";
        const RgbaImage after = renderer().readFrame();
        EXPECT_GT(differing(before, after, 0, c.rowsFrom, w, c.rowsTo), 20)
            << c.what << " shows where it is";
        // Picks the half the change must not touch: rows 320 to 640 when the change belongs to the
        // top, rows 0 to 320 when it belongs to the bottom.
        EXPECT_EQ(differing(before, after, 0, c.rowsFrom == 0 ? h / 2 : 0, w,
                            c.rowsFrom == 0 ? h : h / 2),
                  0)
            << c.what << " leaves the other camera's half as it was";
        const long part = renderer().stats().redrawnPixels;
        // The case's text decides whether the size limit applies. Turning the camera off alters
        // its whole half, 115200 of 230400 pixels, which can't stay under the limit of 57600, so a
        // new case with a small box needs "moving" in its text.
        if (std::string(c.what).find("moving") != std::string::npos) {
            EXPECT_LT(part, static_cast<long>(w) * h / 4)
                << c.what << " redraws a small box, not the frame";
        }
        renderer().invalidate();
        ASSERT_TRUE(renderer().render(&s, w, h));
        EXPECT_EQ(differing(after, renderer().readFrame(), 0, 0, -1, -1, 2), 0)
            << c.what << " looks as a whole frame would";
        f.frames(1);
        EXPECT_FALSE(renderer().render(&s, w, h)) << c.what << ": one frame, then still again";
    }
}

TEST_F(RenderFixture, TwoChangesSideBySideRedrawTheirBoxNotWhatIsDrawnBetweenThemInOrder) {
    // Three lines drawn in this order: a counter, a line far away at the
    // bottom, the counter's label beside the counter. The counter and its
    // label change together; the far line does not.
    Scene& s = f.load([](Scene& sc) {
        // By their rects the counter and label together span 420 x 80 units, about 3700 pixels at
        // 640 x 360. A box that also took in the far line would be about 166000 pixels, far above
        // the limit of 19200 checked below.
        Object& canvas = sc.create("canvas");
        canvas.add<Layer>();
        auto& counter = sc.create("TexCuenta", &canvas).add<Text>();
        counter.rect = {200, 150, 200, 80};
        counter.fontSize = 60;
        counter.content = "1";
        auto& far = sc.create("TexLejos", &canvas).add<Text>();
        far.rect = {1500, 950, 600, 80};
        far.fontSize = 60;
        far.content = "FAR AWAY";
        auto& label = sc.create("TexEtiqueta", &canvas).add<Text>();
        label.rect = {420, 150, 200, 80};
        label.fontSize = 60;
        label.content = "a";
    });
    ASSERT_TRUE(renderer().render(&s, 640, 360));
    s.find("TexCuenta")->get<Text>()->content = "2";
    s.find("TexEtiqueta")->get<Text>()->content = "b";
    ASSERT_TRUE(renderer().render(&s, 640, 360));
    EXPECT_LT(renderer().stats().redrawnPixels, 640L * 360 / 12)
        << "the far line is not drawn again";
    const RgbaImage inBox = renderer().readFrame();
    renderer().invalidate();
    ASSERT_TRUE(renderer().render(&s, 640, 360));
    EXPECT_EQ(differing(inBox, renderer().readFrame(), 0, 0, -1, -1, 2), 0)
        << "it looks as a whole frame would";
}

// Runs the same slow move through a smoothed and an unsmoothed renderer, for a mesh and for a
// world picture, and counts the frames drawn. The scene is loaded anew for each of the four pairs.
TEST_F(RenderFixture, ASlowMoveIsDrawnEachFrameWhenSmoothedAndEachWholePixelWhenNot) {
    // Half a pixel a frame, 6 units ahead at 360 pixels high: a ball (a
    // mesh) and a light on the board (a picture placed in the world).
    const float perFrame = 0.5f / (180.0f / std::tan(25.0f * 3.14159265f / 180.0f) / 6.0f);
    // Zero samples means no smoothing. This renderer shares the fixture's window and is destroyed
    // when the test ends, while that window is still open.
    std::unique_ptr<render::Renderer> sharp = render::Renderer::create(0);
    ASSERT_TRUE(sharp);
    for (render::Renderer* r : {&renderer(), sharp.get()})
        for (const char* what : {"bola", "luz"}) {
            Scene& s = f.load([](Scene& sc) {
                buildStage(sc);
                Object& o = sc.create("luz");
                o.setPosition({-2, 0, 6});
                auto& img = o.add<Image>();
                // In world space the rect is measured in world units about the object, so this
                // picture is 1 x 1 unit, or about 64 pixels across.
                img.worldSpace = true;
                img.rect = {0, 0, 1, 1};
                img.picture = "img75/42";
            });
            r->render(&s, 640, 360);
            const int samples = r->stats().samples;
            // Each position is worked out from this start instead of added to the last one, so
            // rounding doesn't build up over the 24 steps.
            const Vec3 from = s.find(what)->position();
            int drawn = 0;
            for (int i = 1; i <= 24; ++i) {
                s.find(what)->setPosition(
                    {from.x + perFrame * static_cast<float>(i), from.y, from.z});
                if (r->render(&s, 640, 360)) ++drawn;
            }
            // The branch goes by the samples the renderer reports, not by which renderer it is, so
            // a display without multisampling is held to the whole-pixel rule.
            if (samples > 0) {
                EXPECT_EQ(drawn, 24) << what << ": smoothed edges show half a pixel";
            } else {
                EXPECT_GE(drawn, 6) << what << ": a whole pixel's move is drawn";
                // 24 steps of half a pixel make 12 pixels of travel, hence at most 12 frames. The
                // lower bound of 6 leaves room for moves that are gathered up before they are
                // drawn.
                EXPECT_LE(drawn, 12)
                    << what << ": edges that move by whole pixels are not drawn for half a one";
            }
            // Makes sure that the unsmoothed branch above was really taken by one of the two
            // renderers.
            if (r == sharp.get()) {
                EXPECT_EQ(samples, 0);
            }
        }
}

TEST_F(RenderFixture, AStretchedViewLeavesTheFrameWithoutDepthUntilAnInsetNeedsIt) {
    // The 3D view drawn at a quarter of the frame and stretched, as on a
    // large window with a software renderer; the board's camera draws at the
    // frame's size, a far cell half behind a near one.
    constexpr int w = 360, h = 640;
    auto build = [](Scene& sc) {
        buildUpright(sc);
        Object& far = sc.create("celdaLejos");
        // Partly behind the middle cell, one unit farther off, and created after it. Painted in
        // order of creation without a depth test, it would cover the nearer cell.
        far.setPosition({100.4f, 0.2f, 9});
        far.add<MeshRenderer>(MeshBuilder::ball(0.5f),
                              makeMaterial({0.9f, 0.9f, 0.1f, 1}, 0.0f, 0.3f));
    };
    std::unique_ptr<render::Renderer> small = render::Renderer::create(0),
                                      whole = render::Renderer::create(0);
    ASSERT_TRUE(small && whole);
    // The budget is 57600 pixels, which a view of 180 x 320 fills exactly: half the frame's width
    // and height.
    small->setViewPixelBudget(static_cast<long>(w) * h / 4);
    Scene& s = f.load(build);
    Camera* board = s.find("camaraTablero")->get<Camera>();
    // On, off and on again, so the board's camera has to draw rightly both in the first frame and
    // when it returns after a frame without it.
    for (bool on : {true, false, true}) {
        board->setEnabled(on);
        ASSERT_TRUE(small->render(&s, w, h));
        EXPECT_EQ(small->viewWidth(), w / 2);
        whole->render(&s, w, h);
        // The top half is stretched from a smaller picture in one renderer only, so it isn't
        // compared. The rows start at 324, four below the seam at 320.
        EXPECT_EQ(differing(small->readFrame(), whole->readFrame(), 0, h / 2 + 4, w, h, 12), 0)
            << "the board " << (on ? "on" : "off")
            << " shows as drawn at full size, near cells before far ones";
        EXPECT_FALSE(small->render(&s, w, h)) << "then rests";
    }
}

TEST_F(RenderFixture, AnInsetThatSeesWhatTheMainCameraSeesIsNotDrawnAgain) {
    // The drum's own view beside the presented ball keeps the drum camera's
    // place and viewport; while the drum camera itself is on, both see alike.
    constexpr int w = 360, h = 640;
    auto build = [](Scene& sc) {
        buildUpright(sc);
        Camera& main = *sc.find("camara")->get<Camera>();
        // As a child of the main camera with no offset of its own, the twin takes the same place
        // and direction.
        Object& twin = sc.create("camaraGemela", sc.find("camara"));
        Camera& inset = twin.add<Camera>();
        inset.fieldOfView = main.fieldOfView;
        inset.viewport = main.viewport;
        inset.inset = true;
        inset.depth = 4;
    };
    std::unique_ptr<render::Renderer> r = render::Renderer::create(0),
                                      without = render::Renderer::create(0);
    ASSERT_TRUE(r && without);
    Scene& s = f.load(build);
    Camera* twin = s.find("camaraGemela")->get<Camera>();
    // If the two cameras stopped matching, the draw call comparison below would no longer test
    // what it is meant to.
    ASSERT_TRUE(seeAlike(*twin, *s.find("camara")->get<Camera>()));
    ASSERT_TRUE(r->render(&s, w, h));
    // Kept before the twin is turned off, as the count to be met by a renderer that never had the
    // twin to draw.
    const int alike = r->stats().drawCalls;
    twin->setEnabled(false);
    // A separate renderer gives this count from its own first frame, so neither number is lowered
    // by what was drawn before.
    ASSERT_TRUE(without->render(&s, w, h));
    EXPECT_EQ(alike, without->stats().drawCalls) << "the twin's picture was drawn again";
    EXPECT_EQ(differing(r->readFrame(), without->readFrame(), 0, 0, w, h, 2), 0);
    // Moved elsewhere, it draws a picture of its own.
    twin->setEnabled(true);
    // This is the board camera's viewport, and the next line gives its place. The twin then
    // matches another inset instead of the main camera, and draw calls must still rise.
    twin->viewport = {540, 1440, 1080, 960};
    twin->object().setLocalPosition({100, 0, 0});
    ASSERT_TRUE(r->render(&s, w, h));
    EXPECT_GT(r->stats().drawCalls, alike);
}
