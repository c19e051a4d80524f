/*
 * Plays the game scene headless with random input and watches that the draw stays consistent. A
 * seeded generator writes a game choice to the store, loads the scene and then, at random moments
 * of scene time, presses a button or calls an operation found by reflection. After each frame of
 * the game scene, check compares the bowl's class-wide count, the store and the board's lights
 * with what the current Draw remembers. The first broken rule ends the run as a line of text;
 * otherwise the game is left to settle and the counted balls are matched with their lights once
 * more.
 */
#include "monkey.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/button.hpp"
#include "headless_game.hpp"
#include "saved_draw.hpp"

namespace tombola::bench {

// These names are looked up in each component's reflection, so one that no component offers is
// simply not picked, and one offered by several components gives an entry for each. The order
// matters: it fixes the list the generator indexes, so adding, removing or moving a name changes
// what a given seed plays.
const std::vector<std::string>& Monkey::operationNames() {
    static const std::vector<std::string> names = {"AbrirURL",
                                                   "ActivarBombo",
                                                   "ActivarBomboAuto",
                                                   "AnimaPanel",
                                                   "AnimacionCamara0",
                                                   "AnimacionCamara1",
                                                   "AnimacionCamara3",
                                                   "Atras",
                                                   "AudTextoBolas",
                                                   "AudioOnOff",
                                                   "AvisoExit",
                                                   "BolasJuego",
                                                   "BorrarNumeros",
                                                   "BotonAutomatico",
                                                   "BotonGirar",
                                                   "BtnAjusteAbc",
                                                   "BtnAudPor2",
                                                   "BtnColor",
                                                   "BtnCustom",
                                                   "BtnMadera",
                                                   "BtnNumeroVueltas",
                                                   "BtnOnOff",
                                                   "BtnUp",
                                                   "CambiarBombo",
                                                   "CambiarBomboColor",
                                                   "CambiarIdioma",
                                                   "Cancelar",
                                                   "CargarPantallaCompleta",
                                                   "CerrarMenu",
                                                   "CompruebaNumeros",
                                                   "CompruebaRangos",
                                                   "Contar",
                                                   "Continuar",
                                                   "DestruirBolas",
                                                   "FxMas",
                                                   "FxMenos",
                                                   "GuardaColor",
                                                   "GuardarB",
                                                   "GuardarG",
                                                   "GuardarR",
                                                   "Idioma",
                                                   "IdiomaTexto",
                                                   "LeerNumeros",
                                                   "Loteria",
                                                   "Menu",
                                                   "MostrarPantallaCompleta",
                                                   "NumeroDeVueltas",
                                                   "NumeroVuelta",
                                                   "OcultarBanderas",
                                                   "OcultarCartelReinicio",
                                                   "OcultarReinicio",
                                                   "OcultarSlider",
                                                   "ParImpar75",
                                                   "ParImpar90",
                                                   "ParImparTeclado",
                                                   "PararBombo",
                                                   "Pulsar",
                                                   "Rangos",
                                                   "RangosParImpar",
                                                   "Recargar",
                                                   "RecojeNumeros",
                                                   "Reiniciar",
                                                   "RepetirPartida",
                                                   "SacarBanderas",
                                                   "SacarCartelReinicio",
                                                   "SacarMenu",
                                                   "SacarMenuInicio",
                                                   "SacarTeclado",
                                                   "SelecMaterialBombo",
                                                   "SelecMaterialSoporte",
                                                   "SelecTextoD",
                                                   "SelecTextoH",
                                                   "SliderValor",
                                                   "SoltarBotones",
                                                   "SolicitarBanner",
                                                   "TapSelect",
                                                   "TecladoRangosNormal",
                                                   "TextoTeclado",
                                                   "TimeScaleBtnAnima",
                                                   "TimeScaleBtnAnimaOcultar",
                                                   "TimeScaleOnOff",
                                                   "TocarBola",
                                                   "TodasOf",
                                                   "TodasOn",
                                                   "UrlAppNueva",
                                                   "UrlAppZorvika",
                                                   "UserInputUpdate",
                                                   "ValorB",
                                                   "ValorG",
                                                   "ValorR",
                                                   "VozMas",
                                                   "VozMenos"};
    return names;
}

namespace {

// Must run before the scene loads, so that the new scene finds the choice in the store. It takes
// two numbers from the generator, one for the row and one for SaveParImpar; taking more or fewer
// would shift every later action of the seed.
void storeRandomChoice(HeadlessGame& game, std::mt19937_64& rng) {
    static constexpr int kChoices[][3] = {// SaveNumeroBolas, SaveBolaSelec, SaveBolaSelecMin
                                          {1, 0, 0},
                                          {2, 0, 0},
                                          {0, 100, 1},
                                          {0, 40, 10},
                                          {3, 0, 0}};
    // The remainder picks the row: a draw of 12 gives 12 % 5 = 2, the row {0, 100, 1}.
    const auto& c = kChoices[rng() % std::size(kChoices)];
    game.key(keys::SaveNumeroBolas, c[0]);
    game.key(keys::SaveBolaSelec, c[1]);
    game.key(keys::SaveBolaSelecMin, c[2]);
    game.key(keys::SaveParImpar, static_cast<int>(rng() % 3));
    // These three are the same for every game. They are written each time because the store
    // outlives a scene, and an earlier game's random presses may have left other values in it.
    game.key(keys::SaveContinuar, 0);
    game.key(keys::timeScalaIni, 1);
    game.keyFloat(keys::SaveVelocidad, 2.0f);
}

// What one game scene has drawn so far.
struct Draw {
    // Starts at -1, which no load count equals, so the first check takes up a fresh draw.
    int load = -1;  // which scene load it belongs to
    // Ball numbers, not names; a set, so that a failed insert reveals a ball counted twice.
    std::set<int> counted;
    // The bowl's count at the last check. It starts from whatever the count is when the draw is
    // taken up, not from zero.
    int last = 0;
    // 0 means not read yet. It is read once, since the drum may hold fewer balls later on.
    int setSize = 0;  // balls the set started with
};

// The later settings win when they are at least 1: with SaveBolaSelec 90, BolasRango 20 and
// BolasParImpar 10 the answer is 10, and without the last it is 20. A result of 0 means no limit
// is known, and the caller then skips its test.
int ballsInPlay(const engine::SettingsStore& st) {
    int inPlay = st.getInt(keys::SaveBolaSelec);
    if (st.getInt(keys::BolasRango) >= 1) inPlay = st.getInt(keys::BolasRango);
    if (st.getInt(keys::BolasParImpar) >= 1) inPlay = st.getInt(keys::BolasParImpar);
    return inPlay;
}

}  // namespace

Monkey::Outcome Monkey::run(uint64_t seed, double gameSeconds) {
    Outcome out;
    std::mt19937_64 rng(seed);
    HeadlessGame game(seed);
    engine::Log::setQuiet(true);
    // Keeps the last 30 lines, dropping the oldest, so a failure comes with the actions that led
    // to it. The time is cut to seven characters: 12.5 s is written as 12.5000.
    auto note = [&](std::string line) {
        out.log.push_back(
            std::to_string(game.engine().scene() ? game.scene().time() : 0).substr(0, 7) + " " +
            line);
        if (out.log.size() > 30) out.log.erase(out.log.begin());
    };
    Draw draw;
    // A new scene may sit where the old one was: scene loads are counted.
    int loads = 0;
    game.engine().onSceneLoaded([&loads](engine::Engine&) { ++loads; });
    double played = 0;
    double nextAction = 0;
    // Run time: bounded by real frames so that a stopped clock cannot hang it.
    const long maxFrames = static_cast<long>(gameSeconds / game.frameDt() / 0.1);
    auto newGame = [&] {
        storeRandomChoice(game, rng);
        game.load("juego");
        ++out.games;
        note("game " + std::to_string(out.games) + ": " +
             std::to_string(game.store().getInt(keys::SaveNumeroBolas)) + "/" +
             std::to_string(game.store().getInt(keys::SaveBolaSelec)));
    };
    // Returns an empty string when the rules hold, else the first one broken. It also moves the
    // draw's memory forward, so it has to run after every frame: two balls counted between two
    // calls would look like a jump.
    auto check = [&]() -> std::string {
        // A scene built at the end of a frame starts (and resets the
        // class-wide count) on the next one.
        if (game.scene().frame() == 0) return {};
        // A new load starts a new draw; without this the balls of the previous game would be held
        // against the new one.
        if (draw.load != loads) {
            draw = Draw{};
            draw.load = loads;
            draw.last = Cuenco::cuentaBolas;
        }
        // A scene loaded at the end of a frame fills its drum on the next one.
        if (draw.setSize == 0)
            if (auto* b = game.component<Bombo>(); b && b->lasBolas)
                draw.setSize = static_cast<int>(b->lasBolas->childCount());
        auto* cuenco = game.component<Cuenco>();
        if (!cuenco) return "the game scene has no bowl";
        // Between two checks the count may stay or rise by one. From 4, a 5 is accepted, while 6
        // or 3 is reported.
        if (Cuenco::cuentaBolas != draw.last) {
            if (Cuenco::cuentaBolas != draw.last + 1)
                return "the count went from " + std::to_string(draw.last) + " to " +
                       std::to_string(Cuenco::cuentaBolas);
            draw.last = Cuenco::cuentaBolas;
            ++out.counted;
            // The bowl's nombreLuz is taken as the name of the ball just counted, so it is read in
            // the same check that sees the count rise.
            const int ball = std::atoi(cuenco->nombreLuz.c_str());
            if (!draw.counted.insert(ball).second)
                return "ball " + cuenco->nombreLuz + " counted twice";
            note("counted " + cuenco->nombreLuz + " (" + std::to_string(draw.last) + ")");
        }
        if (Cuenco::cuentaBolas > draw.setSize)
            return "counted " + std::to_string(Cuenco::cuentaBolas) + " of a set of " +
                   std::to_string(draw.setSize);
        const int inPlay = ballsInPlay(game.store());
        if (inPlay > 0 && Cuenco::cuentaBolas > inPlay)
            return "counted " + std::to_string(Cuenco::cuentaBolas) + " with " +
                   std::to_string(inPlay) + " balls in play";
        // A multiset keeps repeats, which is how two lights for one ball show up. A counted ball
        // with no light yet is no failure here, as it may still be on its way; that is tested
        // after the game has settled.
        std::multiset<int> lights = boardLights(game);
        for (int n : lights)
            if (lights.count(n) > 1)
                return "ball " + std::to_string(n) + " has " + std::to_string(lights.count(n)) +
                       " lights";
        return {};
    };

    newGame();
    // Ends on played game time or on the frame bound, whichever comes first. For 60 game seconds
    // at 1/60 s a frame the bound is about 36000 frames, ten times what a clock at normal speed
    // needs.
    for (long f = 0; f < maxFrames && played < gameSeconds; ++f) {
        game.frame();
        // An action can lead out of the game scene. A new game then starts, and the fixed frame
        // step is added so that such frames still use up the run's time.
        if (!game.engine().scene() || game.scene().name() != "juego") {
            played += game.frameDt();
            newGame();
            continue;
        }
        // Adds the engine's own step, not the fixed one, so a slowed or stopped game clock adds
        // less or nothing.
        played += game.engine().deltaTime();
        if (std::string f2 = check(); !f2.empty()) {
            out.failure = f2;
            break;
        }
        if (game.scene().time() < nextAction) continue;
        // The wait is in scene time: acting at 10.0 s with a draw of 1.2 means the next action
        // comes on the first frame at or after 11.2 s.
        nextAction = game.scene().time() + std::uniform_real_distribution<double>(0.05, 3.0)(rng);
        // Counted before anything is picked, so a turn that finds no button or operation still
        // counts.
        ++out.actions;
        if (rng() % 2 == 0) {
            // Gathered anew for every action, because pointers from an earlier one may belong to a
            // scene that is gone.
            std::vector<engine::Button*> buttons;
            for (engine::Component* c : game.scene().componentsInOrder())
                if (auto* b = dynamic_cast<engine::Button*>(c)) buttons.push_back(b);
            if (buttons.empty()) continue;
            engine::Button* b = buttons[rng() % buttons.size()];
            const std::string name = b->object().name();
            // By name, as a person finds it on the screen.
            if (engine::Object* o = game.scene().find(name))
                if (auto* found = o->get<engine::Button>()) {
                    // Noted before the press, so the line stands ahead of whatever the press sets
                    // off.
                    note("press " + name);
                    found->press();
                }
        } else {
            // One entry for each pair of component and operation, so a component offering ten of
            // the names is picked ten times as often as one offering a single name.
            std::vector<std::pair<engine::Component*, std::string>> ops;
            for (engine::Component* c : game.scene().componentsInOrder()) {
                engine::Reflection r;
                c->describe(r);
                for (const std::string& n : operationNames())
                    if (r.findOperation(n)) ops.emplace_back(c, n);
            }
            if (ops.empty()) continue;
            auto& [component, name] = ops[rng() % ops.size()];
            // The descriptions made while gathering ended with their loop, so the chosen component
            // is described again, and this one must live until the call is done.
            engine::Reflection r;
            component->describe(r);
            engine::Args args;
            // Half of the calls get no argument, the others one integer from -10 to 109, which
            // takes in negative numbers and some above 100.
            if (rng() % 2) args.emplace_back(static_cast<int>(rng() % 120) - 10);
            note("call " + std::string(component->className()) + "." + name);
            r.findOperation(name)->call(args);
        }
    }
    if (out.failure.empty() && game.engine().scene() && game.scene().name() == "juego") {
        // The monkey stops; whatever is under way lands on the board.
        game.runUntil([] { return false; }, 30);
        if (std::string f = check(); !f.empty()) out.failure = f;
        // Asked again because the scene may have changed during the 30 seconds of settling.
        if (out.failure.empty() && game.engine().scene() && game.scene().name() == "juego") {
            auto* cuenco = game.component<Cuenco>();
            std::multiset<int> lights = boardLights(game);
            for (int n : draw.counted) {
                // A ball the bowl's carrier still holds may lack its light, so it is excused; only
                // the ball named by nombreLuz can be that one.
                const bool carried = cuenco && cuenco->moverOn != CarrierPhase::Idle &&
                                     std::atoi(cuenco->nombreLuz.c_str()) == n;
                // Exactly one light is required now, so a missing light fails as well as a double
                // one.
                if (!carried && lights.count(n) != 1) {
                    out.failure = "ball " + std::to_string(n) + " was counted but has " +
                                  std::to_string(lights.count(n)) + " lights once the game settled";
                    break;
                }
            }
        }
    }
    // The settling time at the end is not included.
    out.gameSeconds = played;
    return out;
}

}  // namespace tombola::bench
