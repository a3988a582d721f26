#include "missions/AnimatorLink.h"
#include "platform/GameObject.h"

#if !__has_include("platform/Animator.h")
namespace hb {
void MissionAnimator::describe(Describer<MissionAnimator>& d) {
    d.op("play", &MissionAnimator::play);
}
HB_COMPONENT(MissionAnimator);
}  // namespace hb
#endif
