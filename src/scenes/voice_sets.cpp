/*
 * Adds twelve voice templates to a scene, three for each of four languages. A template here is a
 * name and a build function, which creates one object with a sound source per clip. The clips are
 * looked up inside the build function, so adding the templates asks the voice bank for nothing.
 */
#include "scenes/voice_sets.hpp"

#include <string>

#include "engine/audio/sound_source.hpp"
#include "engine/audio/voice_bank.hpp"
#include "engine/audio/voice_clip_name.hpp"
#include "engine/core/engine.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

ClipPtr clipFor(Scene& s, const std::string& name) {
    // Without a voice bank the clip is null, but the objects are still made under their usual
    // names.
    VoiceBank* bank = s.engine().voices();
    return bank ? bank->get(name) : nullptr;
}

void addNumbers(Scene& scene, const std::string& tplName, const std::string& lang, int count,
                bool letters) {
    ObjectTemplate tpl;
    tpl.name = tplName;
    // Captured by value, because the build function outlives this call and its arguments.
    tpl.build = [lang, count, letters](Object& root) {
        Scene& s = root.scene();
        for (int n = 1; n <= count; ++n) {
            Object& o = s.create("e" + std::to_string(n), &root);
            // In Spanish, number 7 is object e7 with clip es/7; the letters game also has an e7,
            // but with clip es/abc7.
            std::string clip = lang + (letters ? "/abc" : "/") + std::to_string(n);
            o.add<SoundSource>(clipFor(s, clip), 1.0f);
        }
    };
    scene.addTemplate(std::move(tpl));
}

void addColumnLetters(Scene& scene, const std::string& tplName, const std::string& lang) {
    ObjectTemplate tpl;
    tpl.name = tplName;
    tpl.build = [lang](Object& root) {
        Scene& s = root.scene();
        Object& set = s.create("letras", &root);
        set.setTag("letra");
        for (const char* l : {"B", "I", "N", "G", "O"})
            s.create(l, &set).add<SoundSource>(clipFor(s, lang + "/" + l), 1.0f);
    };
    scene.addTemplate(std::move(tpl));
}

}  // namespace

void addVoiceTemplates(Scene& scene) {
    struct Lang {
        const char* code;
        const char* numbers;
        const char* letters;
        const char* column;
    };
    // Each row holds the code that starts the clip names, then the template names for numbers,
    // letters and column letters.
    const Lang langs[] = {{"en", "audIngles", "audInglesL", "audLetraIn"},
                          {"es", "audEspain", "audEspainL", "audLetraEs"},
                          {"pt", "audPortu", "audPortuL", "audLetraPo"},
                          {"fr", "audFran", "audFranL", "audLetraFr"}};
    for (const Lang& l : langs) {
        addNumbers(scene, l.numbers, l.code, 100, false);
        addNumbers(scene, l.letters, l.code, 27, true);
        addColumnLetters(scene, l.column, l.code);
    }
}

}  // namespace tombola::scenes
