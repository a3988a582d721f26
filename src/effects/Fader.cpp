/*
 * Changes the alpha of fadeImage frame by frame in two routines: DoFadeIn goes from opaque to
 * clear and then disables the image, and DoFadeOut enables it and goes from clear to opaque. start
 * publishes the object through _instance, where a Fader started later replaces it.
 */
#include "effects/Fader.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace hb {

void Fader::start() { _instance = this; }

void Fader::FadeIn(float Length) { startRoutine("DoFadeIn", DoFadeIn(Length)); }
void Fader::FadeOut(float Length) { startRoutine("DoFadeOut", DoFadeOut(Length)); }

hb::Routine Fader::DoFadeIn(float fadeLength) {
    hb::Log::info("Code in fadein");
    float t = 0;
    while (t < fadeLength) {
        hb::Image& image = *fadeImage;
        hb::Color c = image.color;
        t += hb::Time::deltaTime();
        // With a length of 2, t = 0.5 gives alpha 0.75. A length of 0 skips the loop, so it never
        // divides by zero.
        c.a = std::clamp(1 - t / fadeLength, 0.0f, 1.0f);
        image.color = c;
        co_await hb::nextFrame();
    }
    fadeImage->setEnabled(false);
}

hb::Routine Fader::DoFadeOut(float fadeLength) {
    hb::Image& image = *fadeImage;
    // DoFadeIn leaves the image disabled, so it is switched on again here.
    image.gameObject().setActive(true);
    image.setEnabled(true);
    const hb::Color rgb = image.color;
    image.color.a = 0;
    float t = 0;
    while (t < fadeLength) {
        t += hb::Time::deltaTime();
        fadeImage->color = {rgb.r, rgb.g, rgb.b, std::clamp(t / fadeLength, 0.0f, 1.0f)};
        co_await hb::nextFrame();
    }
}

void Fader::describe(hb::Describer<Fader>& d) {
    d.field("fadeImage", &Fader::fadeImage);
    d.shared("_instance", &Fader::_instance);
    d.op("FadeIn", &Fader::FadeIn);
    d.op("FadeOut", &Fader::FadeOut);
}
HB_COMPONENT(Fader);

}  // namespace hb
