// The game screen upright. It stacks: the drum and the presented ball on
// top, the board across the width below, the last ten in a row, and the
// controls in a bar at the bottom with the spin button the largest.
// A tall phone has room for one view that holds the drum and the ball before
// it. A shorter screen (a small phone, a tablet) would leave the board only
// half the width that way, so there the ball has a square of its own beside
// the drum's view, the top buttons stand in a block at the left of both, and
// the board takes the height the views no longer need.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "scenes/juego_layout.hpp"
#include "scenes/juego_layout_parts.hpp"
#include "scenes/juego_screen_layout.hpp"
#include "scenes/layout_kit.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

constexpr float kMargin = 16, kGap = 10;

Text* textOf(LayoutKit& kit, const char* name) {
    Object* o = kit.placer.find(name);
    return o ? o->get<Text>() : nullptr;
}

// A control's size at its design shape, made large enough to touch.
Rect touchSize(const LayoutKit& kit, const char* name) {
    const Rect d = kit.placer.design(name);
    if (d.w <= 0 || d.h <= 0) return {0, 0, kit.touch, kit.touch};
    const float k = std::max({1.0f, kit.touch / d.w, kit.touch / d.h});
    return {0, 0, d.w * k, d.h * k};
}

// The time toggle grows as a whole, its face with its button.
Rect timeToggleSize(const LayoutKit& kit) {
    const Rect d = kit.placer.design("btnTimeScale");
    const float k = std::max(1.0f, kit.touch / 110.0f);
    return {0, 0, d.w * k, d.h * k};
}

// The bottom bar: six buttons in a row, then speed, automatic play and the
// spin button, the largest, in the corner under the right thumb. Returns
// the bar's top.
float bottomBar(Scene& s, LayoutKit& kit, const LayoutFrame& f) {
    const Rect S = kit.safe;
    const float t = kit.touch;
    // The six buttons keep their design's height at least: their icons
    // are drawn for it.
    const float hB = t * 1.3f, hA = std::max(110.0f, t);
    const float yB = S.bottom() - kMargin - hB / 2;
    const float yA = yB - hB / 2 - kGap - hA / 2;
    kit.row({"btnMenu", "btnAud", "btnPor2", "btnVueltas", "btnVolumen", "btnBombo"},
            {S.x, yA, S.w - 2 * kMargin, hA}, kGap, {1, 1, 1, 1, 1, 1});
    // The speed's value at the slider's left end, the slider after it; on
    // a narrow phone the two buttons give up some width for them.
    const float valueW = f.dp(56), sliderMin = t * 1.5f;
    float spinW = hB * 2.0f, autoW = hB * 1.45f;
    const float right = S.right() - kMargin;
    const float want =
        valueW + kGap + sliderMin - (right - spinW - autoW - 2 * kGap - (S.left() + kMargin));
    if (want > 0) {
        const float spinGives = std::min(want * 0.65f, hB * 0.4f);
        spinW -= spinGives;
        autoW -= std::min(want - spinGives, hB * 0.25f);
    }
    kit.placer.place("btnGiraImg", unshifted(s, "btnGiraImg", {right - spinW / 2, yB, spinW, hB}));
    kit.placer.place(
        "btnAutoImg",
        unshifted(s, "btnAutoImg", {right - spinW - kGap - autoW / 2, yB, autoW, hB * 0.85f}));
    const float sliderRight = right - spinW - autoW - 2 * kGap;
    const float sliderLeft = S.left() + kMargin + valueW + kGap;
    kit.placer.place("sliderSpeed",
                     {(sliderLeft + sliderRight) / 2, yB, sliderRight - sliderLeft, t});
    kit.placer.place("texSpeed", {S.left() + kMargin + valueW / 2, yB, valueW, f.dp(24)});
    if (Text* txt = textOf(kit, "texSpeed")) txt->fontSize = f.dp(18);
    return yA - hA / 2 - kGap;
}

