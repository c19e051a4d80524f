// Where the game screen's controls and views go for the window's shape.
// Landscape keeps the design's places, grown where a control would be too
// small to touch and pinned to the nearer edges on wider or taller screens.
// Upright, the screen stacks: the drum and the presented ball on top, the
// board across the width below, the last ten in a row, and the controls in
// a bar at the bottom with the spin button the largest.

#include "scenes/juego_screen_layout.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "scenes/juego_layout.hpp"
#include "scenes/juego_layout_parts.hpp"
#include "scenes/layout_kit.hpp"

namespace tombola::scenes {

using namespace engine;

CameraFraming boardFraming() { return {{boardBox()}, 0.5f, 0.5f}; }

CameraFraming stageFraming() {
    const Vec3 ball = layout::kDesvio2;
    // The presented ball (radius 3) to the view's right edge, beyond which
    // the board stands.
    // Depth is kept small: a box's near corners stand out wider than the
    // round things in it look, and would leave the view emptier than it is.
    return {{{{4.3f, -15.6f, 28.9f}, {5.0f, 6.2f, 1.5f}}, {ball, {3.0f, 3.15f, 0.8f}}}, 1.0f, 0.5f};
}

// Pinned to the right, where the board's frame begins just past the ball.
CameraFraming ballFraming() { return {{{layout::kDesvio2, {3.0f, 3.0f, 0.8f}}}, 1.0f, 0.5f}; }

CameraFraming drumFraming() { return {{drumBox()}, 0.5f, 0.5f}; }

// The board beyond stays out of it across.
CameraFraming drumAndBowlFraming() { return {{drumBox(), bowlBox()}, 1.0f, 0.5f}; }

float framedAspect(const CameraFraming& framing, Vec3 eye) {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const CameraFraming::Box& b : framing.boxes)
        for (int i = 0; i < 8; ++i) {
            const Vec3 c{b.centre.x + ((i & 1) ? b.halfExtents.x : -b.halfExtents.x),
                         b.centre.y + ((i & 2) ? b.halfExtents.y : -b.halfExtents.y),
                         b.centre.z + ((i & 4) ? b.halfExtents.z : -b.halfExtents.z)};
            const float z = c.z - eye.z;
            if (z <= 0.1f) continue;
            const float tx = (c.x - eye.x) / z, ty = (c.y - eye.y) / z;
            x0 = std::min(x0, tx), x1 = std::max(x1, tx), y0 = std::min(y0, ty),
            y1 = std::max(y1, ty);
        }
    return y1 > y0 && x1 > x0 ? (x1 - x0) / (y1 - y0) : 1.0f;
}

Camera* cameraOf(Scene& s, const char* name) {
    Object* o = s.find(name);
    return o ? o->get<Camera>() : nullptr;
}

Rect unshifted(Scene& s, std::string_view name, Rect r) {
    if (Object* o = s.find(name)) r.x -= o->localPosition().x, r.y -= o->localPosition().y;
    return r;
}

void volumePanel(LayoutKit& kit, Vec3 centre, float width, float row) {
    const std::vector<PanelRow> rows = {
        {{{"tex_ImgSlider", 1.1f}, {"ImgSlider", 2.3f}, {"btnVozMenos", 1.1f}, {"btnVozMas", 1.1f}},
         1,
         1},
        {{{"tex_ImgSliderFx", 1.1f},
          {"ImgSliderFx", 2.3f},
          {"btnFxMenos", 1.1f},
          {"btnFxMas", 1.1f}},
         1,
         1},
        {{{"btnCerrarVolumen", 1}}, 0.34f, 1},
    };
    layOutPanel(kit, "fondoVolumen", rows, centre, width, row, row * 0.22f);
    for (const char* g : {"ImgSlider", "ImgSliderFx"}) {
        Object* img = kit.placer.find(g);
        if (!img) continue;
        Rect r = img->get<Widget>()->rect;
        r.h *= 0.55f;
        kit.stretch(g, r);
        kit.stretch(std::string("pista_") + g, r);
    }
}

