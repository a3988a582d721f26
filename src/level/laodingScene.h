#pragma once
// A loading screen with one bar that follows the real progress of the background load; the
// scene opens as soon as its data is ready.
#include <memory>

#include "platform/Component.h"
#include "platform/SceneManager.h"

namespace hb {

class Image;

class laodingScene : public hb::Component {
public:
    std::shared_ptr<hb::AsyncLoad> AsyOp;  // the running load (not a scene setting)
    hb::Ref<hb::Image> _LoadingBar;
    int LoadingSceneIndex = 0;

    void start() override;

    static void describe(hb::Describer<laodingScene>& d);

private:
    hb::Routine Loading();
    // At 0.9 the data is ready: show the bar full and let the scene open.
    void openWhenReady();
};

}  // namespace hb
