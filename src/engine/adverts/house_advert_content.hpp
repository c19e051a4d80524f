#pragma once
// The adverts our house service shows, by advert unit. The text form is one
// advert a line, "<unit>: <text>"; blank lines and lines starting with '#'
// are skipped. A built-in set stands in when no file can be read.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tombola::engine {

class HouseAdvertContent {
  public:
    HouseAdvertContent() = default;

    // A line that is not "<unit>: <text>" is skipped with one warning.
    [[nodiscard]] static HouseAdvertContent parse(std::string_view text, std::string_view source);
    // The file's adverts, or the built-in ones when it cannot be read.
    [[nodiscard]] static HouseAdvertContent load(const std::filesystem::path& file);
    [[nodiscard]] static HouseAdvertContent builtIn();

    // The adverts of a unit, in file order; empty when it has none.
    [[nodiscard]] const std::vector<std::string>& adverts(std::string_view unit) const;
    [[nodiscard]] size_t size() const;

  private:
    std::map<std::string, std::vector<std::string>, std::less<>> byUnit_;
};

}  // namespace tombola::engine
