#include "scenes/historial_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/layout_placer.hpp"
#include "engine/ui/text.hpp"
#include "record/historial.hpp"
#include "scenes/layout_kit.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

constexpr float kMargin = 16, kGap = 12;
// A line's height and the widest ball column line ("   #   ball    game
// called (UTC)"), in ems of their type.
constexpr float kLineEm = 1.18f;
constexpr float kColumnEm = 17.0f;
// A game's row of the list ("2026-03-20 20:00 UTC    90    19 balls
// not finished") and each of the two lines of an opened game's heading.
constexpr float kRowEm = 33.0f;
constexpr float kHeadingEm = 32.0f;
constexpr int kColumnLines = record::Historial::kLinesPerColumn + 1;  // with the column's heading

void setFont(LayoutKit& kit, std::string_view name, float size) {
    if (Object* o = kit.placer.find(name))
        if (auto* t = o->get<Text>()) t->fontSize = size;
}

// Previous, what is shown, next: across the row at `y`.
void pagerRow(LayoutKit& kit, const Rect& area, float y, float h, bool upright, const char* before,
              const char* label, const char* after) {
    const float w = h * 1.4f;
    const float labelW =
        upright ? area.w - 2 * w - 2 * kGap : std::min(area.w - 2 * w - 2 * kGap, h * 5.0f);
    kit.placer.place(label, {area.x, y, labelW, h});
    setFont(kit, label, std::min(h * 0.42f, labelW / 7.0f));
    kit.placer.place(before, {area.x - labelW / 2 - kGap - w / 2, y, w, h});
    kit.placer.place(after, {area.x + labelW / 2 + kGap + w / 2, y, w, h});
}

}  // namespace

