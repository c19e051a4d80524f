#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tombola::engine {

// One entry per play started on a device.
struct PlayRecord {
    std::string source;         // scene object that played it
    std::string clip;           // clip name
    float volume = 0.0f;        // the play's own volume, before the master gain
    float masterVolume = 0.0f;  // master volume value (1..10 scale) at that moment
    double realTime = 0.0;      // device real time in seconds when it started
};

// What was played, in order. The scenario runner clears it at a scene load and
// counts plays per source object and per clip name from there.
class PlayLog {
  public:
    void add(PlayRecord record) { records_.push_back(std::move(record)); }
    void clear() { records_.clear(); }

    const std::vector<PlayRecord>& records() const { return records_; }
    std::size_t countForSource(std::string_view source) const;
    std::size_t countForClip(std::string_view clip) const;

  private:
    std::vector<PlayRecord> records_;
};

}  // namespace tombola::engine
