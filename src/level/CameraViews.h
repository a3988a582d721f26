#pragma once
// The driver's choice of view on the driving screen, cycled by the screen's view button or the
// C key: the follow camera behind the coach, the driver's view from the cab, and a view from
// straight above for the final metres into a bay. The choice is saved under "CameraView" and
// taken up again in every level. It sits on the driving camera, so while a bus stop's action
// camera has the screen (the driving camera switched off) it does nothing. In the cab view the
// two side mirrors show on screen: their eyes stand at the cab's front corners, just outside
// the body, looking back along its sides.
#include <string>

#include "platform/Component.h"

namespace hb {

class Text;
class VehicleCamera;
class VehicleController;

class CameraViews : public hb::Component {
public:
    enum View { Follow = 0, Cab = 1, Top = 2, ViewCount = 3 };
    static constexpr const char* kPrefKey = "CameraView";

    int view = Follow;
    hb::Ref<hb::Text> viewText;  // the button's label, naming the view shown
    float cabEyeShare = 0.72f;   // the driver's eyes, as a share of the coach's height
    // Metres behind the coach's front end; negative puts the eye just past the windscreen,
    // which the drawing would otherwise show from inside.
    float cabSetBack = -0.25f;
    float topHeight = 32;        // metres above the coach
    float topAhead = 2;          // metres the top view looks ahead of the coach's middle
    hb::Ref<hb::GameObject> mirrors;      // the mirrors' frames on screen, shown in the cab view
    hb::Ref<hb::GameObject> mirrorLeft;   // the mirrors' eyes (each with its RearMirror)
    hb::Ref<hb::GameObject> mirrorRight;
    float mirrorOut = 0.3f;      // metres the mirrors stand out from the body's sides

    void start() override;
    void update() override;
    void lateUpdate() override;

    // The next view in turn, saved at once.
    void nextView();
    // A given view (0 follow, 1 cab, 2 top), saved at once; an index outside them is refused.
    void setView(int which);

    static std::string nameOf(int which);
    static void describe(hb::Describer<CameraViews>& d);

private:
    hb::VehicleController* car() const;
    void apply(bool snap);
    void placeMirrors(const hb::Transform& body, hb::Vec3 size, hb::Vec3 centre);
};

}  // namespace hb
