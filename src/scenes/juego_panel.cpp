#include "scenes/juego_panel.hpp"

#include <string>

#include "draw/ultimas_diez_bolas.hpp"
#include "scenes/panel_drivers.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

using namespace engine;

UltimasDiezBolas& buildLastTenPanel(Scene& s) {
    Object& panel = ui::layer(s, "panelDiez", nullptr, 9);
    auto& slide = panel.add<Animator>();
    slide.setBool("panelDiez", false);
    // Closed, the panel tucks away past the right edge but for its handle.
    slide.setDriver(slideLayerOnBool("panelDiez", 250, 0, 0.4));
    auto& last = panel.add<UltimasDiezBolas>();
    last.tableroImg = &slide;

    Object& mask = s.create("traImgMascara", &panel);
    auto& maskImg = mask.add<Image>();
    maskImg.rect = {1570, 540, 230, 1000};
    maskImg.picture = "ui/panelDiez";
    maskImg.color = Color{0.05f, 0.05f, 0.1f, 0.85f};
    last.traImgMascara = &mask;

    // The title runs down beside the slots and stops above the handle.
    last.ultimasDiez = &ui::label(s, "ultimasDiez", &panel, {1860, 420, 90, 720}, "", 89);

    // The ten slots end above the spin button, which takes the screen's
    // bottom right corner.
    for (size_t k = 0; k < 10; ++k) {
        const float y = 75.0f + 84.0f * static_cast<float>(k);
        Object& back = s.create("diezUltima" + std::to_string(k), &panel);
        auto& backImg = back.add<Image>();
        backImg.rect = {1760, y, 80, 80};
        backImg.picture = "ui/fondoBola";
        backImg.order = 1;
        backImg.setEnabled(false);
        last.diezUltima[k] = &backImg;
        Object& slot = s.create("diezUltimaImg" + std::to_string(k), &panel);
        auto& img = slot.add<Image>();
        img.rect = {1760, y, 76, 76};
        img.order = 2;
        img.color = Color{1, 1, 1, 0};  // an empty slot shows nothing until a ball fills it
        last.diezUltimaImg[k] = &img;
    }

    // The handle stays on screen whether the panel is open or not.
    Object& handleLayer = ui::layer(s, "asaPanelDiez", nullptr, 9);
    Button& handle = ui::button(s, "btnPanelDiez", &handleLayer, {1880, 830, 70, 100},
                                "ui/asaPanel", Color{0.2f, 0.2f, 0.3f, 1});
    handle.onClick.push_back([p = Ref<UltimasDiezBolas>(&last)] {
        if (p) p->AnimaPanel();
    });
    return last;
}

}  // namespace tombola::scenes
