/*
 * Holds the terminal caller's wording as one constant table and turns its patterns into finished
 * sentences. A caller picks a row with TerminalTexts::of(), reads a field from it, and passes that
 * pattern to fill() with the values as strings. The two functions share nothing but the patterns'
 * "{}" convention, and neither changes any state. Whether the number of values fits a pattern is
 * not checked at compile time or at run time, so a pattern and the calls that fill it have to be
 * changed together.
 */
#include "app/terminal_texts.hpp"

#include <array>

namespace tombola::app {

namespace {

// Each row is matched to the fields of TerminalTexts by position alone, so a new field needs its
// string at the same place in all four rows. Every field is a string_view, so a swapped or missing
// entry still compiles: one lost comma joins two neighbouring literals, moves every later text up
// a field and leaves the last one, odd, empty. The long entries use that joining on purpose, with
// no comma between their pieces. Values are filled in by position too, so a translation must keep
// the order of its markers: in savedGame the set, then the drawn count, then the total.
constexpr std::array<TerminalTexts, 4> kTexts{{
    {
        "no window (--headless): the game plays in this terminal",
        "keys: Space or Enter spin, A automatic, R read-back, M sound, 2 call twice, N new game, "
        "C resume, B board, Q quit",
        "sound: {}",
        "sound: no sound device, silent",
        "sound: silent while --fast",
        "sound: off (M turns it on)",
        "saved game: {}, {} of {} called (C resumes it)",
        "Space or A starts a game of {}; N chooses another set",
        "new game: {}",
        "resumed game: {}",
        "ready: {} / {}, Space spins",
        "spinning",
        "called: {}, {} of {}",
        "last ten balls: {}",
        "letter {} / {}",
        "automatic play on",
        "automatic play off",
        "sound on",
        "sound off",
        "each number called twice",
        "each number called once",
        "read-back: {}",
        "read-back done",
        "game over: all {} called; N starts a new game, Q quits",
        "board: {}, {} / {}",
        "drawn: {}",
        "none yet",
        "game kept for a resume: {} of {} called",
        "bye",
        "new game: type 75, 90, letters, or a range such as 1-10; add even or odd "
        "(75 even, 1-10 odd); Enter starts it, Escape cancels",
        "> {}",
        "not a set: \"{}\" (75, 90, letters, or a range such as 1-10 with at least 4 numbers up to "
        "100)",
        "no new game",
        "no saved game to resume",
        "no game yet: Space or A starts one, N chooses the set",
        "the start menu did not take it",
        "not now: the drum is being filled",
        "not now: a ball is on its way",
        "not now: automatic play is on (A stops it)",
        "not now: the read-back is running",
        "not now: the game is starting",
        "the game is over: N starts a new game",
        "the read-back needs at least 5 balls called",
        "the read-back waits until the drum stops",
        "75 balls",
        "90 balls",
        "numbers {} to {}",
        "letters",
        "even numbers",
        "odd numbers",
    },
    {
        "sin ventana (--headless): la partida se juega en este terminal",
        "teclas: Espacio o Intro girar, A automático, R repaso, M sonido, 2 cantar dos veces, "
        "N partida nueva, C continuar, B tablero, Q salir",
        "sonido: {}",
        "sonido: no hay dispositivo de sonido, en silencio",
        "sonido: en silencio con --fast",
        "sonido: apagado (M lo enciende)",
        "partida guardada: {}, {} de {} cantadas (C la continúa)",
        "Espacio o A empieza una partida de {}; N elige otro juego",
        "partida nueva: {}",
        "partida continuada: {}",
        "listo: {} / {}, Espacio gira",
        "girando",
        "cantado: {}, {} de {}",
        "últimas diez bolas: {}",
        "letra {} / {}",
        "juego automático encendido",
        "juego automático apagado",
        "sonido encendido",
        "sonido apagado",
        "cada número se canta dos veces",
        "cada número se canta una vez",
        "repaso: {}",
        "repaso terminado",
        "fin de la partida: las {} cantadas; N empieza otra, Q sale",
        "tablero: {}, {} / {}",
        "salidas: {}",
        "ninguna todavía",
        "partida guardada para continuar: {} de {} cantadas",
        "adiós",
        "partida nueva: escriba 75, 90, letras o un rango como 1-10; añada par o impar "
        "(75 par, 1-10 impar); Intro la empieza, Escape cancela",
        "> {}",
        "no es un juego: \"{}\" (75, 90, letras o un rango como 1-10 de al menos 4 números hasta "
        "100)",
        "ninguna partida nueva",
        "no hay partida guardada",
        "todavía no hay partida: Espacio o A empieza una, N elige el juego",
        "el menú no lo aceptó",
        "ahora no: el bombo se está llenando",
        "ahora no: una bola va de camino",
        "ahora no: el juego automático está encendido (A lo para)",
        "ahora no: el repaso está en marcha",
        "ahora no: la partida está empezando",
        "la partida ha terminado: N empieza otra",
        "el repaso necesita al menos 5 bolas cantadas",
        "el repaso espera a que el bombo pare",
        "75 bolas",
        "90 bolas",
        "números del {} al {}",
        "letras",
        "números pares",
        "números impares",
    },
    {
        "sem janela (--headless): o jogo joga-se neste terminal",
        "teclas: Espaço ou Enter girar, A automático, R revisão, M som, 2 cantar duas vezes, "
        "N jogo novo, C continuar, B quadro, Q sair",
        "som: {}",
        "som: sem dispositivo de som, em silêncio",
        "som: em silêncio com --fast",
        "som: desligado (M liga-o)",
        "jogo guardado: {}, {} de {} cantadas (C continua-o)",
        "Espaço ou A começa um jogo de {}; N escolhe outro jogo",
        "jogo novo: {}",
        "jogo retomado: {}",
        "pronto: {} / {}, Espaço gira",
        "a girar",
        "cantado: {}, {} de {}",
        "últimas dez esferas: {}",
        "letra {} / {}",
        "jogo automático ligado",
        "jogo automático desligado",
        "som ligado",
        "som desligado",
        "cada número cantado duas vezes",
        "cada número cantado uma vez",
        "revisão: {}",
        "revisão terminada",
        "fim do jogo: as {} cantadas; N começa outro, Q sai",
        "quadro: {}, {} / {}",
        "saídas: {}",
        "nenhuma ainda",
        "jogo guardado para continuar: {} de {} cantadas",
        "adeus",
        "jogo novo: escreva 75, 90, letras ou um intervalo como 1-10; junte par ou ímpar "
        "(75 par, 1-10 ímpar); Enter começa, Escape cancela",
        "> {}",
        "não é um jogo: \"{}\" (75, 90, letras ou um intervalo como 1-10 de pelo menos 4 números "
        "até 100)",
        "nenhum jogo novo",
        "não há jogo guardado",
        "ainda não há jogo: Espaço ou A começa um, N escolhe o jogo",
        "o menu não o aceitou",
        "agora não: o tambor está a encher",
        "agora não: uma bola vem a caminho",
        "agora não: o jogo automático está ligado (A desliga-o)",
        "agora não: a revisão está a decorrer",
        "agora não: o jogo está a começar",
        "o jogo terminou: N começa outro",
        "a revisão precisa de pelo menos 5 bolas cantadas",
        "a revisão espera que o tambor pare",
        "75 bolas",
        "90 bolas",
        "números de {} a {}",
        "letras",
        "números pares",
        "números ímpares",
    },
    {
        "sans fenêtre (--headless) : la partie se joue dans ce terminal",
        "touches : Espace ou Entrée tourner, A automatique, R relecture, M son, 2 annoncer deux "
        "fois, "
        "N nouvelle partie, C reprendre, B tableau, Q quitter",
        "son : {}",
        "son : aucun périphérique audio, silencieux",
        "son : silencieux avec --fast",
        "son : coupé (M le remet)",
        "partie enregistrée : {}, {} sur {} annoncées (C la reprend)",
        "Espace ou A lance une partie de {} ; N choisit un autre jeu",
        "nouvelle partie : {}",
        "partie reprise : {}",
        "prêt : {} / {}, Espace fait tourner",
        "le tambour tourne",
        "annoncé : {}, {} sur {}",
        "dernières dix boules : {}",
        "lettre {} / {}",
        "jeu automatique activé",
        "jeu automatique désactivé",
        "son activé",
        "son coupé",
        "chaque numéro annoncé deux fois",
        "chaque numéro annoncé une fois",
        "relecture : {}",
        "relecture terminée",
        "partie terminée : les {} annoncées ; N en lance une autre, Q quitte",
        "tableau : {}, {} / {}",
        "sorties : {}",
        "aucune pour l'instant",
        "partie gardée pour la reprendre : {} sur {} annoncées",
        "au revoir",
        "nouvelle partie : tapez 75, 90, lettres ou une plage comme 1-10 ; ajoutez pair ou impair "
        "(75 pair, 1-10 impair) ; Entrée la lance, Échap annule",
        "> {}",
        "pas un jeu : « {} » (75, 90, lettres ou une plage comme 1-10 d'au moins 4 numéros jusqu'à "
        "100)",
        "pas de nouvelle partie",
        "aucune partie enregistrée",
        "pas encore de partie : Espace ou A en lance une, N choisit le jeu",
        "le menu ne l'a pas acceptée",
        "pas maintenant : le tambour se remplit",
        "pas maintenant : une boule arrive",
        "pas maintenant : le jeu automatique est activé (A l'arrête)",
        "pas maintenant : la relecture est en cours",
        "pas maintenant : la partie commence",
        "la partie est finie : N en lance une autre",
        "la relecture demande au moins 5 boules annoncées",
        "la relecture attend l'arrêt du tambour",
        "75 boules",
        "90 boules",
        "numéros de {} à {}",
        "lettres",
        "numéros pairs",
        "numéros impairs",
    },
}};

}  // namespace

// Gives a reference into the constant table, which lives as long as the program, so callers may
// keep it and the views inside it. The index is the row number: 1 gives the Spanish row, 3 the
// French one, while -1 or 4 falls back to row 0. Reordering the rows would therefore change the
// language that a stored index selects.
const TerminalTexts& TerminalTexts::of(int language) {
    // The negative test has to come before the cast below, where -1 would turn into a huge
    // unsigned index. The upper bound follows the array's size, so it needs no change when a row
    // is added along with the array's count.
    if (language < 0 || language >= static_cast<int>(kTexts.size())) return kTexts[0];
    return kTexts[static_cast<size_t>(language)];
}

// Walks the pattern once from left to right, copying plain bytes and putting the next value
// wherever a marker stands. For "letter {} / {}" with "3" and "C", the first seven bytes are
// copied, the marker at 7 becomes "3" and moves the position to 9, three more bytes follow, and
// the marker at 12 becomes "C", giving "letter 3 / C". A result can serve as a value in turn:
// setRange with "1" and "10" gives "numbers 1 to 10", which fits the marker in starting.
std::string fill(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string out;
    auto next = values.begin();
    size_t i = 0;
    while (i < pattern.size()) {
        // Near the end compare() looks at fewer than two bytes, so a single "{" as the last byte
        // does not match and is copied as it is. When the values run out, later markers stay in
        // the text as a literal "{}"; values beyond the last marker are dropped.
        if (pattern.compare(i, 2, "{}") == 0 && next != values.end()) {
            // The value goes straight to the output and is not scanned again, so typed text that
            // itself contains "{}" appears unchanged and uses up no later value.
            out += *next++;
            i += 2;
        } else {
            // Copying byte by byte keeps the accented letters whole: in UTF-8 the bytes of a
            // multi-byte character never equal "{" or "}", so a marker cannot be found inside one.
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace tombola::app
