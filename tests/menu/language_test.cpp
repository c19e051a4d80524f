// The menu's languages: every text in every language, the copies, the
// custom-colour font size, the flag, the flag panel and letter calling.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/image.hpp"
#include "menu/idioma.hpp"
#include "menu/inicio.hpp"
#include "menu/menu_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Each text object of the menu and what it reads, written out here from the
// table the menu was made from (not taken from the program's own table).
struct LanguageCase {
    const char* name;
    // Value kept under SaveIdioma for this language, and also the position of its button in the
    // flag array of AFlagSwitchesEveryTextAtOnce.
    int index;
    // Expected content by object name. The copies are not listed here: they are looked up through
    // kCopies, so each original named there must have an entry, or texts.at throws.
    std::map<std::string, std::string> texts;
    // Expected on texColorCustom alone: 90 in French and 100 in the other three, which is why
    // French is the useful start or end point for checking that the size changes.
    float customFontSize;
    const char* flag;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Failures then show "french" instead of a dump of the struct's bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// Serves twice: as a row of the table and as what a first run with no stored language must show.
const LanguageCase kEnglish{"english",
                            0,
                            {{"texBtnContinua", "RECOVER\nGAME"},
                             {"texBtnRepite", "REPEAT\nGAME"},
                             {"texColorCustom", "CUSTOM COLOR BALL"},
                             {"texColorSelec", "SELEC COLOR BALL"},
                             {"texCienBolas", "3/100 Balls"},
                             {"texLoteria", "LOTTERY\nMODE"},
                             {"texBolasDesdeN", "FROM"},
                             {"texBolasN", "TO"},
                             {"texAbc", "ALPHA-\nBET"},
                             {"texAyuda", "HELP"}},
                            100,
                            "ui/banderaIngles"};
const LanguageCase kSpanish{"spanish",
                            1,
                            {{"texBtnContinua", "RECUPERAR\nPARTIDA"},
                             {"texBtnRepite", "REPETIR\nPARTIDA"},
                             {"texColorCustom", "PERSONALIZA COLOR"},
                             {"texColorSelec", "COLOR DE LA BOLA"},
                             {"texCienBolas", "3/100 Bolas"},
                             {"texLoteria", "MODO\nLOTERIA"},
                             {"texBolasDesdeN", "DESDE"},
                             {"texBolasN", "HASTA"},
                             {"texAbc", "ABECE-\nDARIO"},
                             {"texAyuda", "AYUDA"}},
                            100,
                            "ui/banderaEspain"};
const LanguageCase kPortuguese{"portuguese",
                               2,
                               {{"texBtnContinua", "RECUPERAR\nITEM"},
                                {"texBtnRepite", "REPETIR\nO JOGO"},
                                {"texColorCustom", "PERSONALIZAR A COR"},
                                {"texColorSelec", "COR DA BOLA"},
                                {"texCienBolas", "3/100 Bolas"},
                                {"texLoteria", "MODO DE\nLOTERIA"},
                                {"texBolasDesdeN", "DESDE"},
                                {"texBolasN", "ATÉ"},
                                {"texAbc", "ABECE-\nDARY"},
                                {"texAyuda", "AJUDA"}},
                               100,
                               "ui/banderaPortu"};
const LanguageCase kFrench{"french",
                           3,
                           {{"texBtnContinua", "RECOUVREZ\nLE DÉPART"},
                            {"texBtnRepite", "RÉPÉTER\nLE JEU"},
                            {"texColorCustom", "CHANGER DE COULEUR"},
                            {"texColorSelec", "BALL COLOR"},
                            {"texCienBolas", "3/100 Balles"},
                            {"texLoteria", "MODE DE\nLOTERIE"},
                            {"texBolasDesdeN", "DEPUIS"},
                            {"texBolasN", "JUSQU'À"},
                            {"texAbc", "ABECE-\nDARY"},
                            {"texAyuda", "AIDEZ-MOI"}},
                           90,
                           "ui/banderaFran"};

// The copies elsewhere in the menu and what they copy.
const std::map<std::string, std::string> kCopies{{"texARecupera", "texBtnContinua"},
                                                 {"texARepite", "texBtnRepite"},
                                                 {"texModo", "texLoteria"},
                                                 {"texAbc1", "texAbc"}};

void expectLanguage(MenuFixture& f, const LanguageCase& c) {
    for (const auto& [object, expected] : c.texts)
        EXPECT_EQ(f.text(object).content, expected) << object;
    // A copy is held against the table, not against what its original shows, so both being wrong
    // together still fails. In Spanish, texModo goes through texLoteria and must read
    // "MODO\nLOTERIA".
    for (const auto& [copy, original] : kCopies)
        EXPECT_EQ(f.text(copy).content, c.texts.at(original)) << copy;
    EXPECT_FLOAT_EQ(f.text("texColorCustom").fontSize, c.customFontSize);
    EXPECT_EQ(f.find("banderas")->get<Image>()->picture, c.flag);
}

// Holds no MenuFixture of its own: each test builds one in its body, because keys have to be set
// between construction and openMenu.
class MenuLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(MenuLanguage, TheStoredLanguageWritesEveryText) {
    const LanguageCase& c = GetParam();
    MenuFixture f;
    // Set before the menu opens, since nothing later in this test asks for a language; the texts
    // must come from the stored value during loading.
    f.set(keys::SaveIdioma, c.index);
    f.openMenu();
    expectLanguage(f, c);
}

// Starts in a language other than the one picked, so the texts can only match because of the
// press. For Spanish the key goes from 3 to 1 and the custom label from size 90 to 100.
TEST_P(MenuLanguage, AFlagSwitchesEveryTextAtOnce) {
    const LanguageCase& c = GetParam();
    MenuFixture f;
    // From French (small custom label) or, for French, from English.
    f.set(keys::SaveIdioma, c.index == 3 ? 0 : 3);
    f.openMenu();
    ASSERT_TRUE(f.press("banderas"));  // bring out the four flags
    // Time for the panel to come out; the flags refuse presses while it is away.
    f.simulate(0.5);
    // In the order of LanguageCase::index, since the index picks the button to press.
    const char* flags[] = {"banderaIngles", "banderaEspain", "banderaPortu", "banderaFran"};
    ASSERT_TRUE(f.press(flags[c.index]));
    EXPECT_EQ(f.get(keys::SaveIdioma), c.index);
    // No frame runs between the press and these checks, so the texts have to be rewritten within
    // the press itself.
    expectLanguage(f, c);
    EXPECT_EQ(f.get(keys::SaveBanderas), 0) << "picking a flag tucks the panel away";
}

// The names become the last part of each test's name, so they must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Table, MenuLanguage,
                         ::testing::Values(kEnglish, kSpanish, kPortuguese, kFrench),
                         [](const auto& p) { return std::string(p.param.name); });