// How many characters a text draws on its longest line, roughly.
float glyphs(const std::string& text) {
    float n = 0, longest = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') longest = std::max(longest, n), n = 0;
        if ((c & 0xC0) != 0x80 && c != '\n') ++n;
    }
    return std::max(longest, n);
}

// The last ten in a row over the bar, the handle at its right end, and the
// title read across: at the row's start where the row has room for it,
// else on a line over the row. Returns the top of the whole.
float lastTen(Scene& s, LayoutKit& kit, const LayoutFrame& f, float barTop) {
    const Rect S = kit.safe;
    const float t = kit.touch;
    const float right = S.right() - kMargin;
    const float handleW = t;
    const float slotRoom = S.w - 2 * kMargin - handleW - kGap;
    const float slot = std::min(slotRoom / 10.0f, t);
    const float rowH = std::max(slot, t);
    const float yL = barTop - rowH / 2 - kGap;

    Text* title = textOf(kit, "ultimasDiez");
    const float titleType = f.dp(16);
    // Its width at its type (a capital is about 0.7 of it wide), of which
    // three quarters is the least it may be squeezed to.
    float titleW = 0;
    if (title) {
        title->across = true;
        title->align = TextAlign::Left;
        titleW = glyphs(drawnContent(*title)) * titleType * 0.7f;
    }
    const float spare = slotRoom - slot * 10;
    const bool atStart = title && spare >= titleW * 0.75f + 2 * kGap;
    // The slots close up to the handle where the title stands before them.
    const float rowLeft = atStart ? S.left() + kMargin + spare : S.left() + kMargin + spare / 2;
    for (int k = 0; k < 10; ++k) {
        const float x = rowLeft + slot * (static_cast<float>(k) + 0.5f);
        const std::string n = std::to_string(k);
        kit.stretch("diezUltima" + n, {x, yL, slot * 0.95f, slot * 0.95f});
        kit.stretch("diezUltimaImg" + n, {x, yL, slot * 0.9f, slot * 0.9f});
    }
    {
        Rect mask{(S.left() + kMargin + right - handleW - kGap) / 2, yL, slotRoom + 12, slot + 12};
        kit.stretch("traImgMascara", unshifted(s, "traImgMascara", mask));
    }
    kit.placer.place("btnPanelDiez", {right - handleW / 2, yL, handleW, rowH});
    float top = yL - rowH / 2 - kGap;
    if (!title) return top;
    if (atStart) {
        const float left = S.left() + kMargin;
        kit.placer.place("ultimasDiez", {left + (rowLeft - kGap - left) / 2, yL,
                                         rowLeft - kGap - left, std::min(slot, f.dp(26))});
    } else {
        const float lineH = f.dp(20);
        const float left = std::min(rowLeft, S.left() + kMargin + 6);
        kit.placer.place("ultimasDiez",
                         {(left + right - handleW - kGap) / 2, top + kGap - lineH / 2,
                          right - handleW - kGap - left, lineH});
        top -= lineH;
    }
    title->fontSize = titleType;
    return top;
}

// The top row over the drum: back at the left; drum colours and the clock
// at the right; the time toggle under the clock.
struct TopRow {
    float y, h, timeBottom;
};
TopRow topRow(LayoutKit& kit, float top) {
    const Rect S = kit.safe;
    const float hT = std::max(110.0f, kit.touch);
    const float yT = top + kGap + hT / 2;
    kit.at("btnAtras", S.left() + kMargin + hT * 0.6f, yT);
    kit.at("btnTimeShow", S.right() - kMargin - hT / 2, yT);
    kit.at("btnColor", S.right() - kMargin - hT * 1.7f - kGap, yT);
    const Rect time = timeToggleSize(kit);
    kit.placer.place("btnTimeScale", {S.right() - kMargin - time.w / 2,
                                      yT + hT / 2 + kGap + time.h / 2, time.w, time.h});
    return {yT, hT, yT + hT / 2 + kGap + time.h};
}

