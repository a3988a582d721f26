#include "ads/FbBanner.h"

namespace hb {
HB_COMPONENT(FbBanner);
}  // namespace hb
