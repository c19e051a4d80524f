#include "voice_bank.hpp"

#include <cstdlib>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include "web_voice_clips.hpp"
#else
#include "espeak_synth.hpp"
#endif
#include "fixed_voice_clips.hpp"
#include "silence_trim.hpp"
#include "voice_script.hpp"
#include "wav_reader.hpp"

namespace tombola::engine {

namespace fs = std::filesystem;

VoiceBank::VoiceBank() : VoiceBank(Options{}) {}

VoiceBank::VoiceBank(Options options)
    : packFolder_(options.packFolder ? *options.packFolder : defaultPackFolder()),
      log_(options.log ? std::move(options.log) : stderrAudioLog()),
      fixedClips_(options.fixedClips) {}

fs::path VoiceBank::defaultPackFolder() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "tombola" / "voices";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "tombola" / "voices";
    return {};
}

std::vector<std::string> VoiceBank::clipNames(std::string_view language, VoiceSet set) {
    std::vector<std::string> names;
    if (!VoiceClipName::isLanguage(language)) return names;
    const int count = VoiceClipName::setSize(set);
    for (int i = 0; i < count; ++i) {
        // Numbers and letter balls are named from 1; column letters are indexed from 0.
        const int value = set == VoiceSet::ColumnLetters ? i : i + 1;
        names.push_back(VoiceClipName::format({std::string(language), set, value}));
    }
    return names;
}

ClipPtr VoiceBank::get(std::string_view name) {
    const std::string key(name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const auto id = VoiceClipName::parse(name);
    if (!id) return nullptr;
    ClipPtr clip = make(key, *id);
    cache_.emplace(key, clip);
    return clip;
}

void VoiceBank::prepare(std::string_view language, VoiceSet set) {
    for (const std::string& name : clipNames(language, set)) get(name);
}

ClipPtr VoiceBank::make(const std::string& name, const VoiceClipId& id) {
    if (ClipPtr recorded = fromPack(name, id)) return recorded;
    if (fixedClips_)
        if (ClipPtr fixed = fixedClips_->get(name)) return fixed;
    return synthesise(name, id);
}

ClipPtr VoiceBank::fromPack(const std::string& name, const VoiceClipId& id) {
    if (packFolder_.empty()) return nullptr;
    // The part after "<lang>/" is the file's stem: voices/en/42.wav, voices/fr/abc5.wav.
    const fs::path file =
        packFolder_ / id.language / (name.substr(id.language.size() + 1) + ".wav");
    std::error_code ec;
    // Anything at the path counts, a dangling link or a folder too: each is
    // named in the log rather than passed over in silence.
    if (!fs::exists(fs::symlink_status(file, ec)))
        return nullptr;  // no recording: the synthesised clip it is

    std::string error;
    std::vector<float> samples;
    int rate = 0;
    try {
        WavReader::Result wav = WavReader::readFile(file);
        if (wav.ok()) {
            samples = SilenceTrim::apply(wav.samples, wav.sampleRate);
            if (samples.empty()) wav.error = "only silence";
        }
        error = wav.error;
        rate = wav.sampleRate;
    } catch (const std::exception& e) {
        // One bad file in a pack costs that clip, never the game.
        error = e.what();
    } catch (...) {
        error = "it could not be read";
    }
    if (!error.empty()) {
        log_("voice pack: ignoring " + file.string() + ": " + error +
             "; using the synthesised voice");
        return nullptr;
    }
    return std::make_shared<const Clip>(name, rate, std::move(samples));
}

ClipPtr VoiceBank::synthesise(const std::string& name, const VoiceClipId& id) {
#ifdef __EMSCRIPTEN__
    // The browser carries no synthesiser: its clips were made by this one at build time.
    (void)id;
    ClipPtr packed = WebVoiceClips::load(name);
    // Once per bank, as for a broken synthesiser.
    if (!packed && !synthFailureLogged_) log_("voice: the web build has no clip " + name);
    synthFailureLogged_ = synthFailureLogged_ || !packed;
    return packed;
#else
    const VoiceScript::Line line = VoiceScript::lineFor(id);
    EspeakSynth::Result spoken = EspeakSynth::instance().speak(line.voice, line.text);
    std::vector<float> samples;
    if (spoken.error.empty()) {
        samples = SilenceTrim::apply(spoken.samples, spoken.sampleRate);
        if (samples.empty())
            spoken.error = "espeak-ng produced only silence for \"" + line.text + "\"";
    }
    if (!spoken.error.empty()) {
        // Once per bank: a broken synthesiser would otherwise log every clip.
        if (!synthFailureLogged_) log_("voice: cannot synthesise " + name + ": " + spoken.error);
        synthFailureLogged_ = true;
        return nullptr;
    }
    return std::make_shared<const Clip>(name, spoken.sampleRate, std::move(samples));
#endif
}

}  // namespace tombola::engine
