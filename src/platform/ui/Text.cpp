/*
 * Describes the label's text, colour, font size and alignment as fields under their names.
 */
#include "platform/ui/Text.h"

namespace hb {

void Text::describe(Describer<Text>& d) {
    d.field("text", &Text::text);
    d.field("color", &Text::color);
    d.field("fontSize", &Text::fontSize);
    d.field("alignment", &Text::alignment);
}
HB_COMPONENT(Text);

}  // namespace hb