// No key is set before opening, so this pins down the defaults that an empty store leads to.
TEST(MenuLanguageFirstRun, IsEnglishWithLetterCallingOffAndTheFlagPanelAway) {
    MenuFixture f;
    f.openMenu();
    expectLanguage(f, kEnglish);
    EXPECT_EQ(f.get(keys::SaveIdioma), 0);
    // True means the panel is away. This is the reverse of SaveBanderas, which is 1 while the
    // panel is out.
    EXPECT_TRUE(f.find("banderas")->get<Animator>()->getBool("bandera"));
    EXPECT_EQ(f.find("btnLetras")->get<Image>()->picture, f.idioma().btnLetrasOff);
    EXPECT_EQ(f.find("banderaLetra")->get<Image>()->picture, f.idioma().luzLetrasOff);
    // Were the on and off pictures the same, the two checks above would pass with letter calling
    // on as well.
    EXPECT_NE(f.idioma().btnLetrasOff, f.idioma().btnLetrasOn);
    EXPECT_NE(f.idioma().luzLetrasOff, f.idioma().luzLetrasOn);
}

// Calls the flag handler directly, because no flag button stands for 7. Starting in French gives
// three things to watch: the texts and the flag must stay French, while the font size must move
// from 90 to 100.
TEST(MenuLanguageUnknown, IsStoredButChangesNothing) {
    MenuFixture f;
    f.set(keys::SaveIdioma, code(Language::French));
    f.openMenu();
    f.idioma().OcultarBanderas(7);
    EXPECT_EQ(f.get(keys::SaveIdioma), 7);
    EXPECT_EQ(f.text("texAyuda").content, "AIDEZ-MOI");
    EXPECT_EQ(f.find("banderas")->get<Image>()->picture, "ui/banderaFran");
    EXPECT_FLOAT_EQ(f.text("texColorCustom").fontSize, 100)
        << "the size is reset before the language is known";
}

// The menu controller's own two-language toggle.
struct ToggleCase {
    const char* name;
    // SaveIdioma before and after the call; equal when the toggle has to leave the language alone.
    int before, after;
    const LanguageCase* texts;  // null: nothing changes
    // Expected on imgBtnModo. Not read when texts is null, so those cases leave it empty.
    const char* picture;
};
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class MenuIdiomaToggle : public ::testing::TestWithParam<ToggleCase> {};

