// Where the start menu's controls go for the window's shape: three columns
// across a landscape screen, a two-wide grid upright; the keypad, the
// letters, the ball colour and the help panels rearranged the same way.

#include "scenes/inicio_screen_layout.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "scenes/inicio_scene.hpp"
#include "scenes/juego_screen_layout.hpp"
#include "scenes/layout_kit.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

constexpr float kGap = 16;

// The six menu buttons in the order of their frames.
const char* const kMenuButtons[] = {"btn75",      "btn90",       "abc",
                                    "btnLoteria", "btnContinua", "btnRepite"};

// The top bar: the language flag, letter calling, the title, help.
float topBar(LayoutKit& kit, bool upright) {
    const Rect S = kit.safe;
    const float h = std::max(100.0f, kit.touch);
    const float y = std::max(S.top(), 50.0f) + kGap + h / 2;
    const float flagW = h * 1.4f;
    kit.placer.place("banderas", {S.left() + kGap + flagW / 2, y, flagW, h});
    // The four flags drop below the one in use: down the left edge, which
    // the menu keeps clear, or upright in a row over the title.
    const float pitch = h + kGap / 2;
    const char* flags[] = {"banderaIngles", "banderaEspain", "banderaPortu", "banderaFran"};
    for (int i = 0; i < 4; ++i) {
        const float k = static_cast<float>(i);
        if (upright)  // on the row kept for them under the title
            kit.placer.place(flags[i],
                             {S.left() + kGap + flagW / 2 + k * (flagW + kGap),
                              y + pitch + kGap + std::max(h, std::min(140.0f, S.w * 0.13f)),
                              flagW * 0.93f, h * 0.95f});
        else
            kit.placer.place(flags[i], {S.left() + kGap + flagW / 2, y + pitch * (k + 1),
                                        flagW * 0.93f, h * 0.95f});
    }
    const float lettersW = h * 2.6f;
    kit.placer.place("btnLetras", {S.left() + 2 * kGap + flagW + lettersW / 2, y, lettersW, h});
    const float helpW = h * 2.0f;
    kit.placer.place("btnAyuda", {S.right() - kGap - helpW / 2, y, helpW, h});
    // The games played: left of help, or upright on the title's row.
    const float historyW = upright ? h * 2.4f : h * 2.6f;
    if (!upright)
        kit.placer.place("btnHistorial",
                         {S.right() - 2 * kGap - helpW - historyW / 2, y, historyW, h});
    float bottom = y + h / 2;
    const float titleLeft = S.left() + 3 * kGap + flagW + lettersW;
    const float titleRight = S.right() - 3 * kGap - helpW - historyW;
    if (upright) {
        // Below the bar: the title, and the games played at its right.
        const float th = std::max(h, std::min(140.0f, S.w * 0.13f));
        kit.placer.place("btnHistorial",
                         {S.right() - kGap - historyW / 2, bottom + kGap + th / 2, historyW, h});
        const float room = S.w - 3 * kGap - historyW;
        kit.placer.place("texTitulo", {S.left() + kGap + room / 2, bottom + kGap + th / 2,
                                       std::min(room, 900.0f), th});
        bottom += kGap + th + kGap + h;  // and a row for the language flags when they drop
    } else if (titleRight - titleLeft < 600) {
        // No room beside them: the title goes below the bar.
        const float th = std::min(140.0f, S.w * 0.13f);
        kit.placer.place("texTitulo",
                         {S.x, bottom + kGap + th / 2, std::min(S.w - 2 * kGap, 900.0f), th});
        bottom += kGap + th;
    } else {
        kit.placer.place("texTitulo",
                         {(titleLeft + titleRight) / 2, y, std::min(900.0f, titleRight - titleLeft),
                          std::min(140.0f, h * 1.2f)});
    }
    return bottom;
}