// The top buttons in a block of two by two: back and drum colours, the
// clock and its time toggle under them. Returns the block.
Rect topBlock(LayoutKit& kit, float left, float top) {
    const Rect back = touchSize(kit, "btnAtras"), colour = touchSize(kit, "btnColor"),
               clock = touchSize(kit, "btnTimeShow"), time = timeToggleSize(kit);
    const float c0 = std::max(back.w, clock.w), c1 = std::max(colour.w, time.w);
    const float r0 = std::max(back.h, colour.h), r1 = std::max(clock.h, time.h);
    const float x0 = left + c0 / 2, x1 = left + c0 + kGap + c1 / 2;
    const float y0 = top + r0 / 2, y1 = top + r0 + kGap + r1 / 2;
    kit.placer.place("btnAtras", {x0, y0, back.w, back.h});
    kit.placer.place("btnColor", {x1, y0, colour.w, colour.h});
    kit.placer.place("btnTimeShow", {x0, y1, clock.w, clock.h});
    kit.placer.place("btnTimeScale", {x1, y1, time.w, time.h});
    return Rect::edges(left, top, left + c0 + kGap + c1, top + r0 + kGap + r1);
}

// The number just called, flat and large, kept whole in `area`.
void callPanel(LayoutKit& kit, const Rect& area) { kit.panel("panelCantado", area, 0.05f, 1.2f); }

// The game menu: a two-wide grid in `box`; the automatic play's state
// stands inside its button, at the right.
void gameMenu(Scene& s, LayoutKit& kit, const LayoutFrame& f, const Rect& box) {
    std::vector<const char*> items = {"btnAtras1", "btnManual", "btnAuto1",
                                      "btnAuto2",  "btnAudio",  "btnCanta"};
    // The hall display's button joins the menu where the scene has it.
    if (s.find("btnSala")) items.push_back("btnSala");
    const int n = static_cast<int>(items.size());
    const float rowsN = static_cast<float>((n + 1) / 2);
    const float cellH = std::min(box.h / rowsN - kGap, std::max(kit.touch, 140.0f) * 1.2f);
    const float cellW = (box.w - kGap * 2) / 2;
    for (int i = 0; i < n; ++i) {
        const float x = box.left() + cellW / 2 + static_cast<float>(i % 2) * (cellW + kGap * 2);
        const float y = box.top() + cellH / 2 + static_cast<float>(i / 2) * (cellH + kGap);
        const char* item = items[static_cast<size_t>(i)];
        kit.placer.place(item, unshifted(s, item, {x, y, cellW, cellH}));
    }
    const Rect a = kit.current("btnAuto1");
    kit.placer.place("tex_btnAuto1", {a.left() + a.w * 0.45f, a.y, a.w * 0.34f, a.h * 0.8f});
    kit.placer.place("btnAutoTex", {a.right() - a.w * 0.16f, a.y, a.w * 0.26f, a.h * 0.8f});
    if (Text* txt = textOf(kit, "btnAutoTex")) txt->fontSize = std::max(txt->fontSize, f.dp(15));
}

// The flags of a read-back in a row from `top`, above the game menu that is
// open with them. Returns the row's bottom.
float flagRow(LayoutKit& kit, float top) {
    const Rect S = kit.safe;
    const float flagH = std::max(80.0f, kit.touch),
                flagW = std::min(flagH * 110.0f / 80.0f, (S.w - 2 * kMargin - 6 * kGap) / 4);
    const char* flags[] = {"banderaIngles", "banderaEspain", "banderaPortu", "banderaFran"};
    for (int i = 0; i < 4; ++i)
        kit.placer.place(flags[i], {S.x + (static_cast<float>(i) - 1.5f) * (flagW + kGap * 2),
                                    top + flagH / 2, flagW, flagH});
    return top + flagH;
}

