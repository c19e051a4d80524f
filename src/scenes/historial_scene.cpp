/*
 * Builds the game history screen around one Historial component on the canvas. Each button handler
 * only forwards to that component, and the texts and rows it has to fill are handed to it as
 * pointers while they are built. Two sibling objects share the space under the title bar: the
 * paged list of games and the detail of one opened game, which starts inactive. The rectangles,
 * given as centre and size on a 1920 x 1080 reference, are starting values, since layOutHistorial
 * then places the controls by name.
 */
#include "scenes/historial_scene.hpp"

#include <string>

#include "record/historial.hpp"
#include "scenes/historial_layout.hpp"
#include "scenes/layout_kit.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {
const Color kBackground{0.06f, 0.08f, 0.16f, 1};
const Color kGold{0.95f, 0.78f, 0.25f, 1};
const Color kButton{0.2f, 0.2f, 0.3f, 1};
}  // namespace

void buildHistorialScene(Scene& s) {
    // Everything sits in a few rectangles on the reference screen, so another
    // layout only moves these.
    Object& canvas = ui::layer(s, "canvasHistorial", nullptr, 10);
    auto& back = s.create("fondoHistorial", &canvas).add<Image>();
    back.rect = {960, 540, 1920, 1080};
    back.color = kBackground;
    back.order = 0;
    // The handlers below capture this component by reference, so it has to stay alive as long as
    // the buttons do; it sits on the canvas they all hang from.
    auto& h = canvas.add<record::Historial>();
    h.escenaMenu = "inicio";

    ui::label(s, "texTituloHist", &canvas, {960, 80, 900, 100}, "GAME HISTORY", 72, kGold);
    Button& menu =
        ui::button(s, "btnHistVolver", &canvas, {130, 80, 160, 100}, "ui/btnAtras", kButton);
    menu.onClick.push_back([&h] { h.Atras(); });
    Button& csv =
        ui::button(s, "btnHistCsv", &canvas, {1580, 80, 200, 100}, "ui/btnExportar", kButton);
    ui::label(s, "texHistCsv", &csv.object(), csv.rect, "CSV", 44);
    csv.onClick.push_back([&h] { h.Exportar("csv"); });
    Button& json =
        ui::button(s, "btnHistJson", &canvas, {1800, 80, 200, 100}, "ui/btnExportar", kButton);
    ui::label(s, "texHistJson", &json.object(), json.rect, "JSON", 44);
    json.onClick.push_back([&h] { h.Exportar("json"); });
    h.texEstado = &ui::label(s, "texHistEstado", &canvas, {960, 1050, 1860, 50}, "", 30, kGold);
    h.texEstado->wrap = true;  // a long path breaks after "Exported to"

    // The list: one button a game, a page at a time.
    Object& list = s.create("listaHist", &canvas);
    h.lista = &list;
    for (int i = 0; i < record::Historial::kRows; ++i) {
        // The centres are 96 apart and a row is 84 high, which leaves 12 between rows: row 0 spans
        // 173 to 257 and row 1 starts at 269.
        const Rect r{960, 215 + 96.0f * static_cast<float>(i), 1560, 84};
        Button& row =
            ui::button(s, "filaHist" + std::to_string(i), &list, r, "ui/filaHistorial", kButton);
        // The index is the row's place on the page, not a game's number, as the same kRows buttons
        // serve each page.
        row.onClick.push_back([&h, i] { h.AbrirPartida(i); });
        // A label's rectangle is in screen coordinates even under a button, hence r.y again; 1500
        // inside 1560 leaves 30 free at each side.
        Text& t = ui::label(s, "texFilaHist" + std::to_string(i), &row.object(),
                            {960, r.y, 1500, 84}, "", 40);
        t.align = TextAlign::Left;
        t.wrap = true;  // two lines where the row is narrow
        h.filas[static_cast<size_t>(i)] = &row;
        h.texFilas[static_cast<size_t>(i)] = &t;
    }
    h.texVacio = &ui::label(s, "texHistVacio", &list, {960, 500, 1400, 100}, "No games yet", 56);
    Button& prev =
        ui::button(s, "btnHistAnterior", &list, {620, 975, 160, 90}, "ui/btnPagina", kButton);
    ui::label(s, "texHistAnterior", &prev.object(), prev.rect, "<", 56);
    prev.onClick.push_back([&h] { h.PaginaAnterior(); });
    Button& next =
        ui::button(s, "btnHistSiguiente", &list, {1300, 975, 160, 90}, "ui/btnPagina", kButton);
    ui::label(s, "texHistSiguiente", &next.object(), next.rect, ">", 56);
    next.onClick.push_back([&h] { h.PaginaSiguiente(); });
    h.texPagina = &ui::label(s, "texHistPagina", &list, {960, 975, 500, 90}, "", 40);

    // One game: its heading, then its balls down four columns.
    Object& detail = s.create("detalleHist", &canvas);
    h.detalle = &detail;
    h.texDetalle = &ui::label(s, "texDetalleHist", &detail, {960, 200, 1800, 110}, "", 38, kGold);
    h.texDetalle->wrap = true;
    for (int c = 0; c < record::Historial::kColumns; ++c) {
        // Column c is centred at 270 + 460c: the first spans 50 to 490 and the fourth, at 1650,
        // spans 1430 to 1870, with 20 between neighbours.
        Text& col = ui::label(s, "columnaHist" + std::to_string(c), &detail,
                              {270 + 460.0f * static_cast<float>(c), 640, 440, 780}, "", 27);
        col.align = TextAlign::Left;
        h.columnas[static_cast<size_t>(c)] = &col;
    }
    // Where the screen is too narrow for all four columns, a few at a time.
    Button& before = ui::button(s, "btnHistVistaAnterior", &detail, {620, 975, 160, 90},
                                "ui/btnPagina", kButton);
    ui::label(s, "texHistVistaAnterior", &before.object(), before.rect, "<", 56);
    before.onClick.push_back([&h] { h.VistaAnterior(); });
    Button& after = ui::button(s, "btnHistVistaSiguiente", &detail, {1300, 975, 160, 90},
                               "ui/btnPagina", kButton);
    ui::label(s, "texHistVistaSiguiente", &after.object(), after.rect, ">", 56);
    after.onClick.push_back([&h] { h.VistaSiguiente(); });
    // With all four columns in view there is nothing to page, so Historial gets the buttons as
    // well as the label; the layout tells it how many columns fit through setColumnasPorVista.
    h.btnVistaAnterior = &before;
    h.btnVistaSiguiente = &after;
    h.texVista = &ui::label(s, "texHistVista", &detail, {960, 975, 500, 90}, "", 40);
    // The detail's page buttons have the same rectangles as the list's, so the two objects must
    // not be shown together.
    detail.setActive(false);

    // Installed last because the layout looks up the controls and the Historial by name or type. A
    // control renamed here must be renamed there too: a font size for a name it can't find is
    // skipped silently.
    installLayout(s, layOutHistorial);
}

}  // namespace tombola::scenes
