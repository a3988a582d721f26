#pragma once
// Fades a full-screen image: in (opaque to clear, then the image is switched off) or out (clear
// to opaque, and it stays). Several fades may run at once; each writes the colour every frame.
#include "platform/Component.h"

namespace hb {

class Image;

class Fader : public hb::Component {
public:
    hb::Ref<hb::Image> fadeImage;
    static inline hb::Ref<Fader> _instance;  // the last fader that started

    void start() override;

    void FadeIn(float Length);
    void FadeOut(float Length);

    static void describe(hb::Describer<Fader>& d);

private:
    hb::Routine DoFadeIn(float fadeLength);
    hb::Routine DoFadeOut(float fadeLength);
};

}  // namespace hb