void drumColoursPanel(LayoutKit& kit, Vec3 centre, float width, float row, bool compact) {
    const std::vector<PanelRow> compactRows = {
        {{{"btnSelecBombo", 1.2f}, {"btnSelecSoporte", 1.2f}, {"btnCerrarSliders", 1}}, 1, 1},
        {{{"tint_sliRed", 0.35f}, {"sliRed", 2}, {"tint_sliGreen", 0.35f}, {"sliGreen", 2}}, 1, 1},
        {{{"tint_sliBlue", 0.35f}, {"sliBlue", 2}}, 0.5f, 1},
    };
    const std::vector<PanelRow> fullRows = {
        {{{"btnSelecBombo", 1.2f}, {"btnSelecSoporte", 1.2f}, {"btnCerrarSliders", 1}}, 1, 1},
        {{{"tint_sliRed", 0.35f}, {"sliRed", 4}}, 1, 1},
        {{{"tint_sliGreen", 0.35f}, {"sliGreen", 4}}, 1, 1},
        {{{"tint_sliBlue", 0.35f}, {"sliBlue", 4}}, 1, 1},
    };
    layOutPanel(kit, "fondoSliders", compact ? compactRows : fullRows, centre, width, row,
                row * 0.12f);
    for (const char* t : {"tint_sliRed", "tint_sliGreen", "tint_sliBlue"}) {
        Object* o = kit.placer.find(t);
        if (!o) continue;
        Rect r = o->get<Widget>()->rect;
        const float side = std::min(r.w, r.h) * 0.5f;
        kit.stretch(t, {r.x, r.y, side, side});
    }
}

void restartSign(LayoutKit& kit, Vec3 centre, float width, float row) {
    const std::vector<PanelRow> rows = {
        {{{"btnRepetir", 1}}, 0.6f, 1},
        {{{"btnSiReinicio", 1}, {"btnNoReinicio", 1}}, 1, 1},
    };
    layOutPanel(kit, "fondoCartel", rows, centre, width, row, row * 0.35f);
}

