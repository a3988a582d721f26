#pragma once
// How much geometry each graphics quality level spends beyond what QualityProfile says: the
// smallest thing still drawn, the farthest figure that casts a shadow, and how large the layer
// of fixed shadows may grow.
#include "engine/render/QualityProfile.h"

namespace hb::engine {

struct GeometryDetail {
    // Things that would look smaller than this share of the view's height are left out (cones,
    // bollards, a parked car's mirrors far away); fog and distance hide them anyway.
    float smallestOnScreen;
    // Skinned figures (passengers, soldiers) farther from the camera cast no shadow: their
    // bones cost the most vertex work of anything in the shadow pass.
    float figureShadowDistance;
    // Texels along the longer side of the fixed shadow layer at most (see ShadowMap.h).
    int fixedLayerTexels;
};

// The detail of a quality profile; a profile that is none of the known levels gets the detail
// of the level whose shadows it matches.
const GeometryDetail& geometryDetail(const QualityProfile& quality);

}  // namespace hb::engine