// The panels that open over the game, across the screen's width.
void panels(LayoutKit& kit) {
    const Rect S = kit.safe;
    const float t = kit.touch;
    const float row = std::max(110.0f, t * 1.05f);
    {
        // Over the game menu's grid, which it covers whole when both are open.
        const Rect grid =
            Rect::edges(kit.current("btnAtras1").left(), kit.current("btnAtras1").top(),
                        kit.current("btnCanta").right(), kit.current("btnCanta").bottom());
        volumePanel(kit, {S.x, grid.y, 0}, S.w - 2 * kMargin, row);
        const Rect back = kit.current("fondoVolumen");
        kit.stretch("fondoVolumen", Rect::edges(std::min(back.left(), grid.left() - kGap),
                                                std::min(back.top(), grid.top() - kGap),
                                                std::max(back.right(), grid.right() + kGap),
                                                std::max(back.bottom(), grid.bottom() + kGap)));
    }
    drumColoursPanel(kit, {S.x, S.y, 0}, S.w - 2 * kMargin, std::max(t, row * 0.9f));
    restartSign(kit, {S.x, S.y, 0}, S.w - 2 * kMargin, row * 1.2f);
}

// The game's end: its words and the new game's button in `area`.
void gameOver(LayoutKit& kit, const Rect& area) {
    const float over = std::max(1.0f, kit.touch / 120.0f);
    const float bw = std::min(area.w, 420 * over), bh = std::max(kit.touch, 120 * over * 0.9f);
    const float textH = std::min(140.0f, area.h - bh - kGap);
    const float y = area.top() + (area.h - textH - kGap - bh) / 2;
    kit.placer.place("texFinJuego", {area.x, y + textH / 2, std::min(area.w, 760.0f), textH});
    kit.placer.place("btnFinJuego", {area.x, y + textH + kGap + bh / 2, bw, bh});
}

void setCamera(Scene& s, const char* name, const Rect& viewport, const CameraFraming& framing) {
    if (Camera* c = cameraOf(s, name)) c->viewport = viewport, c->framing = framing;
}

void boardCamera(Scene& s, const Rect& board) {
    setCamera(s, "camaraTablero", board, boardFraming());
    if (Camera* c = cameraOf(s, "camaraTablero")) c->setEnabled(true);
}

// The drum's view and the ball's together, over the board.
void tallStage(Scene& s, LayoutKit& kit, const LayoutFrame& f, float top, float above) {
    const Rect S = kit.safe;
    const TopRow tr = topRow(kit, top);
    // The board as wide as the screen lets it be while the drum keeps at
    // least half the width in height above it.
    const float lineH = 70;
    const float stageMin = S.w * 0.52f + tr.h * 0.6f;
    const float side =
        std::max(200.0f, std::min(S.w - 2 * kMargin, above - lineH - kGap - (top + stageMin)));
    const Rect board{S.x, above - side / 2, side, side};
    // The draw's commitment, shown until the first ball, on a line of its
    // own between the drum's view and the board, so it covers neither.
    kit.placer.place("texCompromiso",
                     {S.x, board.top() - kGap - lineH / 2, S.w - 2 * kMargin, lineH});
    const Rect stage = Rect::edges(S.left(), top, S.right(), board.top() - kGap - lineH - kGap);
    // The called number in the stage's left part, which the drum, the bowl
    // and the ball at the right leave free.
    const float framed =
        std::min(stage.w, stage.h * framedAspect(stageFraming(), layout::kBowlCameraPos));
    callPanel(kit, Rect::edges(S.left() + kMargin, tr.y + tr.h / 2 + kGap,
                               stage.right() - framed - kGap, stage.bottom() - kGap));

    const float flagsBottom = flagRow(kit, tr.timeBottom + kGap);
    const float lineBottom = kit.current("texCompromiso").bottom();
    gameMenu(s, kit, f,
             Rect::edges(S.left() + kMargin, std::max(flagsBottom + kGap * 2, lineBottom + kGap),
                         S.right() - kMargin, kit.current("btnMenu").top() - 2 * kGap));
    {
        const float over = std::max(1.0f, kit.touch / 120.0f);
        // Under the top row.
        const float textY = std::max(stage.y - 60 * over, tr.y + tr.h / 2 + kGap + 70 + kGap + 70);
        kit.placer.place("texFinJuego", {S.x, textY, std::min(S.w - 2 * kMargin, 760.0f), 140});
        kit.placer.place("btnFinJuego",
                         {S.x, textY + 70 + kGap + 60 * over, 420 * over, 120 * over});
    }
    // The read-back's one-line notice at the foot of the drum's view.
    const float noticeH = std::max(90.0f, f.dp(30));
    kit.placer.place("avisoJuego",
                     {S.x, stage.bottom() - kGap - noticeH / 2, S.w - 2 * kMargin, noticeH});
    layOutConnectionNotice(kit, S.w - 2 * kMargin, std::max(1.0f, kit.touch / 100.0f),
                           board.y + board.h * 0.2f);

    // The stage's camera in the top part, the board's own below it.
    setCamera(s, "camaraUno", stage, stageFraming());
    setCamera(s, "camaraDos", stage, drumFraming());
    if (Camera* c = cameraOf(s, "camaraVistaBombo")) c->setEnabled(false);
    boardCamera(s, board);
}