namespace {

void landscape(Scene& s, LayoutKit& kit, const LayoutFrame& f) {
    const float g = kit.grow;
    // What an upright layout set that is not placement: the title down the
    // side again, the commitment on one line, the drum's second view off.
    if (Object* o = kit.placer.find("ultimasDiez"))
        if (auto* t = o->get<Text>()) t->across = false, t->align = TextAlign::Center;
    if (Object* o = kit.placer.find("texCompromiso"))
        if (auto* t = o->get<Text>()) t->wrap = false;
    if (Camera* cam = cameraOf(s, "camaraVistaBombo")) cam->setEnabled(false);
    // The bottom bar: the left group from the left edge, spin and automatic
    // play from the right one, both grown alike.
    for (const char* n :
         {"btnMenu", "btnAud", "btnPor2", "sliderSpeed", "btnVueltas", "btnVolumen", "btnBombo"})
        kit.anchor(n, 0, 1, g);
    for (const char* n : {"btnAutoImg", "btnGiraImg"}) kit.anchor(n, 1, 1, g);
    {
        // Where the grown bar would not fit, the speed slider gives way:
        // the buttons after it close up towards it.
        const float rightEnd = kit.current("btnAutoImg").left() - 40.0f - 20 * g;
        const float over = kit.current("btnBombo").right() - rightEnd;
        Rect sl = kit.current("sliderSpeed");
        sl.h = std::max(sl.h, kit.touch);
        if (over > 0) {
            sl.w = std::max(kit.touch * 1.5f, sl.w - over);
            sl.x -= (kit.current("sliderSpeed").w - sl.w) / 2;
            for (const char* n : {"btnVueltas", "btnVolumen", "btnBombo"}) {
                Rect r = kit.current(n);
                r.x -= over;
                kit.placer.place(n, r);
            }
        }
        kit.placer.setOwn("sliderSpeed", sl);
        // Its value just above it, clear of its knob.
        const float lh = std::max(40.0f, f.dp(16));
        kit.placer.place("texSpeed", {sl.x, sl.top() - lh * 0.55f, std::max(sl.w, lh * 3.5f), lh});
        if (Object* o = kit.placer.find("texSpeed"))
            if (auto* txt = o->get<Text>()) txt->fontSize = std::max(34.0f, f.dp(13));
    }
    kit.anchor("btnAtras", 0, 0, g);
    kit.anchor("btnTimeShow", 1, 0, g);
    {
        // The drum colours in the top row left of the clock, clear of the
        // board's frame below it.
        const Rect clock = kit.current("btnTimeShow");
        const Rect d = kit.placer.design("btnColor");
        const float w = std::max(kit.touch, d.w * clock.h / std::max(1.0f, d.h));
        kit.placer.place("btnColor", {clock.left() - 20 - w / 2, clock.y, w, clock.h});
    }
    {
        // The time toggle stands left of the last-ten handle.
        const Rect d = kit.placer.design("btnTimeScale");
        Rect r = kit.anchored(d, 1, 1, g);
        const float handleW = std::max(70.0f, kit.touch);
        r.x = std::min(r.x, kit.safe.right() - 5 - handleW - 20 - r.w / 2);
        kit.placer.place("btnTimeScale", r);
    }
    {
        // The game menu down the left side between the back button and the
        // bar, in as many columns as its height needs.
        const Rect back = kit.current("btnAtras");
        const float top = back.bottom() + 20, bottom = kit.current("btnMenu").top() - 20;
        const float h = std::max(100.0f * std::min(g, 1.3f), kit.touch), w = 240.0f * g;
        // The hall display's button joins the menu where the scene has it.
        std::vector<const char*> items = {"btnAtras1", "btnManual", "btnAuto1",
                                          "btnAuto2",  "btnAudio",  "btnCanta"};
        if (s.find("btnSala")) items.push_back("btnSala");
        const int n = static_cast<int>(items.size());
        int columns = 1;
        while (columns < 3 &&
               static_cast<float>((n + columns - 1) / columns) * (h + 10) > bottom - top)
            ++columns;
        const int rows = (n + columns - 1) / columns;
        const float cellH = std::min(h * 1.1f, (bottom - top) / static_cast<float>(rows) - 10);
        for (int i = 0; i < n; ++i) {
            const int c = i / rows, r = i % rows;
            kit.placer.place(items[static_cast<size_t>(i)],
                             {kit.safe.left() + 30 + w / 2 + static_cast<float>(c) * (w + 60),
                              top + cellH / 2 + static_cast<float>(r) * (cellH + 10), w,
                              std::max(cellH, kit.touch)});
        }
    }
    // On a short screen the flags stand in a row at the top, left of the
    // clock; otherwise in their column at the right.
    const float flagH = std::max(80.0f * g, kit.touch);
    const float flagW = flagH * 110.0f / 80.0f;
    const char* flags[] = {"banderaIngles", "banderaEspain", "banderaPortu", "banderaFran"};
    const float columnTop = kit.safe.top() + 200 * g, columnPitch = flagH + 20;
    const float clockTop = kit.safe.bottom() - (1080 - 705) * g;  // the time toggle's top
    const bool column = columnTop + 4 * columnPitch <= clockTop;
    for (int i = 0; i < 4; ++i) {
        const float k = static_cast<float>(i);
        if (column)
            kit.placer.place(flags[i], {kit.safe.right() - 80 * g,
                                        columnTop + flagH / 2 + k * columnPitch, flagW, flagH});
        else
            kit.placer.place(flags[i], {kit.safe.right() - 520 * g - (3 - k) * (flagW + 20),
                                        kit.safe.top() + 110 * g, flagW, flagH});
    }
    // The last ten down the right edge, the height of the screen.
    const float panelScale = std::min(g, kit.safe.h / 1080.0f);
    kit.anchor("panelDiez", 1, 0.5f, panelScale);
    {
        const Rect d = kit.placer.design("btnPanelDiez");
        const Rect at = kit.anchored(d, 1, 1, g);
        kit.placer.place("btnPanelDiez", {kit.safe.right() - std::max(d.w, kit.touch) / 2 - 5, at.y,
                                          std::max(d.w, kit.touch), std::max(d.h * g, kit.touch)});
        // The panel's title runs down to the handle and stops above it.
        const Rect handle = kit.current("btnPanelDiez");
        const Rect title = kit.current("ultimasDiez");
        if (title.bottom() > handle.top() - 10)
            kit.stretch("ultimasDiez",
                        Rect::edges(title.left(), title.top(), title.right(), handle.top() - 10));
    }
    // Panels in the open middle of the screen.
    const float row = std::max(110.0f, kit.touch * 1.05f);
    {
        // Right of the game menu's column, which may be open with it.
        const float w = std::min(kit.safe.w * 0.5f, row * 7.0f);
        const float menuRight = kit.current("btnCanta").right();
        volumePanel(
            kit, {std::max(kit.safe.left() + 580 * g, menuRight + 40 + w / 2), kit.safe.y - 40, 0},
            w, row);
    }
    {
        // Between the top buttons and the bar, right of the middle.
        const float top = kit.current("btnAtras").bottom() + 10;
        const float bottom =
            std::min(kit.current("btnGiraImg").top(), kit.current("btnBombo").top()) - 10;
        const bool compact = (bottom - top) / 4.6f < kit.touch;
        const float r =
            std::max(kit.touch, std::min(row * 0.8f, (bottom - top) / (compact ? 3.5f : 4.6f)));
        const float w =
            std::min(kit.safe.w * (compact ? 0.5f : 0.42f), r * (compact ? 8.0f : 6.0f));
        const float right = kit.current("btnTimeShow").left() - 20,
                    left = kit.current("btnAtras").right() + 20;
        const float x = std::clamp(kit.safe.x + 340 * g, left + w / 2, right - w / 2);
        drumColoursPanel(kit, {x, (top + bottom) / 2, 0}, w, r, compact);
    }
    restartSign(kit, {kit.safe.x, kit.safe.y - 40, 0}, std::min(kit.safe.w * 0.6f, row * 7.5f),
                row * 1.15f);
    {
        // Over the idle drum, so the whole board stays in sight.
        const float x = kit.safe.left() + 470 * g, bh = std::max(120.0f, kit.touch);
        kit.placer.place("texFinJuego", {x, kit.safe.y - bh * 0.7f, 760 * std::min(g, 1.2f),
                                         140 * std::min(g, 1.2f)});
        kit.placer.place("btnFinJuego", {x, kit.safe.y + bh * 0.8f, bh * 3.5f, bh});
    }
    layOutAdverts(kit, f, g);
    kit.anchor("texCompromiso", 0.5f, 0, std::min(g, kit.safe.w / 1920.0f * 1.2f));
    kit.anchor("avisoJuego", 0, 1, std::min(g, kit.safe.w / 1920.0f * 1.5f));
    {
        // Its foot above the spin button, so the bar stays in sight.
        const float okRow = std::max(kit.touch, 100.0f * g);
        const float okY =
            std::min(kit.safe.y + 120 * g, kit.current("btnGiraImg").top() - 20 - okRow * 1.35f);
        layOutConnectionNotice(kit, std::min(kit.safe.w * 0.9f, 1700.0f * g), g, okY);
    }
    // The bowl camera shows the design's view, whole, in the window; the
    // drum camera frames the drum and the bowl above the bar, so the ball
    // is seen to land.
    if (Camera* cam = cameraOf(s, "camaraUno")) {
        cam->viewport = {};
        cam->framing.reset();
    }
    if (Camera* cam = cameraOf(s, "camaraDos")) {
        float barTop = kit.current("texSpeed").top();
        for (const char* n : {"btnMenu", "btnAud", "btnPor2", "sliderSpeed", "btnVueltas",
                              "btnVolumen", "btnBombo", "btnAutoImg", "btnGiraImg"})
            barTop = std::min(barTop, kit.current(n).top());
        const float right =
            std::min(kit.current("btnPanelDiez").left(), kit.current("btnTimeShow").left()) - 20;
        cam->viewport =
            Rect::edges(kit.safe.left(), std::max(kit.safe.top(), 50.0f), right, barTop - 10);
        cam->framing = drumAndBowlFraming();
    }
    if (Camera* board = cameraOf(s, "camaraTablero")) board->setEnabled(false);
}

}  // namespace

