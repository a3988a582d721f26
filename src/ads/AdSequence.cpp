/*
 * Lists a display point's fields by name for the describer, the running count and first-request
 * flag included.
 */
#include "ads/AdSequence.h"

namespace hb {

void AdSequence::describe(Describer<AdSequence>& d) {
    d.field("count", &AdSequence::count);
    d.field("adSequence", &AdSequence::adSequence);
    d.field("failOver", &AdSequence::failOver);
    d.field("skipFirst", &AdSequence::skipFirst);
    d.field("isFirst", &AdSequence::isFirst);
}
HB_RECORD(AdSequence);

}  // namespace hb