// A set button's parity group: three buttons in a row below it.
void parityRow(LayoutKit& kit, const char* group, const char* set, float y, float h) {
    const Rect b = kit.current(set);
    const std::string suffix = std::string(group).substr(4);
    const float w = (b.w - 2 * kGap / 2) / 3;
    const char* names[] = {"btnTodas", "btnPares", "btnImpares"};
    for (int i = 0; i < 3; ++i)
        kit.placer.place(std::string(names[i]) + suffix,
                         {b.left() + w / 2 + static_cast<float>(i) * (w + kGap / 2), y, w, h});
}

// The gold frames stand round the six buttons, touching where the buttons
// stand side by side, as in the design.
void frames(LayoutKit& kit, float pad) {
    for (int i = 0; i < 6; ++i) {
        const Rect b = kit.current(kMenuButtons[i]);
        kit.stretch("marcos/" + std::to_string(i), {b.x, b.y, b.w + 2 * pad, b.h + 2 * pad});
    }
}

void mainMenu(LayoutKit& kit, bool upright, float top, float ballsTop) {
    const Rect S = kit.safe;
    const float pr = std::max(100.0f, kit.touch);  // parity row
    // Landscape keeps a strip at the left for the language flags.
    const float flagStrip = upright ? 0.0f : std::max(100.0f, kit.touch) * 1.4f + kGap;
    const Rect area =
        Rect::edges(S.left() + kGap + flagStrip, top + kGap, S.right() - kGap - flagStrip,
                    std::min(S.bottom(), ballsTop) - kGap);
    const int columns = upright ? 2 : 3;
    const int smallRows = upright ? 2 : 1;
    float cw = area.w / (static_cast<float>(columns) * 1.1f);
    cw = std::min(cw, upright ? 520.0f : 560.0f);
    const float pad = cw * 0.05f;
    // Heights from the width, then stretched or squeezed to the room there is.
    float big = cw * 0.62f, small = cw * 0.42f;
    const float fixed = pr + pad * 2 * static_cast<float>(2 + smallRows) + kGap * 2;
    const float want = big + small * static_cast<float>(smallRows);
    float k = (area.h - fixed) / want;
    k = std::min(k, upright ? 1.45f : 1.0f);
    big *= k;
    small = std::max(small * k, kit.touch);
    const float total = big + pr + small * static_cast<float>(smallRows) +
                        (pad * 2 + kGap) * static_cast<float>(1 + smallRows);
    float y = area.y - total / 2;
    auto col = [&](int c) {
        return area.x +
               (static_cast<float>(c) - static_cast<float>(columns - 1) / 2) * (cw + 2 * pad);
    };
    const float yBig = y + big / 2;
    kit.placer.place("btn75", {col(0), yBig, cw, big});
    kit.placer.place("btn90", {col(1), yBig, cw, big});
    if (!upright) kit.placer.place("abc", {col(2), yBig, cw, big});
    y += big + pad * 2 + kGap / 2;
    parityRow(kit, "btns75", "btn75", y + pr / 2, pr);
    parityRow(kit, "btns90", "btn90", y + pr / 2, pr);
    y += pr + kGap / 2 + pad * 2;
    if (upright) {
        kit.placer.place("abc", {col(0), y + small / 2, cw, small});
        kit.placer.place("btnLoteria", {col(1), y + small / 2, cw, small});
        // The two rows' frames a gap apart, as the rows above them.
        y += small + pad * 2 + kGap / 2;
        kit.placer.place("btnContinua", {col(0), y + small / 2, cw, small});
        kit.placer.place("btnRepite", {col(1), y + small / 2, cw, small});
    } else {
        kit.placer.place("btnLoteria", {col(0), y + small / 2, cw, small});
        kit.placer.place("btnContinua", {col(1), y + small / 2, cw, small});
        kit.placer.place("btnRepite", {col(2), y + small / 2, cw, small});
    }
    frames(kit, pad);
}