CameraFraming::Box boardBox() {
    const float pitch = layout::kCellPitch;
    const Vec3 o = layout::kBoardOrigin;
    const float cx = o.x + pitch * 4.5f, cy = o.y - pitch * 4.5f;
    return {{cx, cy, o.z}, {pitch * 5.35f, pitch * 5.35f, 0.3f}};
}

CameraFraming::Box drumBox() { return {{4.3f, -15.8f, 28.9f}, {5.2f, 6.0f, 2.0f}}; }

CameraFraming::Box bowlBox() {
    // The dish round the resting ball, its rim and a little of its foot.
    const Vec3 ball = layout::kCarrierHome;
    return {{ball.x, ball.y - 0.45f, ball.z}, {2.0f, 0.75f, 2.0f}};
}

void layOutAdverts(LayoutKit& kit, const LayoutFrame& f, float scale) {
    kit.stretch("fondoBanner", {f.width / 2, 25, f.width, 50});
    kit.stretch("texBanner", {f.width / 2, 25, f.width - 120, 46});
    kit.stretch("fondoPantallaPublicidad", f.whole());
    kit.stretch("bloqueoPublicidad", f.whole());
    const Rect s = kit.safe;
    kit.placer.place("texPantallaPublicidad", {s.x, s.top() + s.h * 0.42f, s.w * 0.9f, s.h * 0.3f});
    if (Object* o = kit.placer.find("texPantallaPublicidad"))
        if (auto* t = o->get<Text>()) t->fontSize = std::max(t->fontSize, kit.frame.dp(22));
    const float c = std::max(kit.touch, 130.0f * scale);
    kit.placer.place("btnCerrarPublicidad", {s.x, s.bottom() - s.h * 0.22f, c * 2.4f, c});
    kit.placer.place("texCuentaPublicidad",
                     {s.right() - 80 * scale, s.top() + 80 * scale, 120 * scale, 80 * scale});
}

