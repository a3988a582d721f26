#pragma once
// The minimap in its corner: the roads around the followed vehicle, the vehicle's arrow in the
// middle, a dot for every marked object on the map (where the minimap says it is, not where
// the marker object's layout would put it), and the compass needle turned with the heading.
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/Rect.h"

struct ImDrawList;

namespace hb {
class Minimap;
}

namespace hb::engine::ui {

void paintMinimap(ImDrawList& list, const Minimap& map, const Rect& r, float alpha, float scale);
// A compass needle in `r`, turned by the object's own turn about the screen's axis.
void paintCompass(ImDrawList& list, const GameObject& needle, const Rect& r, float alpha);
// Marker objects (and what lies under them) are drawn by their map, not by the widget pass.
bool isMapMarker(const GameObject& object);
// The compass needles of the world's minimaps.
std::vector<const GameObject*> compasses();

}  // namespace hb::engine::ui
