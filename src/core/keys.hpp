#pragma once

// Every stored key of the game, by name. Components never spell a key as a
// literal: they use these constants and builders, so a typo cannot create a
// silent second key that always reads 0.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tombola::keys {

enum class Kind { Int, Float };

// Game choice, written by the start menu before the game scene loads.
inline constexpr std::string_view SaveNumeroBolas = "SaveNumeroBolas";    // int, BallSet code
inline constexpr std::string_view SaveBolaSelec = "SaveBolaSelec";        // int, highest ball
inline constexpr std::string_view SaveBolaSelecMin = "SaveBolaSelecMin";  // int, range low bound
inline constexpr std::string_view SaveParImpar = "SaveParImpar";          // int, Parity code
inline constexpr std::string_view PreSaveParImpar = "PreSaveParImpar";    // int, Parity code
inline constexpr std::string_view BolaColor = "BolaColor";                // int, BallLook code
inline constexpr std::string_view BolaCuston = "BolaCuston";              // int, 1 = custom colour
inline constexpr std::string_view SaveLetra = "SaveLetra";                // int, 1 = call B-I-N-G-O
inline constexpr std::string_view SaveContinuar = "SaveContinuar";        // int, 1 = rebuild draw

// Balls in play.
inline constexpr std::string_view BolasRango = "BolasRango";        // int
inline constexpr std::string_view BolasParImpar = "BolasParImpar";  // int

// The stored draw.
inline constexpr std::string_view SaveBtnContinua = "SaveBtnContinua";  // int, 1 = resumable
inline constexpr std::string_view ContinuaUltima = "ContinuaUltima";    // int
inline constexpr std::string_view ContinuaNumeroBolas = "ContinuaNumeroBolas";  // int
// The choice the stored draw was played with, taken at its first ball: a
// resume plays that, whatever set was pressed on the menu since.
inline constexpr std::string_view ContinuaJuegoBolas = "ContinuaJuegoBolas";  // int, BallSet code
inline constexpr std::string_view ContinuaJuegoSelec = "ContinuaJuegoSelec";  // int, 0 = none kept
inline constexpr std::string_view ContinuaJuegoSelecMin = "ContinuaJuegoSelecMin";  // int
inline constexpr std::string_view ContinuaJuegoParImpar = "ContinuaJuegoParImpar";  // int, Parity
inline constexpr std::string_view ContinuaJuegoColor = "ContinuaJuegoColor";        // int, BallLook
inline constexpr std::string_view ContinuaJuegoCuston = "ContinuaJuegoCuston";      // int

// Last-ten panel.
inline constexpr std::string_view diezCount = "diezCount";  // int, 0..10
inline constexpr std::string_view SavePanel = "SavePanel";  // int, 1 = open

// Sound.
inline constexpr std::string_view SaveAudio = "SaveAudio";          // int, Sound code (0 = on)
inline constexpr std::string_view SaveVolumen = "SaveVolumen";      // float, 1.0..10.0
inline constexpr std::string_view SaveVolumenFx = "SaveVolumenFx";  // float, 1.0..10.0
inline constexpr std::string_view AudPor2 = "AudPor2";              // int, CallTimes code

// Speed and turns.
inline constexpr std::string_view SaveVelocidad = "SaveVelocidad";      // float, time scale
inline constexpr std::string_view timeScalaIni = "timeScalaIni";        // int
inline constexpr std::string_view numeroVueltas = "numeroVueltas";      // int, 1..5
inline constexpr std::string_view SaveSpeedTovera = "SaveSpeedTovera";  // int

// Read-back of drawn numbers.
inline constexpr std::string_view SaveAudioCanta = "SaveAudioCanta";  // int
inline constexpr std::string_view RetardoGira = "RetardoGira";        // int

// Language and menu toggles.
inline constexpr std::string_view SaveIdioma = "SaveIdioma";      // int, Language code
inline constexpr std::string_view SaveBanderas = "SaveBanderas";  // int

