#include "alsa_error_mute.hpp"

#ifdef TOMBOLA_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace tombola::engine {

#ifdef TOMBOLA_HAVE_ALSA
namespace {
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

// SDL loads the same libasound.so.2 at run time, so the handler set here is the
// one its ALSA backend reports through.
AlsaErrorMute::AlsaErrorMute() { snd_lib_error_set_handler(ignoreAlsaError); }
AlsaErrorMute::~AlsaErrorMute() { snd_lib_error_set_handler(nullptr); }
#else
AlsaErrorMute::AlsaErrorMute() = default;
AlsaErrorMute::~AlsaErrorMute() = default;
#endif

}  // namespace tombola::engine
