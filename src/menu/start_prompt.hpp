#pragma once
// Asks for the start press once the advert turn is over: every start of the
// menu takes two presses around the advert, and a caller who has just closed
// the advert (or saw none) would otherwise not know the first one counted.

#include "engine/core/component.hpp"
#include "engine/ui/flash_notice.hpp"

namespace tombola {

class StartPrompt : public engine::Component {
    TOMBOLA_COMPONENT(StartPrompt)
  public:
    engine::Ref<engine::FlashNotice> aviso;

    void Update() override;

  private:
    bool prompting_ = false;
};

}  // namespace tombola