// Calls Inicio::Idioma() itself instead of pressing a flag. From 0 it must store 1 and from 1
// store 0, while 2 and 3 must come through unchanged.
TEST_P(MenuIdiomaToggle, SwitchesBetweenEnglishAndSpanishOnly) {
    const ToggleCase& c = GetParam();
    MenuFixture f;
    f.set(keys::SaveIdioma, c.before);
    f.openMenu();
    // Taken after the menu has written its stored language and before the toggle, so they are the
    // reference for the cases where nothing may change.
    const std::string before = f.text("texBtnContinua").content;
    const std::string picture = f.find("imgBtnModo")->get<Image>()->picture;
    f.inicio().Idioma();
    EXPECT_EQ(f.get(keys::SaveIdioma), c.after);
    // Has to return before the loop below, which dereferences c.texts.
    if (!c.texts) {
        EXPECT_EQ(f.text("texBtnContinua").content, before);
        EXPECT_EQ(f.find("imgBtnModo")->get<Image>()->picture, picture);
        return;
    }
    // Only these five texts are checked after the toggle, unlike the ten and their copies that
    // expectLanguage covers after a flag is picked.
    for (const char* field :
         {"texBtnContinua", "texBtnRepite", "texColorCustom", "texColorSelec", "texCienBolas"})
        EXPECT_EQ(f.text(field).content, c.texts->texts.at(field)) << field;
    EXPECT_EQ(f.find("imgBtnModo")->get<Image>()->picture, c.picture);
}

// The table rows are passed by address; they are constants at namespace scope and so outlive the
// cases that point to them.
INSTANTIATE_TEST_SUITE_P(
    Stored, MenuIdiomaToggle,
    ::testing::Values(ToggleCase{"english_to_spanish", 0, 1, &kSpanish, "ui/banderaEspain"},
                      ToggleCase{"spanish_to_english", 1, 0, &kEnglish, "ui/banderaIngles"},
                      ToggleCase{"portuguese_stays", 2, 2, nullptr, ""},
                      ToggleCase{"french_stays", 3, 3, nullptr, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// Run from both states, since a press toggles. From 0 the key reads 0, 1, 0 and the animator's
// bool true, false, true; from 1 both sequences are reversed.
TEST(MenuFlagPanel, TwoPressesLeaveItAsItWas) {
    for (int start : {0, 1}) {
        MenuFixture f;
        f.set(keys::SaveBanderas, start);
        f.openMenu();
        // Looked up after openMenu, as the object belongs to the loaded scene. The same reference
        // then serves for both presses.
        Animator& panel = *f.find("banderas")->get<Animator>();
        EXPECT_EQ(panel.getBool("bandera"), start == 0);
        ASSERT_TRUE(f.press("banderas"));
        EXPECT_EQ(f.get(keys::SaveBanderas), 1 - start);
        EXPECT_EQ(panel.getBool("bandera"), start == 1);
        ASSERT_TRUE(f.press("banderas"));
        EXPECT_EQ(f.get(keys::SaveBanderas), start);
        EXPECT_EQ(panel.getBool("bandera"), start == 0);
    }
}

// Follows the panel through its three stages: away at the start, out after the press on
// "banderas", and away again because picking a flag closes it.
TEST(MenuFlagPanel, TheFlagsAnswerOnlyWhileTheirPanelIsOut) {
    MenuFixture f;
    f.openMenu();
    EXPECT_FALSE(f.press("banderaEspain"));
    ASSERT_TRUE(f.press("banderas"));
    f.simulate(0.5);
    EXPECT_TRUE(f.press("banderaEspain"));
    // Lets the panel finish moving away before the last flag is tried.
    f.simulate(0.5);
    EXPECT_FALSE(f.press("banderaFran"));
}

// Starts from 1, because a first run has letter calling off. The two presses then cover both
// directions, on to off and back.
TEST(MenuLetterCalling, TogglesTheKeyAndBothPictures) {
    MenuFixture f;
    f.set(keys::SaveLetra, 1);
    f.openMenu();
    // The expected pictures come from the component's own fields, so the test checks which of the
    // pair is shown and does not fix their names.
    const Idioma& idioma = f.idioma();
    EXPECT_EQ(f.find("btnLetras")->get<Image>()->picture, idioma.btnLetrasOn);
    ASSERT_TRUE(f.press("btnLetras"));
    EXPECT_EQ(f.get(keys::SaveLetra), 0);
    EXPECT_EQ(f.find("btnLetras")->get<Image>()->picture, idioma.btnLetrasOff);
    EXPECT_EQ(f.find("banderaLetra")->get<Image>()->picture, idioma.luzLetrasOff);
    ASSERT_TRUE(f.press("btnLetras"));
    EXPECT_EQ(f.get(keys::SaveLetra), 1);
    EXPECT_EQ(f.find("banderaLetra")->get<Image>()->picture, idioma.luzLetrasOn);
}

// Every text a caller meets is in the language in use: the lottery-mode
// flag, the house banner, the drum's paint selectors.
struct TranslatedCase {
    const char* name;
    int language;
    const char* flag;
    // Only the start of the banner; what follows it is left open.
    const char* banner;
    const char* drum;
};
void PrintTo(const TranslatedCase& c, std::ostream* os) { *os << c.name; }

class Translated : public ::testing::TestWithParam<TranslatedCase> {};

TEST_P(Translated, MenuFlagBannerAndPaintSelectors) {
    const TranslatedCase& c = GetParam();
    MenuFixture f;
    f.set(keys::SaveIdioma, c.language);
    f.openMenu();
    EXPECT_EQ(f.find("imgBtnModo")->get<Image>()->picture, c.flag);
    // The game, as the house adverts serve it its banner.
    GameFixture game;
    // A second fixture, separate from the menu's, so the language has to be stored again, and
    // before the scene loads.
    game.key(keys::SaveIdioma, c.language);
    game.key(keys::SaveNumeroBolas, 1);
    ASSERT_TRUE(game.load("juego"));
    game.frames(5);
    auto text = [&](const char* name) { return game.find(name)->get<Text>()->content; };
    // rfind from position 0 can match only at the very start, so 0 means the banner begins with
    // the expected words; any other text gives npos. The whole banner is printed on failure.
    EXPECT_EQ(text("texBanner").rfind(c.banner, 0), 0u) << text("texBanner");
    EXPECT_EQ(text("texBombo"), c.drum);
}

// Spanish and Portuguese expect the same banner start, so the flag and the drum's word, BOMBO
// against GLOBO, are what tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Languages, Translated,
    ::testing::Values(
        TranslatedCase{"english", 0, "ui/banderaIngles", "Tombola - every ball", "DRUM"},
        TranslatedCase{"spanish", 1, "ui/banderaEspain", "Tombola: cada bola", "BOMBO"},
        TranslatedCase{"portuguese", 2, "ui/banderaPortu", "Tombola: cada bola", "GLOBO"},
        TranslatedCase{"french", 3, "ui/banderaFran", "Tombola : chaque", "TAMBOUR"}),
    [](const auto& p) { return std::string(p.param.name); });

// Starts from the English default, so the French picture on imgBtnModo can only come from the
// pick, not from loading the menu.
TEST(Translated, PickingAFlagChangesTheLotteryModeFlag) {
    MenuFixture f;
    f.openMenu();
    ASSERT_TRUE(f.press("banderas"));
    f.simulate(0.5);
    ASSERT_TRUE(f.press("banderaFran"));
    EXPECT_EQ(f.find("imgBtnModo")->get<Image>()->picture, "ui/banderaFran");
}

}  // namespace
}  // namespace tombola::test

