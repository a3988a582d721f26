#pragma once
// A text label. The game writes `text`; the drawing shows it in DejaVu Sans at `fontSize`
// canvas units, in `color`, inside the object's rectangle (see RectTransform).
#include <string>

#include "platform/Component.h"

namespace hb {

enum class TextAlignment { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

class Text : public Component {
public:
    std::string text;
    Color color = Color::black();
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    static void describe(Describer<Text>& d);
};

}  // namespace hb
