#include "support/PinLeftHand.h"

namespace hb::test {

HB_COMPONENT(PinLeftHand);

}  // namespace hb::test