// The drum's view and the ball's square side by side in a band, the board
// below it as wide as the band leaves room for. The top buttons stand in a
// block at the band's left where the width lets them, else in a row above it.
void shortStage(Scene& s, LayoutKit& kit, const LayoutFrame& f, float top, float above) {
    const Rect S = kit.safe;
    const float left = S.left() + kMargin, right = S.right() - kMargin;
    // The presented ball a quarter of the window's shorter side tall, with
    // the room its framing keeps round it.
    const float ballSide = 0.3f * f.width;
    Object* drumCam = kit.placer.find("camaraDos");
    // The drum's view holds the counter beside the drum too, whole.
    CameraFraming drumView = drumAndBowlFraming();
    if (Object* counter = kit.placer.find("marcador"))
        drumView.boxes.push_back({counter->position() + Vec3{-0.9f, -0.1f, 0}, {2.0f, 0.8f, 0.2f}});
    const float aspect = drumCam ? framedAspect(drumView, drumCam->position()) : 1.6f;
    const Rect panelD = kit.placer.design("panelCantado");
    const float panelAspect = panelD.h > 0 ? panelD.w / panelD.h : 1.7f;
    const float panelMin = f.dp(80);

    Rect block = topBlock(kit, left, top + kGap);
    const bool inBlock = (right - left) - block.w - ballSide - ballSide * aspect - 2 * kGap >= 0;
    float bandTop = top + kGap;
    Rect inRow;  // the called number's place in the top row, when there is one
    float flagsTop = bandTop;
    if (!inBlock) {
        const TopRow tr = topRow(kit, top);
        flagsTop = tr.timeBottom + kGap;
        bandTop = tr.y + tr.h / 2 + kGap;
        block = Rect::edges(left, bandTop, left, bandTop);
        inRow = Rect::edges(kit.current("btnAtras").right() + kGap, tr.y - tr.h / 2,
                            kit.current("btnColor").left() - kGap, tr.y + tr.h / 2);
    }
    const float besideW = inBlock ? block.w + kGap : 0.0f;
    // The called number beside the drum where the band is wide enough,
    // else under the top buttons' block.
    float band = std::max(ballSide, inBlock ? block.h : 0.0f);
    const bool beside = inBlock && (right - left) - besideW - ballSide - band * aspect - 2 * kGap >=
                                       panelMin + kGap;
    if (inBlock && !beside) band = std::max(band, block.h + kGap + block.w / panelAspect);
    const float room = above - bandTop;
    const float side = std::clamp(room - band - kGap, 200.0f, right - left);
    band = room - side - kGap;
    const float bandBottom = bandTop + band;
    const Rect board{S.x, above - side / 2, side, side};

    const float q = std::min(band, std::max(ballSide, 0.34f * f.width));
    const Rect ball{right - q / 2, (bandTop + bandBottom) / 2, q, q};
    // The drum's view as wide as what it frames: wider, it would show the
    // board beyond the bowl.
    const float viewLeft = left + besideW;
    const float freeRight = ball.left() - kGap - (beside ? panelMin + kGap : 0.0f);
    const float viewW = std::min(freeRight - viewLeft, band * aspect);
    const float viewX = beside ? viewLeft + viewW / 2 : (viewLeft + freeRight) / 2;
    const Rect drum{viewX, (bandTop + bandBottom) / 2, std::max(kit.touch, viewW), band};
    Rect panelArea = !inBlock ? inRow
                     : beside
                         ? Rect::edges(drum.right() + kGap, bandTop, ball.left() - kGap, bandBottom)
                         : Rect::edges(left, block.bottom() + kGap, block.right(), bandBottom);
    // Its number no taller than the ball's.
    if (panelArea.w > panelArea.h * panelAspect * 1.2f)
        panelArea.w = panelArea.h * panelAspect * 1.2f;
    callPanel(kit, panelArea);
    // The draw's commitment, until the first ball, where the called number
    // will stand; its lines break to the room.
    kit.placer.place("texCompromiso", panelArea);
    if (Text* txt = textOf(kit, "texCompromiso")) {
        txt->wrap = true;
        txt->fontSize = f.dp(15);
    }

    // The read-back's flags over the band, clear of the top buttons; the
    // game menu under them, and under the top buttons' block and the
    // commitment.
    const float flagsBottom = flagRow(kit, flagsTop);
    float menuTop = flagsBottom;
    if (inBlock) menuTop = std::max({menuTop, block.bottom(), panelArea.bottom()});
    gameMenu(s, kit, f,
             Rect::edges(left, menuTop + kGap * 2, right, kit.current("btnMenu").top() - 2 * kGap));
    gameOver(kit, drum);
    const float noticeH = std::max(90.0f, f.dp(30));
    kit.placer.place("avisoJuego", {(drum.left() + right) / 2, bandBottom - noticeH / 2,
                                    right - drum.left(), noticeH});
    layOutConnectionNotice(kit, S.w - 2 * kMargin, std::max(1.0f, kit.touch / 100.0f),
                           board.y + board.h * 0.2f);

    // The ball in its square; the drum and the bowl in their view, shown by
    // the drum camera while it is on and by its companion while the bowl
    // camera has the ball.
    setCamera(s, "camaraUno", ball, ballFraming());
    setCamera(s, "camaraDos", drum, drumView);
    setCamera(s, "camaraVistaBombo", drum, drumView);
    if (Camera* c = cameraOf(s, "camaraVistaBombo")) c->setEnabled(true);
    boardCamera(s, board);
}

}  // namespace

void layOutJuegoUpright(Scene& s, LayoutKit& kit, const LayoutFrame& f) {
    const Rect S = kit.safe;
    const float top = std::max(S.top(), 50.0f);  // below the advert strip
    const float barTop = bottomBar(s, kit, f);
    const float above = lastTen(s, kit, f, barTop) - kGap;
    layOutAdverts(kit, f, std::max(1.0f, kit.touch / 130.0f));
    // One view for the drum and the ball where the board still gets most of
    // the width under it; a view each otherwise.
    const float full = S.w - 2 * kMargin;
    const float tallBoard =
        above - 70 - kGap - (top + S.w * 0.52f + std::max(110.0f, kit.touch) * 0.6f);
    if (tallBoard >= full * 0.85f)
        tallStage(s, kit, f, top, above);
    else
        shortStage(s, kit, f, top, above);
    panels(kit);
}

}  // namespace tombola::scenes