// The lottery panel: its title, the two modes and the resume and repeat
// buttons, two by two.
void lotteryPanel(LayoutKit& kit, const LayoutFrame& f, bool upright) {
    const Rect S = kit.safe;
    kit.stretch("fondoLoteria", f.whole());
    const float close = std::max(120.0f, kit.touch);
    kit.placer.place("btnCerrarModo",
                     {S.right() - kGap - close * 0.625f,
                      std::max(S.top(), 50.0f) + kGap + close / 2, close * 1.25f, close});
    const float titleH = std::min(200.0f, S.h * 0.14f);
    const float titleY = std::max(S.top(), 50.0f) + kGap * 2 + close + titleH / 2;
    kit.placer.place("texModo", {S.x, titleY, std::min(S.w - 2 * kGap, 1000.0f), titleH});
    const Rect box = Rect::edges(S.left() + kGap, titleY + titleH / 2 + kGap, S.right() - kGap,
                                 S.bottom() - kGap);
    const float cw = std::min((box.w - kGap * 2) / 2, 560.0f);
    float hi = std::min(cw * 0.54f, (box.h - kGap * 2) * 0.62f),
          lo = std::max(std::min(cw * 0.3f, (box.h - kGap * 2) * 0.38f), kit.touch);
    if (upright) {
        hi = std::min(cw * 0.95f, (box.h - kGap * 2) * 0.6f);
        lo = std::max(std::min(cw * 0.5f, (box.h - kGap * 2) * 0.35f), kit.touch);
    }
    const float y0 = box.y - (hi + lo + kGap * 2) / 2;
    for (int c = 0; c < 2; ++c) {
        const float x = box.x + (c == 0 ? -1.0f : 1.0f) * (cw / 2 + kGap);
        kit.placer.place(c == 0 ? "btnCienBolas" : "btnAbcModo", {x, y0 + hi / 2, cw, hi});
        kit.placer.place(c == 0 ? "btnARecupera" : "btnARepite",
                         {x, y0 + hi + kGap * 2 + lo / 2, cw, lo});
    }
}

