/*
 * Picks the row of a fixed table of geometry limits for a quality profile, first by the profile's
 * address and then by its shadow resolution.
 */
#include "engine/render/GeometryDetail.h"

#include <iterator>

namespace hb::engine {

namespace {
// Low, Medium, High, Ultra.
const GeometryDetail kDetail[] = {
    {1.0f / 110, 0, 4096},
    {1.0f / 180, 20, 6144},
    {1.0f / 300, 30, 8192},
    {1.0f / 450, 40, 8192},
};
constexpr int kLevels = static_cast<int>(std::size(kDetail));
}  // namespace

const GeometryDetail& geometryDetail(const QualityProfile& quality) {
    const int count = qualityLevelCount() < kLevels ? qualityLevelCount() : kLevels;
    for (int i = 0; i < count; ++i)
        if (&qualityProfile(i) == &quality) return kDetail[i];
    // The highest level whose resolution is reached wins; row 0 is the fallback.
    for (int i = count - 1; i > 0; --i)
        if (quality.shadowResolution >= qualityProfile(i).shadowResolution) return kDetail[i];
    return kDetail[0];
}

}  // namespace hb::engine
