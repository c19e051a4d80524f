#pragma once

namespace tombola::engine {

// While alive, keeps libasound from printing its own diagnostics to stderr. When
// no sound card exists, ALSA writes a dozen lines on the way to failing; we report
// that case ourselves in one line. Does nothing in builds without ALSA.
class AlsaErrorMute {
  public:
    AlsaErrorMute();
    ~AlsaErrorMute();
    AlsaErrorMute(const AlsaErrorMute&) = delete;
    AlsaErrorMute& operator=(const AlsaErrorMute&) = delete;
};

}  // namespace tombola::engine