namespace tombola::test {
namespace {

// The help menu's WEB and rating buttons open their own addresses.
TEST(HelpLinks, WebAndRatingOpenTheirOwnAddresses) {
    MenuFixture f;
    f.openMenu();
    ASSERT_TRUE(f.press("btnAyuda"));
    f.simulate(0.5);
    ASSERT_TRUE(f.press("btnWeb"));
    ASSERT_TRUE(f.press("btnAppNueva"));
    // An ASSERT, because the lines below index both entries. Exactly two also means that neither
    // press opened an extra address.
    ASSERT_EQ(f.links().opened().size(), 2u);
    // Entries are in the order of the presses: the web button first, then the rating button.
    EXPECT_EQ(f.links().opened()[0], f.config().links.webPage);
    EXPECT_EQ(f.links().opened()[1], f.config().links.storePage);
    // With equal addresses in the configuration, swapped buttons would pass the two checks above.
    EXPECT_NE(f.links().opened()[0], f.links().opened()[1]);
    // The panel leaves the HELP button in sight, to close it again.
    const Rect help = f.find("btnAyuda")->get<Button>()->screenRect();
    const Rect panel = f.find("fondoAyuda")->get<Image>()->screenRect();
    // Takes y as the centre of a rect and compares the edges that face each other. A panel at y
    // 300 with height 200 has its edge at 200; a button at y 100 with height 80 has its edge at
    // 140, so they do not overlap.
    EXPECT_GT(panel.y - panel.h / 2, help.y + help.h / 2);
}

}  // namespace
}  // namespace tombola::test
