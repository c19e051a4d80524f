#pragma once
// The runtime: clock and time scale, the random source, the settings store,
// the scene registry and the frame loop that drives the current scene.
//
// Frame order: clock -> input and UI dispatch -> fixed physics steps and their
// events -> Update -> due sequences -> animators -> deferred destruction (from
// the physics on, once for every short step of a long frame) -> scene load ->
// render.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_registry.hpp"
#include "engine/core/rng.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/gfx/screen_fit.hpp"

namespace tombola::engine {

class SettingsStore;
class AudioDevice;
class VoiceBank;
class AdvertService;
class HttpClient;
class UrlOpener;
class HallSwitch;
struct AppConfig;

class Engine {
  public:
    using SceneBuilder = std::function<void(Scene&)>;
    using Hook = std::function<void(Engine&)>;

    Engine(SettingsStore& store, uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] SettingsStore& store() const { return *store_; }
    [[nodiscard]] Rng& rng() { return rng_; }
    [[nodiscard]] ClassRegistry& classes() { return classes_; }

    // Audio output; the app sets a real or a null device.
    void setAudio(AudioDevice* device) { audio_ = device; }
    [[nodiscard]] AudioDevice* audio() const { return audio_; }
    // Synthesised and recorded voice clips.
    void setVoices(VoiceBank* voices) { voices_ = voices; }
    [[nodiscard]] VoiceBank* voices() const { return voices_; }
    // The advertising service and the app's settings file, when the app has them.
    void setAdverts(AdvertService* adverts) { adverts_ = adverts; }
    [[nodiscard]] AdvertService* adverts() const { return adverts_; }
    void setConfig(const AppConfig* config) { config_ = config; }
    [[nodiscard]] const AppConfig* config() const { return config_; }
    // HTTP for the connection watch, the link opener and the device's
    // language by its English name ("Spanish"), when the app has them.
    void setHttp(HttpClient* http) { http_ = http; }
    [[nodiscard]] HttpClient* http() const { return http_; }
    void setUrlOpener(UrlOpener* opener) { urls_ = opener; }
    [[nodiscard]] UrlOpener* urlOpener() const { return urls_; }
    // The hall display's switch, where the app can show one.
    void setHallSwitch(HallSwitch* hall) { hall_ = hall; }
    [[nodiscard]] HallSwitch* hallSwitch() const { return hall_; }
    void setDeviceLanguage(std::string name) { deviceLanguage_ = std::move(name); }
    [[nodiscard]] const std::string& deviceLanguage() const { return deviceLanguage_; }

    // Scenes by name. Systems installers run on every new scene before its
    // builder (physics, for one).
    void registerScene(std::string name, SceneBuilder builder);
    [[nodiscard]] std::vector<std::string> sceneNames() const;
    [[nodiscard]] bool hasScene(std::string_view name) const;
    void addSceneSetup(SceneBuilder setup) { sceneSetups_.push_back(std::move(setup)); }
    // Takes effect at the end of the current frame.
    void loadScene(std::string_view name);
    // Builds the scene at once (app start, scripts). False if unknown.
    bool loadSceneNow(std::string_view name);
    [[nodiscard]] Scene* scene() const { return scene_.get(); }
    // A scene load asked for and not yet done.
    [[nodiscard]] bool loadPending() const { return !pendingLoad_.empty(); }
    void onSceneLoaded(Hook hook) { sceneLoadedHooks_.push_back(std::move(hook)); }
    // How many scenes were built so far: a view that follows the scene can
    // tell a fresh one from the one it saw, even under the same name.
    [[nodiscard]] uint64_t scenesBuilt() const { return scenesBuilt_; }

    // Time. Game time runs at the time scale; real time does not.
    [[nodiscard]] float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    // The game and the real time of the step being run; in the frame-start
    // hooks and between frames, the whole frame's.
    [[nodiscard]] double deltaTime() const { return dt_; }
    [[nodiscard]] double unscaledDeltaTime() const { return realDt_; }
    [[nodiscard]] double realTime() const { return realTime_; }
    [[nodiscard]] uint64_t frameCount() const { return frames_; }

