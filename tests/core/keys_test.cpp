/*
 * Checks the names of the stored keys and the value kind that belongs to each. Series keys are
 * built from a prefix and an index, while fixed keys come from the fixed_keys table. kindOf() has
 * to agree with that table and has to refuse series names that are out of range or oddly written.
 */
#include "core/keys.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace tombola::keys {
namespace {

TEST(SeriesKeys, AppendThePlainDecimalIndex) {
    struct Case {
        std::function<std::string(int)> build;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {ContinuaNumero, 7, "ContinuaNumero7"}, {ContinuaNumero, 100, "ContinuaNumero100"},
        {ContinuaNumero, 0, "ContinuaNumero0"}, {ContinuaNumero, 10, "ContinuaNumero10"},
        {EliminaLetra, 0, "EliminaLetra0"},     {EliminaLetra, 26, "EliminaLetra26"},
        {GuardaNumeDiez, 9, "GuardaNumeDiez9"}, {GuardaNumeDiez, 3, "GuardaNumeDiez3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.build(c.index), c.expected);
}

TEST(KeyKinds, FloatKeysAreExactlyTheVolumesSpeedAndColours) {
    // The list is compared both ways: a fixed key outside it must be Int, and the last loop
    // catches a listed name that the table lacks.
    const std::set<std::string_view> floats = {
        "SaveVolumen", "SaveVolumenFx", "SaveVelocidad", "SliRojo",   "SliVerde",   "SliAzul",
        "RojoBase",    "VerdeBase",     "AzulBase",      "ColorRojo", "ColorVerde", "ColorAzul"};
    std::set<std::string_view> seen;
    for (const KeyInfo& k : fixed_keys) {
        // insert() reports false in second when the name is already in the set, which exposes a
        // duplicate row.
        EXPECT_TRUE(seen.insert(k.name).second) << "listed twice: " << k.name;
        EXPECT_EQ(k.kind, floats.contains(k.name) ? Kind::Float : Kind::Int) << k.name;
        EXPECT_EQ(kindOf(k.name), k.kind) << k.name;
    }
    for (std::string_view f : floats) EXPECT_TRUE(seen.contains(f)) << "missing: " << f;
}

TEST(KeyKinds, SeriesKeysAreRecognisedOnlyInTheirPlainForm) {
    struct Case {
        const char* name;
        std::optional<Kind> kind;
    };
    // ContinuaNumeroBolas shares the series prefix but is a key of its own. 101, 27 and 10 lie one
    // past the last index of their series, and 99999999999 doesn't fit a 32-bit int.
    const Case cases[] = {
        {"ContinuaNumero0", Kind::Int},
        {"ContinuaNumero7", Kind::Int},
        {"ContinuaNumero100", Kind::Int},
        {"ContinuaNumeroBolas", Kind::Int},
        {"ContinuaNumero101", std::nullopt},
        {"ContinuaNumero07", std::nullopt},
        {"ContinuaNumero", std::nullopt},
        {"ContinuaNumero+7", std::nullopt},
        {"ContinuaNumero 7", std::nullopt},
        {"ContinuaNumero99999999999", std::nullopt},
        {"EliminaLetra26", Kind::Int},
        {"EliminaLetra27", std::nullopt},
        {"GuardaNumeDiez9", Kind::Int},
        {"GuardaNumeDiez10", std::nullopt},
        {"GuardaNumeDiez-1", std::nullopt},
        {"savenumerobolas", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(kindOf(c.name), c.kind) << '"' << c.name << '"';
}

}  // namespace
}  // namespace tombola::keys
