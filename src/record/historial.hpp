#pragma once
// The history screen: past games newest first, a page at a time; one opened
// shows its balls in draw order with their times; either exported as CSV or
// JSON (into the documents folder on a desktop, as a download on the web).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "record/game_record.hpp"

namespace tombola::record {

class Historial : public engine::Component {
    TOMBOLA_COMPONENT(Historial)
  public:
    static constexpr int kRows = 8;
    static constexpr int kColumns = 4;
    static constexpr int kLinesPerColumn = 25;

    std::array<engine::Ref<engine::Button>, kRows> filas;
    std::array<engine::Ref<engine::Text>, kRows> texFilas;
    engine::Ref<engine::Text> texPagina, texEstado, texVacio;
    engine::Ref<engine::Object> lista, detalle;
    engine::Ref<engine::Text> texDetalle;
    std::array<engine::Ref<engine::Text>, kColumns> columnas;
    std::string escenaMenu;  // the scene Atras goes back to from the list
    // A narrow screen shows the opened game's columns a few at a time; these
    // turn to the previous and the next few, and say which balls are shown.
    engine::Ref<engine::Button> btnVistaAnterior, btnVistaSiguiente;
    engine::Ref<engine::Text> texVista;

    void Start() override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
    void describe(engine::Reflection& r) override;

    void PaginaSiguiente();
    void PaginaAnterior();
    void AbrirPartida(int fila);
    void CerrarPartida();
    // Back: from a game to the list, from the list to the menu.
    void Atras();
    void Exportar(const std::string& format);
    // How many columns the screen has room for at once (the layout says).
    void setColumnasPorVista(int n);
    [[nodiscard]] int columnasPorVista() const { return perView_; }
    void VistaSiguiente();
    void VistaAnterior();

    // "2026-12-25 01:37" of an ISO 8601 UTC time; mm:ss.s of game seconds.
    static std::string shortTime(const std::string& iso);
    static std::string clock(double seconds);

  private:
    void showPage();
    void showView();

    int page_ = 0;
    int total_ = 0;
    std::vector<GameSummary> rows_;
    int64_t open_ = 0;   // the game shown, or 0 for the list
    int openBalls_ = 0;  // its balls
    int perView_ = kColumns;
    int view_ = 0;  // which few columns are shown
};

}  // namespace tombola::record
