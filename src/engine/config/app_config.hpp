#pragma once
// The app's settings from tombola.toml, with the defaults compiled in. Every
// key is listed in keys(), which the loader and the docs follow.

#include <string>
#include <string_view>
#include <vector>

namespace tombola::engine {

struct AppConfig {
    struct Adverts {
        // Our own house-advert service; a real advertising service would take
        // its own account and unit identifiers here.
        std::string account = "house-account";
        std::string bannerUnit = "house-banner";
        std::string fullScreenUnit = "house-fullscreen";
        bool operator==(const Adverts&) const = default;
    };
    struct Network {
        std::string connectionTestUrl = "https://www.example.com/";
        bool operator==(const Network&) const = default;
    };
    struct Links {
        std::string storePage = "https://www.example.com/apps/tombola";
        std::string secondAppPage = "https://www.example.com/apps/second";
        std::string webPage = "https://www.example.com/tombola";  // the help menu's WEB
        bool operator==(const Links&) const = default;
    };
    struct Voices {
        std::string folder;  // empty: the standard voice pack folder
        bool operator==(const Voices&) const = default;
    };

    Adverts adverts;
    Network network;
    Links links;
    Voices voices;

    // One setting: where it lives in the file and which field it fills.
    struct Key {
        std::string_view table;
        std::string_view name;
        std::string& (*field)(AppConfig&);
        bool webAddress;  // must be an http or https address
    };
    [[nodiscard]] static const std::vector<Key>& keys();

    bool operator==(const AppConfig&) const = default;
};

}  // namespace tombola::engine
