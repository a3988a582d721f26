/*
 * Starts the state named in playMe on the referenced animator, which must be set before PlayMe
 * runs.
 */
#include "missions/playThis.h"

#include "platform/GameObject.h"

namespace hb {

void playThis::PlayMe() { anim->play(playMe); }

void playThis::describe(Describer<playThis>& d) {
    d.field("playMe", &playThis::playMe);
    d.field("anim", &playThis::anim);
    d.op("PlayMe", &playThis::PlayMe);
}
HB_COMPONENT(playThis);

}  // namespace hb
