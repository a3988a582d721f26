#pragma once
// The towing vehicle's coupling record: once a trailer couples, the follow camera pulls back
// to the towing height and distance.
#include "platform/Component.h"
#include "platform/vehicle/VehicleCamera.h"

namespace hb {

class trailerAttached : public Component {
public:
    bool attached = false;
    Ref<VehicleCamera> mCamera;
    float height = 0;    // third-person camera height while towing
    float distance = 0;  // third-person camera distance while towing

    void setCamera();

    static void describe(Describer<trailerAttached>& d);
};

}  // namespace hb
