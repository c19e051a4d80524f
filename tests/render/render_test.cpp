/*
 * Draws small scenes off screen and checks them by reading back pixels, counting differences
 * between two frames and asking the renderer for its statistics. Scenes are built inside the load
 * callback, and a later load takes the place of the earlier scene, so the tests keep images and
 * not scenes for comparison. Thresholds are set well below the area a shape covers, so that they
 * tell drawn from not drawn without fixing exact pixels.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "render/gl_program.hpp"
#include "render/shader_sources.hpp"
#include "render_fixture.hpp"

using namespace tombola;
using namespace tombola::engine;
using tombola::test::RenderFixture;

namespace {

// Every call builds its own mesh and material. The renderer component is returned so that a caller
// can change it afterwards, as the instancing test does with the mesh.
MeshRenderer& ball(Scene& s, const std::string& name, Vec3 at, float radius, Color c,
                   std::string picture = "") {
    Object& o = s.create(name);
    o.setPosition(at);
    auto mat = makeMaterial(c, 0.0f, 0.3f);
    mat->picture = std::move(picture);
    return o.add<MeshRenderer>(MeshBuilder::ball(radius), mat);
}

// Green must lead both red and blue by 0.15, so grey and white fail however bright they are.
bool greenish(Color p) { return p.g > p.r + 0.15f && p.g > p.b + 0.15f; }

}  // namespace

TEST_F(RenderFixture, AFrameWithALitSphereIsNotBlank) {
    // With no scene the renderer gives only the backdrop, the reference for what the sphere adds.
    RgbaImage empty = draw(nullptr);
    Scene& s = f.load([](Scene& sc) {
        addCamera(sc);
        ball(sc, "bola", {0, 0, 5}, 1.0f, {0.7f, 0.25f, 0.2f, 1});
    });
    RgbaImage frame = draw(&s);
    // A radius of 1 at 5 units covers a disc about 77 pixels in radius, some 18700 pixels, so 5000
    // leaves a wide margin.
    EXPECT_GT(differing(frame, empty), 5000);
    Color centre = frame.pixel(320, 180);
    EXPECT_GT(centre.r, centre.g + 0.15f) << "the red sphere fills the middle";
    // Lit from above left: the side towards the light is the brighter one.
    auto brightness = [&](int x, int y) {
        Color p = frame.pixel(x, y);
        return p.r + p.g + p.b;
    };
    // The points lie 50 and 60 pixels from the centre, both on the sphere. Rows count downwards,
    // so the first is the one up and to the left.
    EXPECT_GT(brightness(280, 150) - brightness(360, 225), 0.3f);
    EXPECT_EQ(renderer().stats().samples, 4) << "drawn with multisampling";
}

TEST_F(RenderFixture, PointsLandWhereTheEnginesScreenRaysSay) {
    // A touch in the interface space casts screenPointToRay; whatever it
    // hits must be drawn under that touch, at any window shape, through a
    // plain camera and through one that frames a box in a part of the window.
    struct Shape {
        int w, h;
    };
    struct Point {
        float u, v;  // fractions of the window
    };
    for (bool framed : {false, true}) {
        for (Shape shape : {Shape{640, 360}, Shape{480, 360}, Shape{840, 360}, Shape{360, 640}}) {
            const ScreenFit fit =
                ScreenFit::of(static_cast<float>(shape.w), static_cast<float>(shape.h));
            const float uw = fit.unitsWidth(), uh = fit.unitsHeight();
            // The framed viewport below covers 0.1 to 0.95 of the width and 0.05 to 0.6 of the
            // height. The first and third points fall inside it and the other two outside, so both
            // outcomes are tested.
            for (Point pt : {Point{0.16f, 0.19f}, Point{0.83f, 0.83f}, Point{0.5f, 0.5f},
                             Point{0.08f, 0.88f}}) {
                const float x = pt.u * uw, y = pt.v * uh;
                Scene& s = f.load([&](Scene& sc) {
                    Camera& cam = addCamera(sc);
                    cam.object().setPosition({1, 2, -3});
                    cam.object().setLocalEuler({10, 20, 0});
                    if (framed) {
                        cam.viewport = Rect::edges(uw * 0.1f, uh * 0.05f, uw * 0.95f, uh * 0.6f);
                        cam.framing = CameraFraming{{{{3, 0, 8}, {2, 1, 1}}}, 1.0f, 0.5f};
                    }
                    // The ray is cast after viewport and framing are set, since both change where
                    // a touch points. The ball is then put 10 units along it.
                    ScreenRay ray = screenPointToRay(cam, x, y, uw, uh);
                    ball(sc, "bola", ray.origin + ray.direction * 10.0f, 0.3f,
                         {0.1f, 0.9f, 0.1f, 1});
                });
                RgbaImage frame = draw(&s, shape.w, shape.h);
                // Turns interface units back into window pixels: at 640 x 360 the first point,
                // 0.16 and 0.19 of the window, lands on pixel (102, 68).
                int px = static_cast<int>(fit.toWindowX(x)),
                    py = static_cast<int>(fit.toWindowY(y));
                // A framed camera draws only inside its viewport.
                const bool inside = !framed || s.findComponent<Camera>()->viewport.contains(x, y);
                // For a point outside the viewport the test demands the opposite: the ball must
                // not show there.
                EXPECT_EQ(greenish(frame.pixel(px, py)), inside)
                    << (framed ? "framed " : "") << shape.w << "x" << shape.h << " at (" << pt.u
                    << ", " << pt.v << ") -> (" << px << ", " << py << ")";
            }
        }
    }
}

TEST_F(RenderFixture, TextWithEnyeAndEAcuteIsDrawnWithItsMarks) {
    auto textScene = [&](const char* content) -> Scene& {
        return f.load([content](Scene& sc) {
            sc.create("canvas").add<Layer>();
            auto& t = sc.create("texto", sc.find("canvas")).add<Text>();
            t.rect = {960, 540, 800, 300};
            t.content = content;
            t.fontSize = 200;
        });
    };
    RgbaImage blank = draw(&textScene(""));
    // These are the UTF-8 bytes of a capital N with tilde and a capital E with acute, so the test
    // doesn't depend on the encoding of the source file.
    RgbaImage marked = draw(&textScene("\xC3\x91\xC3\x89"));
    RgbaImage plain = draw(&textScene("NE"));
    EXPECT_GT(differing(marked, blank), 800);
    // The tilde and the acute sit above the capitals.
    EXPECT_GT(differing(marked, plain, 0, 0, 640, 150), 40);
}

TEST_F(RenderFixture, ButtonsShowPressedAndUnavailableStates) {
    Scene& s = f.load([](Scene& sc) {
        sc.create("canvas").add<Layer>();
        auto& b = sc.create("boton", sc.find("canvas")).add<Button>();
        b.rect = {960, 540, 600, 300};
    });
    auto* b = s.find("boton")->get<Button>();
    RgbaImage normal = draw(&s);
    b->pressDown();
    RgbaImage pressed = draw(&s);
    // Released before it is disabled, so that the third picture shows the unavailable look alone.
    b->release();
    b->interactable = false;
    RgbaImage off = draw(&s);
    // By its rect the button covers x 220 to 420 and y 130 to 230, or 20000 pixels; a change of
    // state must alter more than a quarter of them.
    const int x0 = 220, y0 = 130, x1 = 420, y1 = 230;  // inside the button
    EXPECT_GT(differing(normal, pressed, x0, y0, x1, y1), 5000);
    EXPECT_GT(differing(normal, off, x0, y0, x1, y1), 5000);
    b->interactable = true;
    EXPECT_EQ(differing(normal, draw(&s)), 0) << "back to its look once released";
}

// Draws one face, then a hundred, then the first again. The picture array has to grow in between,
// and a layer lost or mixed up in the growth would change the last image.
TEST_F(RenderFixture, AHundredInstancedBallsAreOneDrawAndTheirFacesSurviveTheArrayGrowing) {
    auto faceScene = [&]() -> Scene& {
        return f.load([](Scene& sc) {
            sc.create("canvas").add<Layer>();
            auto& img = sc.create("cara", sc.find("canvas")).add<Image>();
            img.rect = {960, 540, 600, 600};
            img.picture = "img75/7";
        });
    };
    RgbaImage before = draw(&faceScene());
    Scene& s = f.load([](Scene& sc) {
        addCamera(sc);
        MeshPtr shared = MeshBuilder::ball(0.45f);
        for (int n = 1; n <= 100; ++n) {
            // A grid of ten by ten from -4.5 to 4.5: ball 1 is at (-4.5, -4.5) and ball 100 at
            // (4.5, 4.5). One unit apart with a radius of 0.45, they don't touch.
            Vec3 at{static_cast<float>((n - 1) % 10) - 4.5f,
                    static_cast<float>((n - 1) / 10) - 4.5f, 14};
            auto& r =
                ball(sc, std::to_string(n), at, 0.45f, colors::white, "img75/" + std::to_string(n));
            // Replaces the mesh that ball() built for this object, because one draw call can serve
            // all the instances only if they share a mesh.
            r.mesh = shared;
            r.instanced = true;
        }
    });
    draw(&s);
    EXPECT_EQ(renderer().stats().instances, 100);
    EXPECT_LE(renderer().stats().drawCalls, 2) << "one mesh draw and the backdrop";
    EXPECT_GE(renderer().pictures().layerCount(), 101);
    RgbaImage after = draw(&faceScene());
    EXPECT_LT(differing(before, after), 20);
}

TEST_F(RenderFixture, AWorldImageShowsItsPicture) {
    auto cell = [&](const char* picture) -> Scene& {
        return f.load([picture](Scene& sc) {
            addCamera(sc);
            Object& o = sc.create("luz");
            o.setPosition({0, 0, 6});
            auto& img = o.add<Image>();
            img.worldSpace = true;
            img.rect = {0, 0, 3, 3};
            img.picture = picture;
        });
    };
    RgbaImage a = draw(&cell("img75/42"));
    RgbaImage b = draw(&cell("img75/43"));
    RgbaImage none = draw(nullptr);
    // Three units at a distance of 6 are about 193 pixels, so the picture lies wholly within this
    // patch of 240 x 240.
    EXPECT_GT(differing(a, none, 200, 60, 440, 300), 10000);
    // This smaller patch lies inside the picture, so only its content, the number shown, can make
    // the difference.
    EXPECT_GT(differing(a, b, 250, 100, 390, 260), 100);
}

TEST_F(RenderFixture, ShadersAlsoBuildAsGlslEs) {
    render::GlProgram mesh, flat;
    EXPECT_TRUE(
        mesh.build("mesh", render::shaders::kMeshVertex, render::shaders::kMeshFragment, true));
    EXPECT_TRUE(
        flat.build("flat", render::shaders::kFlatVertex, render::shaders::kFlatFragment, true));
}

TEST_F(RenderFixture, ScreenshotIsAPngOfTheFrame) {
    Scene& s = f.load([](Scene& sc) {
        addCamera(sc);
        ball(sc, "bola", {0, 0, 5}, 1.0f, colors::white, "img75/42");
    });
    // Not the default 640 x 360, so the size of the saved file shows that it came from this frame.
    draw(&s, 320, 180);
    auto path = std::filesystem::temp_directory_path() /
                ("tombola-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer().saveScreenshot(path.string()));
    SDL_Surface* img = IMG_Load(path.string().c_str());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 320);
    EXPECT_EQ(img->h, 180);
    SDL_FreeSurface(img);
    std::filesystem::remove(path);
    // A path that can't be written must be reported as false.
    EXPECT_FALSE(renderer().saveScreenshot("/nonexistent-dir/x.png"));
}