void layOutConnectionNotice(LayoutKit& kit, float width, float scale, float okY) {
    const Rect s = kit.safe;
    const float row = std::max(kit.touch, 100.0f * scale);
    const float h = std::max(420.0f * scale, row * 4.2f);
    // Its button on the row the caller names, the text above it.
    const float cy = okY + row * 1.35f - h / 2;
    kit.stretch("fondoAviso", {s.x, cy, width, h});
    kit.placer.place("TexAviso", {s.x, cy - h * 0.14f, width * 0.95f, h * 0.55f});
    // Read at arm's length: the lines break to the width instead.
    if (Object* o = kit.placer.find("TexAviso"))
        if (auto* t = o->get<Text>()) t->fontSize = std::max(t->fontSize, kit.frame.dp(17));
    kit.placer.place("btnAvisoExit", {s.x, okY, row * 2.6f, row});
}

void layOutJuego(Scene& s, LayoutKit& kit, const LayoutFrame& f) {
    if (f.portrait())
        layOutJuegoUpright(s, kit, f);
    else
        landscape(s, kit, f);
}

void addBoardCamera(Scene& s) {
    // Upright, the board has a view of its own below the drum's.
    Object& o = s.create("camaraTablero");
    auto& cam = o.add<Camera>();
    cam.inset = true;
    cam.depth = 5;
    const CameraFraming f = boardFraming();
    const Vec3 c = f.boxes.front().centre;
    o.setPosition({c.x, c.y, c.z - 34.0f});
    cam.setEnabled(false);
}

void addDrumViewCamera(Scene& s) {
    // On a short upright screen the drum keeps a view of its own beside the
    // presented ball's: the drum camera's, at its place.
    Object* drum = s.find("camaraDos");
    if (!drum) return;
    Object& o = s.create("camaraVistaBombo", drum);
    auto& cam = o.add<Camera>();
    cam.inset = true;
    cam.depth = 4;
    cam.setEnabled(false);
}

}  // namespace tombola::scenes