// The keypad screen: the two bounds, the digits, the ball look, parity,
// the letters button and back and start, in four blocks: upright one above
// the other (digits and looks side by side), landscape in two columns.
void keypad(LayoutKit& kit, const LayoutFrame& f, bool upright) {
    const Rect S = kit.safe;
    kit.stretch("fondo", f.whole());
    const float t = std::max(kit.touch, 110.0f);
    const Rect b = Rect::edges(S.left() + kGap, std::max(S.top(), 50.0f) + kGap, S.right() - kGap,
                               S.bottom() - kGap);
    const float labelH = std::max(std::min(70.0f, t * 0.55f), f.dp(20));
    const float dispH = std::max(112.0f, t * 1.05f);
    const float rowsH = 3 * t + 4 * kGap + std::min(20.0f, kGap);
    Rect bounds, keys, looks, rows, selec;
    if (upright) {
        bounds = Rect::edges(b.left(), b.top(), b.right(), b.top() + labelH + dispH);
        selec = Rect::edges(b.left(), bounds.bottom() + kGap, b.right(),
                            bounds.bottom() + kGap + labelH);
        rows = Rect::edges(b.left(), b.bottom() - rowsH, b.right(), b.bottom());
        const float midTop = selec.bottom() + kGap, midBottom = rows.top() - kGap;
        const float split = b.left() + b.w * 0.56f;
        keys = Rect::edges(b.left(), midTop, split, midBottom);
        looks = Rect::edges(split + kGap * 2, midTop, b.right(), midBottom);
    } else {
        const float split = b.x;
        const Rect left =
            Rect::edges(b.left() + b.w * 0.04f, b.top(), split - kGap * 2, b.bottom());
        const Rect right =
            Rect::edges(split + kGap * 2, b.top(), b.right() - b.w * 0.04f, b.bottom());
        bounds = Rect::edges(left.left(), left.top(), left.right(), left.top() + labelH + dispH);
        keys = Rect::edges(left.left() + left.w * 0.12f, bounds.bottom() + kGap * 2,
                           left.right() - left.w * 0.12f, left.bottom());
        selec = Rect::edges(right.left(), right.top(), right.right(), right.top() + labelH);
        rows = Rect::edges(right.left(), right.bottom() - rowsH, right.right(), right.bottom());
        looks = Rect::edges(right.left(), selec.bottom() + kGap, right.right(), rows.top() - kGap);
    }
    // The bounds side by side.
    const float half = (bounds.w - kGap * 2) / 2;
    for (int i = 0; i < 2; ++i) {
        const float x = bounds.left() + half / 2 + static_cast<float>(i) * (half + kGap * 2);
        kit.placer.place(i == 0 ? "texBolasDesdeN" : "texBolasN",
                         {x, bounds.top() + labelH / 2, half, labelH});
        kit.placer.place(i == 0 ? "btnDesde" : "btnHasta",
                         {x, bounds.top() + labelH + dispH / 2, half, dispH});
    }
    // The digits, as large as their block lets them be.
    const float keyW = std::min((keys.w - kGap) / 3, 260.0f);
    const float keyH = std::min((keys.h - 1.5f * kGap) / 4, keyW * 0.95f);
    const float gridW = keyW * 3 + kGap, gridH = keyH * 4 + 1.5f * kGap;
    const float kx = keys.x - gridW / 2, ky = keys.y - gridH / 2;
    auto keyAt = [&](const std::string& n, int c, int r) {
        kit.placer.place(n,
                         {kx + keyW / 2 + static_cast<float>(c) * (keyW + kGap / 2),
                          ky + keyH / 2 + static_cast<float>(r) * (keyH + kGap / 2), keyW, keyH});
    };
    for (int d = 1; d <= 9; ++d) keyAt("tecla" + std::to_string(d), (d - 1) % 3, (d - 1) / 3);
    keyAt("teclaBorrar", 0, 3);
    keyAt("tecla0", 1, 3);
    kit.placer.place("tapaTecladoAbc", {keys.x, keys.y, gridW + 20, gridH + 20});
    // The ball looks, one above the other, with their marks.
    kit.placer.place("texColorSelec", selec);
    const char* lookNames[] = {"btnColor", "btnMadera", "btnCustom"};
    if (upright) {
        const float lookH = std::min((looks.h - kGap * 2) / 3, t * 1.4f);
        for (int i = 0; i < 3; ++i)
            kit.placer.place(
                lookNames[i],
                {looks.x, looks.y + (static_cast<float>(i) - 1) * (lookH + kGap), looks.w, lookH});
    } else {
        // Colour and wood side by side, the player's own colour below.
        const float lookH = std::min((looks.h - kGap) / 2, t * 1.4f);
        const float w = (looks.w - kGap * 2) / 2;
        kit.placer.place("btnColor",
                         {looks.left() + w / 2, looks.y - (lookH + kGap) / 2, w, lookH});
        kit.placer.place("btnMadera",
                         {looks.right() - w / 2, looks.y - (lookH + kGap) / 2, w, lookH});
        kit.placer.place("btnCustom", {looks.x, looks.y + (lookH + kGap) / 2, looks.w, lookH});
    }
    const char* marks[] = {"imgMarcaC", "imgMarcaM", "imgMarcaCustom"};
    for (int i = 0; i < 3; ++i) {
        const Rect c = kit.current(lookNames[i]);
        const float side = std::min(c.h * 0.42f, 70.0f);
        kit.placer.place(marks[i], {c.right() - side * 0.7f, c.top() + side * 0.7f, side, side});
    }
    // Parity, the letters, back and start.
    float y = rows.top() + t / 2;
    kit.row({"btnTodasTeclado", "btnParesTeclado", "btnImparesTeclado"}, {rows.x, y, rows.w, t},
            kGap, {1, 1, 1});
    y += t + kGap * 2;
    kit.placer.place("btnAjusteAbc", {rows.x, y, std::min(rows.w, t * 3.8f), t});
    y += t + kGap * 2;
    kit.row({"btnAtrasTeclado", "btnEmpezar"}, {rows.x, y, rows.w, t}, kGap * 3, {1, 1});
}

