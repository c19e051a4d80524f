/*
 * Fills the history screen from the settings database and writes games out as CSV or JSON. open_
 * decides what is seen: 0 shows the list, another value the game with that id. The handlers change
 * page_, open_ or view_ and then redraw through showPage, which rereads the current page and ends
 * in showView, or through showView alone when only the visible columns change. Both redraws clamp
 * their index first, so a handler may step past the end. Widget references are tested before use,
 * so a layout may leave some out.
 */
#include "record/historial.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "record/record_file.hpp"
#include "record/record_format.hpp"
#include "record/record_reader.hpp"

namespace tombola::record {

std::string Historial::shortTime(const std::string& iso) {
    // 2026-12-25T01:37:41.654Z -> 2026-12-25 01:37 UTC
    if (iso.size() < 16) return iso;
    return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
}

std::string Historial::clock(double seconds) {
    if (seconds < 0) seconds = 0;
    // Whole minutes are cut off and the rest keeps a leading zero: 65.5 s gives m = 1 and
    // "1:05.5".
    const int m = static_cast<int>(seconds / 60);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%04.1f", m, seconds - 60.0 * m);
    return buf;
}

void Historial::Start() {
    page_ = 0;
    open_ = 0;
    showPage();
}

void Historial::showPage() {
    const RecordReader reader(engine().store());
    total_ = reader.count();
    // Rounded up: 17 games at 8 a page make 3 pages. An empty history still counts as one page,
    // which keeps the clamp's upper bound from falling below 0.
    const int pages = std::max(1, (total_ + kRows - 1) / kRows);
    page_ = std::clamp(page_, 0, pages - 1);
    // Only this page is read: thousands of games cost the same as ten.
    rows_ = reader.list(page_ * kRows, kRows);
    for (size_t i = 0; i < filas.size(); ++i) {
        // A short last page leaves rows over; they are hidden, and their old text stays unread.
        const bool shown = i < rows_.size();
        if (filas[i]) filas[i]->object().setActive(shown);
        if (!shown || !texFilas[i]) continue;
        const GameSummary& g = rows_[i];
        texFilas[i]->content = shortTime(g.startedUtc) + "    " + g.ballSet + "    " +
                               std::to_string(g.ballCount) +
                               (g.ballCount == 1 ? " ball    " : " balls    ") +
                               (g.finished ? "finished" : "not finished");
    }
    // Counted from 1 for the reader: the second page of 17 games reads "9-16 of 17".
    if (texPagina)
        texPagina->content =
            total_ == 0 ? std::string()
                        : std::to_string(page_ * kRows + 1) + "-" +
                              std::to_string(page_ * kRows + static_cast<int>(rows_.size())) +
                              " of " + std::to_string(total_);
    if (texVacio) texVacio->object().setActive(total_ == 0);
    if (lista) lista->setActive(open_ == 0);
    if (detalle) detalle->setActive(open_ != 0);
    showView();
}

void Historial::showView() {
    // Columns that hold balls, rounded up: 90 balls fill 4 columns of 25. The lower bound of 1
    // keeps a view to show even when no game is open.
    const int used = std::clamp((openBalls_ + kLinesPerColumn - 1) / kLinesPerColumn, 1, kColumns);
    const int views = (used + perView_ - 1) / perView_;
    view_ = std::clamp(view_, 0, views - 1);
    // Integer division groups the columns into views: at 3 a view, columns 0 to 2 belong to view 0
    // and column 3 to view 1.
    for (int c = 0; c < kColumns; ++c)
        if (auto& column = columnas[static_cast<size_t>(c)])
            column->object().setActive(c / perView_ == view_);
    const bool turns = open_ != 0 && views > 1;
    if (btnVistaAnterior) btnVistaAnterior->object().setActive(turns);
    if (btnVistaSiguiente) btnVistaSiguiente->object().setActive(turns);
    if (texVista) {
        texVista->object().setActive(turns);
        const int first = view_ * perView_ * kLinesPerColumn + 1;
        // The range ends at whichever comes first: the game's last ball, the end of this view or
        // the end of the last column. For 90 balls at 3 columns a view, view 1 reads "balls 76-90
        // of 90".
        const int last = std::min(
            {openBalls_, (view_ + 1) * perView_ * kLinesPerColumn, kColumns * kLinesPerColumn});
        texVista->content = turns ? "balls " + std::to_string(first) + "-" + std::to_string(last) +
                                        " of " + std::to_string(openBalls_)
                                  : std::string();
    }
}

void Historial::setColumnasPorVista(int n) {
    n = std::clamp(n, 1, kColumns);
    if (n == perView_) return;
    // The first column shown stays in sight.
    view_ = view_ * perView_ / n;
    // Changed only after view_ was converted with the old value. View 1 at 3 columns starts at
    // column 3; at 2 columns 3 / 2 = 1, and that view holds columns 2 and 3.
    perView_ = n;
    showView();
}

void Historial::VistaSiguiente() {
    // Not checked here: showView brings it back to the last view.
    ++view_;
    showView();
}

void Historial::VistaAnterior() {
    if (view_ > 0) --view_;
    showView();
}

void Historial::PaginaSiguiente() {
    // Uses the total from the last redraw. With 16 games, page 1 is the last, as 2 * 8 reaches 16.
    if ((page_ + 1) * kRows >= total_) return;
    ++page_;
    showPage();
}

void Historial::PaginaAnterior() {
    if (page_ == 0) return;
    --page_;
    showPage();
}

void Historial::AbrirPartida(int fila) {
    // fila counts within the page on screen, so the id comes from rows_ as last read.
    if (fila < 0 || fila >= static_cast<int>(rows_.size())) return;
    const auto g = RecordReader(engine().store()).load(rows_[static_cast<size_t>(fila)].id);
    // A game that can't be loaded leaves the screen as it was, since no state has changed yet.
    if (!g) return;
    open_ = g->id;
    openBalls_ = static_cast<int>(g->balls.size());
    view_ = 0;
    // Only a finished game shows its seed, and just the first 16 of the 64 digits; an unfinished
    // one says so instead.
    if (texDetalle) {
        texDetalle->content = "Game " + std::to_string(g->id) + "    " + shortTime(g->startedUtc) +
                              "    " + g->ballSet + "    " + std::to_string(g->ballCount) +
                              " balls\nDraw code " + g->commitment +
                              (g->finished ? "    seed " + g->seed.substr(0, 16) + "..."
                                           : std::string("    not finished"));
    }
    // In draw order, down each column: position, ball, game time, time of day.
    for (int c = 0; c < kColumns; ++c) {
        // Columns past the last ball get this empty text, which also wipes what a game opened
        // earlier left there.
        std::string text;
        if (static_cast<size_t>(c * kLinesPerColumn) < g->balls.size())
            text = "   #   ball    game     called (UTC)\n";
        for (int l = 0; l < kLinesPerColumn; ++l) {
            // Lines run down a column before moving right, so column 1 starts with the 26th ball.
            const size_t i = static_cast<size_t>(c * kLinesPerColumn + l);
            if (i >= g->balls.size()) break;
            const RecordBall& b = g->balls[i];
            char line[96];
            // The time of day is the 8 characters after the "T": "2026-12-25T01:30:00.125Z" gives
            // "01:30:00". A shorter text is printed whole.
            std::snprintf(
                line, sizeof line, "%3d.  %3d   %s   %s\n", b.position, b.ball,
                clock(b.gameTime).c_str(),
                b.calledUtc.size() >= 19 ? b.calledUtc.substr(11, 8).c_str() : b.calledUtc.c_str());
            text += line;
        }
        // A short last column keeps its lines level with the full ones:
        // blank lines fill it to their height.
        if (!text.empty())
            for (size_t n = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
                 n < static_cast<size_t>(kLinesPerColumn) + 1; ++n)
                text += " \n";
        if (auto& column = columnas[static_cast<size_t>(c)]) column->content = text;
    }
    if (texEstado) texEstado->content.clear();
    // open_ is set by now, so this redraw swaps the list for the detail panel and shows the first
    // columns.
    showPage();
}

void Historial::CerrarPartida() {
    open_ = 0;
    // Cleared along with open_, so showView no longer counts columns for the closed game.
    openBalls_ = 0;
    if (texEstado) texEstado->content.clear();
    showPage();
}

void Historial::Atras() {
    // Goes back one level at a time; from the list it does nothing when no menu scene is set.
    if (open_ != 0)
        CerrarPartida();
    else if (!escenaMenu.empty())
        engine().loadScene(escenaMenu);
}

void Historial::Exportar(const std::string& format) {
    if (format != "csv" && format != "json") return;
    const RecordReader reader(engine().store());
    std::vector<GameRecord> games;
    // Exports the opened game alone, or with the list showing every game and not just the page on
    // screen.
    if (open_ != 0) {
        if (auto g = reader.load(open_)) games.push_back(std::move(*g));
    } else {
        // Oldest first, as a spreadsheet reads down the games.
        auto all = reader.list(0, reader.count());
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (auto g = reader.load(it->id)) games.push_back(std::move(*g));
    }
    // Also reached when the listed games could not be loaded; no file is written then.
    if (games.empty()) {
        if (texEstado) texEstado->content = "No games to export";
        return;
    }
    const std::string text = format == "csv" ? RecordFormat::csv(games) : RecordFormat::json(games);
    const std::string name = RecordFile::fileName(open_, format);
    const RecordFile::Written w = RecordFile::offer(name, text);
#ifdef __EMSCRIPTEN__
    const std::string done = "Downloaded " + w.path.string();
#else
    const std::string done = "Exported to " + w.path.string();
#endif
    // An error text takes the place of the success message.
    if (texEstado) texEstado->content = w.error.empty() ? done : w.error;
}

void Historial::describe(engine::Reflection& r) {
    r.readOnly("pagina", [this] { return engine::Value(page_); });
    r.readOnly("partidas", [this] { return engine::Value(total_); });
    r.readOnly("abierta", [this] { return engine::Value(static_cast<int>(open_)); });
    r.readOnly("vista", [this] { return engine::Value(view_); });
    r.readOnly("columnasPorVista", [this] { return engine::Value(perView_); });
    r.op("PaginaSiguiente", [this] { PaginaSiguiente(); });
    r.op("PaginaAnterior", [this] { PaginaAnterior(); });
    // Called without an argument, it opens the first row.
    r.opArgs("AbrirPartida",
             [this](const engine::Args& a) { AbrirPartida(a.empty() ? 0 : a[0].asInt()); });
    r.op("CerrarPartida", [this] { CerrarPartida(); });
    r.op("Atras", [this] { Atras(); });
    r.op("VistaSiguiente", [this] { VistaSiguiente(); });
    r.op("VistaAnterior", [this] { VistaAnterior(); });
    r.op("ExportarCsv", [this] { Exportar("csv"); });
    r.op("ExportarJson", [this] { Exportar("json"); });
}

}  // namespace tombola::record
