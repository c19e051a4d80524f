#pragma once
// The record's commands: `tombola export` and `tombola verify`.

#include <optional>
#include <string>
#include <vector>

namespace tombola::app {

class RecordCli {
  public:
    // The exit code when args name one of the commands; nothing otherwise.
    static std::optional<int> run(const std::vector<std::string>& args);
    static const char* exportUsage();
    static const char* verifyUsage();

  private:
    static int exportGames(const std::vector<std::string>& args);
    static int verifyFile(const std::vector<std::string>& args);
};

}  // namespace tombola::app
