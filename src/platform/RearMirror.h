#pragma once
// A rear-view mirror of the driving screen: the scene as the Camera on this object sees it
// (switched off, so it never takes the screen; its field of view and far plane set the
// mirror's), drawn small into a picture of its own and shown, left and right turned round as
// in a mirror, in the Image `glass` on the screen. The picture is drawn at the higher quality
// levels only, without shadows, every second frame; otherwise, and until the first picture,
// the glass shows its own colour.
#include "platform/Component.h"

namespace hb {

class Image;

class RearMirror : public Component {
public:
    Ref<Image> glass;
    int width = 256;  // pixels of the mirror's picture
    int height = 128;

    static void describe(Describer<RearMirror>& d);
};

}  // namespace hb