// Appearance.
inline constexpr std::string_view BomboImage = "BomboImage";          // int, DrumLook code
inline constexpr std::string_view MaterialInicio = "MaterialInicio";  // int
inline constexpr std::string_view SliRojo = "SliRojo";                // float, 0..1
inline constexpr std::string_view SliVerde = "SliVerde";              // float, 0..1
inline constexpr std::string_view SliAzul = "SliAzul";                // float, 0..1
inline constexpr std::string_view RojoBase = "RojoBase";              // float, 0..1
inline constexpr std::string_view VerdeBase = "VerdeBase";            // float, 0..1
inline constexpr std::string_view AzulBase = "AzulBase";              // float, 0..1
inline constexpr std::string_view ColorRojo = "ColorRojo";            // float, 0..1
inline constexpr std::string_view ColorVerde = "ColorVerde";          // float, 0..1
inline constexpr std::string_view ColorAzul = "ColorAzul";            // float, 0..1

// The hall display: 1 = no drum turning above its board (a slow machine).
inline constexpr std::string_view SaveBomboSala =
    "SaveBomboSala";  // int, 0 = the drum where it fits

// Advert gate.
inline constexpr std::string_view Publicidad = "Publicidad";  // int, AdvertGate code

// Series: a prefix followed by the index in plain decimal (no sign, no leading
// zeros, no separator). All are int keys.
inline constexpr std::string_view ContinuaNumeroPrefix =
    "ContinuaNumero";                                                   // ball 0..100, 1 = drawn
inline constexpr std::string_view EliminaLetraPrefix = "EliminaLetra";  // letter 0..26, 1 = out
inline constexpr std::string_view GuardaNumeDiezPrefix = "GuardaNumeDiez";  // slot 0..9, ball shown

// The index must not be negative.
std::string ContinuaNumero(int ball);
std::string EliminaLetra(int letter);
std::string GuardaNumeDiez(int slot);

struct KeyInfo {
    std::string_view name;
    Kind kind;
};

// Every key with a fixed name, with its kind.
inline constexpr auto fixed_keys = std::to_array<KeyInfo>({
    {SaveNumeroBolas, Kind::Int},
    {SaveBolaSelec, Kind::Int},
    {SaveBolaSelecMin, Kind::Int},
    {SaveParImpar, Kind::Int},
    {PreSaveParImpar, Kind::Int},
    {BolaColor, Kind::Int},
    {BolaCuston, Kind::Int},
    {SaveLetra, Kind::Int},
    {SaveContinuar, Kind::Int},
    {BolasRango, Kind::Int},
    {BolasParImpar, Kind::Int},
    {SaveBtnContinua, Kind::Int},
    {ContinuaUltima, Kind::Int},
    {ContinuaNumeroBolas, Kind::Int},
    {ContinuaJuegoBolas, Kind::Int},
    {ContinuaJuegoSelec, Kind::Int},
    {ContinuaJuegoSelecMin, Kind::Int},
    {ContinuaJuegoParImpar, Kind::Int},
    {ContinuaJuegoColor, Kind::Int},
    {ContinuaJuegoCuston, Kind::Int},
    {diezCount, Kind::Int},
    {SavePanel, Kind::Int},
    {SaveAudio, Kind::Int},
    {SaveVolumen, Kind::Float},
    {SaveVolumenFx, Kind::Float},
    {AudPor2, Kind::Int},
    {SaveVelocidad, Kind::Float},
    {timeScalaIni, Kind::Int},
    {numeroVueltas, Kind::Int},
    {SaveSpeedTovera, Kind::Int},
    {SaveAudioCanta, Kind::Int},
    {RetardoGira, Kind::Int},
    {SaveIdioma, Kind::Int},
    {SaveBanderas, Kind::Int},
    {BomboImage, Kind::Int},
    {MaterialInicio, Kind::Int},
    {SliRojo, Kind::Float},
    {SliVerde, Kind::Float},
    {SliAzul, Kind::Float},
    {RojoBase, Kind::Float},
    {VerdeBase, Kind::Float},
    {AzulBase, Kind::Float},
    {ColorRojo, Kind::Float},
    {ColorVerde, Kind::Float},
    {ColorAzul, Kind::Float},
    {Publicidad, Kind::Int},
    {SaveBomboSala, Kind::Int},
});

// The kind of any key the game uses, series keys included ("ContinuaNumero7");
// empty for a name the game never uses ("ContinuaNumero07", "EliminaLetra27").
// Lets tools that reach keys by name (the scenario runner) read the right kind.
std::optional<Kind> kindOf(std::string_view name);

}  // namespace tombola::keys
