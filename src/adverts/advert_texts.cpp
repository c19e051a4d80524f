/*
 * Looks up an advert line by its exact English text in a fixed table and returns its wording in
 * the language asked for. A line that matches no entry comes back unchanged, so a caller can pass
 * whatever text it has, even an empty one.
 */
#include "adverts/advert_texts.hpp"

#include <array>

namespace tombola {

namespace {

struct Translated {
    // The views point at string literals, which last as long as the program.
    std::string_view english, spanish, portuguese, french;
};

constexpr std::array<Translated, 4> kAdverts{{
    {"Tombola - every ball in sight, every number called.",
     "Tombola: cada bola a la vista, cada número cantado.",
     "Tombola: cada bola à vista, cada número cantado.",
     "Tombola : chaque boule en vue, chaque numéro annoncé."},
    {"Play bingo with 75 or 90 balls, or a range of your own.",
     "Juega al bingo con 75 o 90 bolas, o con tu propio rango.",
     "Jogue bingo com 75 ou 90 bolas, ou com o seu próprio intervalo.",
     "Jouez au bingo avec 75 ou 90 boules, ou votre propre plage."},
    {"Enjoying Tombola? Tell your friends and rate it on its store page.",
     "¿Te gusta Tombola? Cuéntaselo a tus amigos y valórala en su tienda.",
     "Gosta do Tombola? Conte aos seus amigos e avalie-o na loja.",
     "Vous aimez Tombola ? Parlez-en à vos amis et notez-la sur sa page."},
    {"Try the letters game: 27 letter balls, called out loud.",
     "Prueba el juego de letras: 27 bolas con letras, cantadas en voz alta.",
     "Experimente o jogo de letras: 27 bolas com letras, cantadas em voz alta.",
     "Essayez le jeu des lettres : 27 boules lettres, annoncées à voix haute."},
}};

}  // namespace

std::string advertInLanguage(std::string_view line, int language) {
    for (const Translated& t : kAdverts) {
        // The whole text has to match: an English line changed by one character here is no longer
        // found under its old wording and is shown untranslated.
        if (t.english != line) continue;
        switch (language) {
            case 1:
                return std::string(t.spanish);
            case 2:
                return std::string(t.portuguese);
            case 3:
                return std::string(t.french);
            // Index 0 lands here, and so does an index outside 1 to 3, such as -1 or 7.
            default:
                return std::string(t.english);
        }
    }
    return std::string(line);
}

}  // namespace tombola