    // Runs one frame of `realDt` seconds of real time, drawn once. Its game
    // time runs in equal steps of at most kLongestGameStep each (input is
    // taken in the first), as a quick machine's frames would.
    static constexpr double kLongestGameStep = 1.0 / 30.0;
    void frame(double realDt);

    // Input/UI dispatch (first in the frame) and render (last).
    void setInputHook(Hook hook) { inputHook_ = std::move(hook); }
    void setRenderHook(Hook hook) { renderHook_ = std::move(hook); }
    // Run at the very start of every frame, after the clock (audio advances
    // its real-time playback here).
    void addFrameStartHook(Hook hook) { frameStartHooks_.push_back(std::move(hook)); }

    // Whether the system back key (Escape on a desktop) closes the app.
    void setBackButtonQuits(bool on) { backQuits_ = on; }
    [[nodiscard]] bool backButtonQuits() const { return backQuits_; }

    // The window the game is shown in; a change lays the scene out again
    // before the next frame's input. Headless runs keep 1920x1080.
    void setScreen(const ScreenMetrics& screen);
    [[nodiscard]] const ScreenMetrics& screen() const { return screen_; }
    [[nodiscard]] uint64_t screenVersion() const { return screenVersion_; }
    // The interface space of that window (engine/gfx/screen_fit.hpp).
    [[nodiscard]] ScreenFit interfaceFit() const {
        return ScreenFit::of(screen_.width, screen_.height);
    }

    // The pointer (touch or mouse) in the interface space.
    struct Pointer {
        float x = 0, y = 0;
        bool down = false;
    };
    [[nodiscard]] const Pointer& pointer() const { return pointer_; }
    void setPointer(Pointer p) { pointer_ = p; }

    // What a person did to the scene: a button pressed, a slider moved, a
    // touch on the scene itself. Told to the observer (the game record) only
    // when it comes from outside the simulation: from the input step or
    // between frames, not from a component pressing a button of its own.
    struct Input {
        std::string_view action;  // press, down, up, click, slide, slide-down, slide-up, touch
        std::string_view target;  // the object's name; "x y" for a touch
        double value = 0;         // a slider's value
    };
    using InputObserver = std::function<void(const Input&)>;
    void setInputObserver(InputObserver observer) { inputObserver_ = std::move(observer); }
    void reportInput(const Input& input) {
        if (busy_ == 0 && inputObserver_) inputObserver_(input);
    }
    // Inside a frame (from its clock to its render), as opposed to between frames.
    [[nodiscard]] bool inFrame() const { return inFrame_; }

    void requestQuit() { quit_ = true; }
    [[nodiscard]] bool quitRequested() const { return quit_; }

  private:
    void buildScene(const std::string& name);

    SettingsStore* store_;
    AudioDevice* audio_ = nullptr;
    VoiceBank* voices_ = nullptr;
    AdvertService* adverts_ = nullptr;
    const AppConfig* config_ = nullptr;
    HttpClient* http_ = nullptr;
    UrlOpener* urls_ = nullptr;
    HallSwitch* hall_ = nullptr;
    std::string deviceLanguage_ = "English";
    Rng rng_;
    ClassRegistry classes_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<SceneBuilder> sceneSetups_;
    std::vector<Hook> sceneLoadedHooks_;
    std::vector<Hook> frameStartHooks_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    Hook inputHook_;
    InputObserver inputObserver_;
    int busy_ = 0;  // simulating or building a scene: actions are not a person's
    bool inFrame_ = false;
    Hook renderHook_;
    float timeScale_ = 1.0f;
    double dt_ = 0;
    double realDt_ = 0;
    double realTime_ = 0;
    uint64_t frames_ = 0;
    uint64_t scenesBuilt_ = 0;
    bool quit_ = false;
    bool backQuits_ = false;
    Pointer pointer_;
    ScreenMetrics screen_;
    uint64_t screenVersion_ = 1;
};

}  // namespace tombola::engine
