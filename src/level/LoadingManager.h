#pragma once
// A loading screen with bars that fill on their own at a steady rate: switching its object on
// loads its scene in the background, and the new scene opens no earlier than 5 seconds after
// its data is ready. It resumes the game's time first, so it works from a paused result panel,
// and counts its bars and its wait in unscaled time, so nothing that stops time under it can
// keep the new scene from opening.
#include <memory>

#include "platform/Component.h"
#include "platform/SceneManager.h"

namespace hb {

class Image;

class LoadingManager : public hb::Component {
public:
    std::shared_ptr<hb::AsyncLoad> AsyOp;  // the running load (not a scene setting)
    hb::Array<hb::Ref<hb::Image>> LoadingBars;
    int LoadingSceneIndex = 0;
    float wait = 1;  // seconds a bar takes from empty to full

    void start() override;
    void update() override;

    void LoadingALLBars();

    static void describe(hb::Describer<LoadingManager>& d);

private:
    hb::Routine Loading();
};

}  // namespace hb
