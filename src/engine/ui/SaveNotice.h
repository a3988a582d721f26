#pragma once
// Tells the player, once a session and for a few seconds, that what they do now will not be
// kept: the save is read-only, a folder, unreadable, or refused a write. The session goes on
// with its progress in memory; the log says what exactly went wrong.
#include "engine/World.h"
#include "engine/ui/TextDrawing.h"

struct ImDrawList;

namespace hb::engine::ui {

// When the notice first showed in a world.
class SaveNotice : public WorldSystem {
public:
    static constexpr double kSeconds = 6;
    double shownSince = -1;
};

// The text of the notice while it is to be shown this frame, else empty.
std::string saveNoticeText(World& world);
void paintSaveNotice(ImDrawList& list, const Fonts& fonts, int frameWidth, int frameHeight, World& world);

}  // namespace hb::engine::ui