// The letters panel: the letters in a grid, then all-on, all-off and done.
void lettersPanel(LayoutKit& kit, bool upright) {
    const Rect S = kit.safe;
    const int columns = upright ? 5 : 7;
    const int rows = (27 + columns - 1) / columns;
    const float buttonRows = upright ? 2.0f : 1.0f;
    const float w =
        std::min(S.w - 2 * kGap, upright ? S.w : 980.0f * std::max(1.0f, S.h / 1080.0f));
    float cell =
        (w - kGap * 2 - kGap / 2 * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    float bh = std::max(kit.touch, 110.0f);
    const float room = S.h - 2 * kGap - std::max(S.top(), 50.0f);
    const float need = cell * static_cast<float>(rows) + kGap / 2 * static_cast<float>(rows - 1) +
                       bh * buttonRows + kGap * (3 + buttonRows);
    if (need > room) cell = std::max(kit.touch, cell - (need - room) / static_cast<float>(rows));
    const float gridW =
        cell * static_cast<float>(columns) + kGap / 2 * static_cast<float>(columns - 1);
    const float h = cell * static_cast<float>(rows) + kGap / 2 * static_cast<float>(rows - 1) +
                    bh * buttonRows + kGap * (3 + buttonRows);
    // The panel covers the keypad's right half (all of it upright), so no
    // key under it answers or shows.
    const float pw = upright ? S.w : std::max({gridW + 2 * kGap, bh * 9.0f, S.right() - S.x});
    const float cx = upright ? S.x : S.right() - pw / 2, cy = S.y;
    kit.stretch("fondoPanelAbc", {cx, cy, pw, upright ? S.h : std::max(h, S.h)});
    const float top = cy - h / 2 + kGap;
    Object* node = kit.placer.find("panelBtn");
    for (int i = 0; node && i < 27 && static_cast<size_t>(i) < node->childCount(); ++i) {
        Object* b = node->child(static_cast<size_t>(i));
        const float x =
            cx - gridW / 2 + cell / 2 + static_cast<float>(i % columns) * (cell + kGap / 2);
        const float y = top + cell / 2 + static_cast<float>(i / columns) * (cell + kGap / 2);
        kit.placer.place(*b, {x, y, cell, cell});
    }
    float y =
        top + cell * static_cast<float>(rows) + kGap / 2 * static_cast<float>(rows - 1) + kGap;
    const float bw = pw - 2 * kGap;
    if (upright) {
        kit.row({"btnTodasOn", "btnTodasOf"}, {cx, y + bh / 2, bw, bh}, kGap * 2, {1, 1});
        y += bh + kGap;
        kit.placer.place("btnCerrarAbc", {cx, y + bh / 2, bw * 0.5f, bh});
    } else {
        kit.row({"btnTodasOn", "btnCerrarAbc", "btnTodasOf"}, {cx, y + bh / 2, bw, bh}, kGap * 2,
                {1, 1, 1});
    }
}

// The ball colour panel: the preview, the three channels, done.
void colourPanel(LayoutKit& kit, bool upright) {
    const Rect S = kit.safe;
    const float row = std::max(kit.touch, 90.0f);
    const float w = upright ? S.w - 2 * kGap : std::min(S.w * 0.5f, std::max(900.0f, row * 8));
    const float preview = std::min(row * 2.2f, S.h * 0.25f);
    const float h = preview + 3 * row + row * 1.1f + 6 * kGap;
    // Upright, in the top part: the wheel shows below it.
    const float cx = upright ? S.x : S.left() + kGap + w / 2;
    const float cy = upright ? std::max(S.top(), 50.0f) + kGap + h / 2 : S.y;
    kit.stretch("fondoPantallaColor", {cx, cy, w, h});
    float y = cy - h / 2 + kGap;
    kit.placer.place("vistaColor", {cx, y + preview / 2, preview, preview});
    y += preview + kGap;
    for (const char* n : {"SliderR", "SliderG", "SliderB"}) {
        const float markW = row * 0.5f;
        kit.stretch(std::string("marca") + n,
                    {cx - w / 2 + kGap * 2 + markW / 2, y + row / 2, markW, markW});
        const float left = cx - w / 2 + kGap * 4 + markW, right = cx + w / 2 - kGap * 2;
        kit.placer.place(n, {(left + right) / 2, y + row / 2, right - left, row});
        y += row + kGap;
    }
    kit.placer.place("btnCerrarColor",
                     {cx, y + kGap + row * 0.55f, std::min(w * 0.6f, row * 3.0f), row * 1.1f});
}

// The help panel: its title and four buttons in a column.
void helpPanel(LayoutKit& kit, bool upright) {
    const Rect S = kit.safe;
    const float row = std::max(kit.touch, 110.0f);
    const float w = upright ? S.w - 2 * kGap : std::min(S.w * 0.4f, std::max(640.0f, row * 5.0f));
    const float rowsH = std::min(row * 1.1f, (S.h - 2 * kGap - std::max(S.top(), 50.0f)) / 5.8f);
    const std::vector<PanelRow> rows = {
        {{{"texTituloAyuda", 1}}, 0.8f, 0.8f}, {{{"btnAppNueva", 1}}, 0.85f, 1},
        {{{"btnAppZorvika", 1}}, 0.85f, 1},    {{{"btnWeb", 1}}, 0.85f, 1},
        {{{"btnCerrarAyuda", 1}}, 0.5f, 1},
    };
    // Landscape, wide enough to cover the menu's right column, whose
    // buttons are then out of reach under it.
    const Rect abc = kit.current("abc");
    const float width = upright ? w : std::max(w, S.right() - kGap - abc.x + abc.w * 0.1f);
    const float cx = upright ? S.x : S.right() - kGap - width / 2;
    const float cy = std::max(S.top(), 50.0f) / 2 + S.y;
    layOutPanel(kit, "fondoAyuda", rows, {cx, cy, 0}, width, std::max(rowsH, kit.touch),
                kGap * 1.5f);
}

// The decorative balls stand along the foot of the screen at any shape;
// the menu keeps above them. Where the tops of the balls come on screen.
float placeDecorativeBalls(Scene& s, const LayoutFrame& f, bool upright) {
    Object* o = s.find("camaraMenu");
    auto* cam = o ? o->get<Camera>() : nullptr;
    if (!cam) return f.safe.bottom();
    if (upright)
        // The balls along the foot and the colour wheel above them
        // (shown with the ball colour panel, which stands over it), and
        // the wheel's mirror image on the left so that the row stands centred.
        cam->framing = CameraFraming{{{{0, -5.5f, 0}, {6.2f, 0.7f, 0.6f}},
                                      {{3.6f, 0.3f, -4.0f}, {2.5f, 2.5f, 0.1f}},
                                      {{-3.6f, 0.3f, -4.0f}, {2.5f, 2.5f, 0.1f}}},
                                     0.5f,
                                     1.0f};
    else
        cam->framing.reset();
    // A ball's top as the camera sees it, a little above the top of its
    // centre's outline.
    const std::optional<Vec3> top = worldToInterface(*cam, kDecorativeBallTop, f.width, f.height);
    return top ? std::min(top->y, f.safe.bottom()) : f.safe.bottom();
}

}  // namespace

void layOutInicio(Scene& s, LayoutKit& kit, const LayoutFrame& f) {
    const bool upright = f.portrait();
    const float top = topBar(kit, upright);
    mainMenu(kit, upright, top, placeDecorativeBalls(s, f, upright));
    lotteryPanel(kit, f, upright);
    keypad(kit, f, upright);
    lettersPanel(kit, upright);
    colourPanel(kit, upright);
    helpPanel(kit, upright);
    layOutAdverts(kit, f, std::max(1.0f, kit.touch / 130.0f));
    // The notice's button on the parity row, free until a set is chosen.
    const Rect par = kit.current("btnPares75");
    layOutConnectionNotice(kit, std::min(kit.safe.w - 2 * kGap, 1700.0f * kit.grow), kit.grow,
                           par.y);
    {
        // The one-line notice at the foot of the screen.
        const float h = std::max(72.0f, f.dp(30));
        kit.placer.place("avisoMenu",
                         {kit.safe.x, kit.safe.bottom() - kGap - h / 2,
                          std::min(kit.safe.w - 2 * kGap, std::max(1000.0f, h * 12)), h});
    }
}

}  // namespace tombola::scenes
