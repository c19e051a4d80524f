#pragma once
// A small notice that stays up while the settings cannot be saved (the store
// could not be opened, or its writes fail), in the game's language, and goes
// with the first write that gets through.

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace tombola {

class AvisoGuardado : public engine::Component {
    TOMBOLA_COMPONENT(AvisoGuardado)
  public:
    engine::Ref<engine::Layer> capa;
    engine::Ref<engine::Text> texAviso;

    void Start() override;
    void Update() override;
    void describe(engine::Reflection& r) override;

    // The notice's words for a language code (0 English .. 3 French).
    static const char* texto(int idioma);

  private:
    void refresh();
};

}  // namespace tombola
