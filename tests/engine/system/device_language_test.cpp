// The device language from the locale variables: their order, and the names
// of the languages the app speaks.

#include "engine/system/device_language.hpp"

#include <gtest/gtest.h>

namespace tombola::test {
namespace {

using engine::DeviceLanguage;
using engine::Environment;

struct LanguageCase {
    std::map<std::string, std::string, std::less<>> env;
    const char* expected;
};

class Language : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Language, NamesTheLocaleLanguageInEnglish) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(DeviceLanguage::fromEnvironment(Environment::fixed(c.env)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Language,
    ::testing::Values(
        LanguageCase{{{"LANG", "es_ES.UTF-8"}}, "Spanish"},
        LanguageCase{{{"LANG", "pt_BR"}}, "Portuguese"},
        LanguageCase{{{"LANG", "fr_CA.UTF-8"}}, "French"},
        LanguageCase{{{"LANG", "en_US"}}, "English"}, LanguageCase{{{"LANG", "es"}}, "Spanish"},
        LanguageCase{{{"LANG", "fr_FR@euro"}}, "French"},
        LanguageCase{{{"LANG", "ES_es.utf8"}}, "Spanish"},
        LanguageCase{{{"LANG", "de_DE.UTF-8"}}, "English"},
        LanguageCase{{{"LANG", "C"}}, "English"}, LanguageCase{{{"LANG", "POSIX"}}, "English"},
        LanguageCase{{{"LANG", "C.UTF-8"}}, "English"}, LanguageCase{{}, "English"},
        // LC_ALL wins over everything, LC_MESSAGES over LANG.
        LanguageCase{{{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "pt_PT"}}, "French"},
        LanguageCase{{{"LC_MESSAGES", "es_ES"}, {"LANG", "pt_PT"}}, "Spanish"},
        LanguageCase{{{"LC_ALL", "de_DE"}, {"LANG", "es_ES"}}, "English"},
        // An empty variable counts as unset.
        LanguageCase{{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pt_BR.UTF-8"}}, "Portuguese"},
        // Other categories do not name the messages language.
        LanguageCase{{{"LC_CTYPE", "es_ES"}, {"LC_TIME", "fr_FR"}}, "English"}));

}  // namespace
}  // namespace tombola::test
