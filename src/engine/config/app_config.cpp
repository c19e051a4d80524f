/*
 * Lists the settings once, each with its place in the file, a way to reach its field and a web
 * address flag, so that ConfigLoader can fill an AppConfig and spot unknown names from the same
 * list.
 */
#include "engine/config/app_config.hpp"

namespace tombola::engine {

const std::vector<AppConfig::Key>& AppConfig::keys() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas must capture nothing to convert to Key's plain function pointer.
    static const std::vector<Key> all = {
        {"adverts", "account", [](AppConfig& c) -> std::string& { return c.adverts.account; },
         false},
        {"adverts", "banner_unit",
         [](AppConfig& c) -> std::string& { return c.adverts.bannerUnit; }, false},
        {"adverts", "fullscreen_unit",
         [](AppConfig& c) -> std::string& { return c.adverts.fullScreenUnit; }, false},
        {"network", "connection_test_url",
         [](AppConfig& c) -> std::string& { return c.network.connectionTestUrl; }, true},
        {"links", "store_page", [](AppConfig& c) -> std::string& { return c.links.storePage; },
         true},
        {"links", "second_app_page",
         [](AppConfig& c) -> std::string& { return c.links.secondAppPage; }, true},
        {"links", "web_page", [](AppConfig& c) -> std::string& { return c.links.webPage; }, true},
        {"voices", "folder", [](AppConfig& c) -> std::string& { return c.voices.folder; }, false},
    };
    return all;
}

}  // namespace tombola::engine