void layOutHistorial(Scene& s, LayoutKit& kit, const LayoutFrame& f) {
    const Rect S = kit.safe;
    const bool upright = f.portrait();
    const float h = std::max(100.0f, kit.touch);
    kit.stretch("fondoHistorial", f.whole());

    // The bar: back at the left, the two exports at the right; across, the
    // title between them, upright on a row of its own below.
    const float yBar = S.top() + kMargin + h / 2;
    const float backW = h * 1.6f, exportW = h * 1.8f;
    kit.placer.place("btnHistVolver", {S.left() + kMargin + backW / 2, yBar, backW, h});
    kit.placer.place("btnHistJson", {S.right() - kMargin - exportW / 2, yBar, exportW, h});
    kit.placer.place("btnHistCsv", {S.right() - kMargin - exportW * 1.5f - kGap, yBar, exportW, h});
    float top = yBar + h / 2 + kGap;
    if (upright) {
        const float th = std::min(140.0f, h * 1.1f);
        kit.placer.place("texTituloHist",
                         {S.x, top + th / 2, std::min(S.w - 2 * kMargin, 900.0f), th});
        top += th + kGap;
    } else {
        const float left = S.left() + kMargin + backW + kGap,
                    right = S.right() - kMargin - 2 * exportW - 2 * kGap;
        kit.placer.place("texTituloHist",
                         {(left + right) / 2, yBar, std::min(right - left, 900.0f), h});
    }
    const Rect area =
        Rect::edges(S.left() + kMargin, top, S.right() - kMargin, S.bottom() - kMargin / 2);

    // The export's outcome on the last line; a long path takes two upright.
    const float statusFont = std::max(30.0f, f.dp(11));
    const float statusH = statusFont * kLineEm * (upright ? 2.1f : 1.1f);
    const float statusTop = area.bottom() - statusH;
    kit.placer.place("texHistEstado", {area.x, statusTop + statusH / 2, area.w, statusH});
    setFont(kit, "texHistEstado", statusFont);

    // The list: the page buttons over the status line, the games above in
    // as many columns as the height needs.
    const float pagerY = statusTop - kGap - h / 2;
    pagerRow(kit, area, pagerY, h, upright, "btnHistAnterior", "texHistPagina", "btnHistSiguiente");
    const Rect rows = Rect::edges(area.left(), top, area.right(), pagerY - h / 2 - kGap);
    constexpr int kRows = record::Historial::kRows;
    const float rowMin = std::max(84.0f, kit.touch), rowGap = kGap * 0.7f;
    int perColumn = kRows;
    while (perColumn > 1 && static_cast<float>(perColumn) * (rowMin + rowGap) - rowGap > rows.h)
        --perColumn;
    const int columns = upright ? 1 : (kRows + perColumn - 1) / perColumn;
    perColumn = (kRows + columns - 1) / columns;
    // Where the height is short the rows give up their margin over 48 dip.
    const float rowLow = std::max(84.0f, f.dp(49));
    const float rowH = std::max(
        rowLow, std::min((rows.h + rowGap) / static_cast<float>(perColumn) - rowGap, h * 1.6f));
    const float colGap = kGap * 2;
    const float colW = std::min(
        (rows.w - colGap * static_cast<float>(columns - 1)) / static_cast<float>(columns), 1700.0f);
    const float x0 =
        rows.x -
        (colW * static_cast<float>(columns) + colGap * static_cast<float>(columns - 1)) / 2;
    // One line where it fits at a good size, else two.
    const float textW = colW * 0.96f * 0.94f;
    const float oneLine = std::min(rowH * 0.46f, std::max(40.0f, f.dp(20)));
    const float rowFont =
        kRowEm * oneLine <= textW ? oneLine : std::min(rowH * 0.36f, std::max(40.0f, f.dp(20)));
    for (int i = 0; i < kRows; ++i) {
        const int c = i / perColumn, r = i % perColumn;
        const std::string n = std::to_string(i);
        kit.placer.place(
            "filaHist" + n,
            {x0 + colW / 2 + static_cast<float>(c) * (colW + colGap),
             rows.top() + rowH / 2 + static_cast<float>(r) * (rowH + rowGap), colW, rowH});
        setFont(kit, "texFilaHist" + n, rowFont);
    }
    kit.placer.place("texHistVacio", {rows.x, rows.top() + rows.h * 0.3f, rows.w,
                                      std::min(rows.h * 0.3f, h * 1.3f)});
    setFont(kit, "texHistVacio", std::min(std::max(56.0f, f.dp(20)), rows.w * 0.9f / 7.5f));

    // An opened game: its heading, then its balls in four columns, or a
    // few at a time with their own page buttons where the width is short.
    const float headFont = std::max(38.0f, f.dp(upright ? 13 : 12));
    const float perLine = area.w * 0.94f / headFont;
    const float headLines = std::ceil(kHeadingEm / perLine) * 2;
    const float headH = headLines * kLineEm * headFont;
    kit.placer.place("texDetalleHist", {area.x, top + headH / 2, area.w, headH});
    setFont(kit, "texDetalleHist", headFont);
    const float colTop = top + headH + kGap;
    const float cap = std::max(27.0f, f.dp(14));
    auto typeFor = [&](int n, float bottom) {
        const float w = (area.w - kGap * static_cast<float>(n - 1)) / static_cast<float>(n);
        return std::min({w / kColumnEm, (bottom - colTop) / (kColumnLines * kLineEm), cap});
    };
    float bottom = statusTop - kGap;
    int perView = record::Historial::kColumns;
    float type = typeFor(perView, bottom);
    if (type < 0.85f * std::min(cap, (bottom - colTop) / (kColumnLines * kLineEm))) {
        // Not all four: the view's page buttons take the list's row.
        bottom = pagerY - h / 2 - kGap;
        perView = typeFor(2, bottom) >= f.dp(10.5f) ? 2 : 1;
        type = typeFor(perView, bottom);
    }
    pagerRow(kit, area, pagerY, h, upright, "btnHistVistaAnterior", "texHistVista",
             "btnHistVistaSiguiente");
    const float cw =
        (area.w - kGap * static_cast<float>(perView - 1)) / static_cast<float>(perView);
    // The columns' lines start under the heading, however tall the room.
    const float colH = std::min(bottom - colTop, type * kLineEm * (kColumnLines + 0.5f));
    for (int c = 0; c < record::Historial::kColumns; ++c) {
        const int slot = c % perView;
        const std::string n = "columnaHist" + std::to_string(c);
        kit.placer.place(n, {area.left() + cw / 2 + static_cast<float>(slot) * (cw + kGap),
                             colTop + colH / 2, cw, colH});
        setFont(kit, n, type);
    }
    if (auto* hist = s.findComponent<record::Historial>()) hist->setColumnasPorVista(perView);
}

}  // namespace tombola::scenes
